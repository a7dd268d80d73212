/*
 * Starts the analytics SDK and passes the game's events on to it. Init() runs a dependency check
 * as a routine: a failure is written to the preferences and keeps later runs from trying again, a
 * success turns collection on and raises OnInitialized. The reporting methods build a parameter
 * list each and hand it to Send(), the one place that logs to the SDK.
 */
#include "game/services/AnalyticsProvider.h"

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"

namespace game {

void AnalyticsProvider::Init() {
    if (sdkInitialized || IsOffForGood()) return;
    startRoutine(CheckDependencies());
}

// The key's presence counts, not its value. Without a preference store the answer is false, so the
// check runs.
bool AnalyticsProvider::IsOffForGood() const {
    const engine::PreferenceStore* store = engine::prefs();
    return store && store->hasKey(kDependenciesFailKey);
}

engine::Routine AnalyticsProvider::CheckDependencies() {
    AnalyticsSdk& sdk = AnalyticsSdk::shared();
    dependencyCheck_ = sdk.checkDependencies();
    // The check is a member because the condition polls it through this, frame after frame, until
    // it is done.
    co_await engine::until([this] { return dependencyCheck_->poll(); });
    // The result is copied out before the reset below discards the check.
    const AnalyticsDependencyStatus result = dependencyCheck_->result();
    dependencyCheck_.reset();
    if (result != AnalyticsDependencyStatus::Available) {
        dependencyStatus = result;
        engine::Log::error("analytics: the SDK's dependencies are unavailable; analytics stay off on this device");
        if (engine::PreferenceStore* store = engine::prefs()) store->setInt(kDependenciesFailKey, 1);
        co_return;
    }
    dependencyStatus = AnalyticsDependencyStatus::Available;
    sdk.setCollectionEnabled(true);
    // Set before the first event and OnInitialized, so listeners already find the provider
    // initialised.
    sdkInitialized = true;
    AnalyticsEvent(kInitializedEvent, "value", 1);
    OnInitialized.raise();
}

// Does not look at sdkInitialized itself.
void AnalyticsProvider::Send(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    AnalyticsSdk::shared().logEvent(std::string(name), std::move(parameters));
}

// The value is widened to 64 bits, the integer type the other number parameters here use too.
void AnalyticsProvider::AnalyticsEvent(std::string_view val_name, std::string_view paramName, std::int32_t val) {
    Send(val_name, {{std::string(paramName), std::int64_t{val}}});
}

void AnalyticsProvider::AnalyticsEvent(std::string_view val_name, std::string_view paramName, std::string_view val) {
    Send(val_name, {{std::string(paramName), std::string(val)}});
}

void AnalyticsProvider::SpendVirtualCurrency(std::string_view virtualCurrencyName, std::int32_t val) {
    Send(AnalyticsSdk::kSpendVirtualCurrency, {{AnalyticsSdk::kParameterValue, std::int64_t{val}},
                                               {AnalyticsSdk::kParameterVirtualCurrencyName, std::string(virtualCurrencyName)}});
}

void AnalyticsProvider::EarnVirtualCurrency(std::string_view virtualCurrencyName, std::int32_t val) {
    Send(AnalyticsSdk::kEarnVirtualCurrency, {{AnalyticsSdk::kParameterValue, std::int64_t{val}},
                                              {AnalyticsSdk::kParameterVirtualCurrencyName, std::string(virtualCurrencyName)}});
}

void AnalyticsProvider::LevelUp(std::int32_t val) {
    Send(AnalyticsSdk::kLevelUp, {{AnalyticsSdk::kParameterLevel, std::int64_t{val}}});
}

// The fish type travels as the SDK's character parameter.
void AnalyticsProvider::PostScore(std::string_view fishType, std::int32_t level, std::int32_t score) {
    Send(AnalyticsSdk::kPostScore, {{AnalyticsSdk::kParameterCharacter, std::string(fishType)},
                                    {AnalyticsSdk::kParameterLevel, std::int64_t{level}},
                                    {AnalyticsSdk::kParameterScore, std::int64_t{score}}});
}

} // namespace game
