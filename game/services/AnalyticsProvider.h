#pragma once

#include "game/services/AnalyticsSdk.h"
#include "game/services/IAnalytics.h"

namespace game {

// The analytics service over our SDK. A failed dependency check is remembered in the
// preference store, and the SDK is never started again on that device.
class AnalyticsProvider final : public IAnalytics {
public:
    static constexpr const char* kDependenciesFailKey = "ostrel_dependencies_fail";
    static constexpr const char* kInitializedEvent = "Ostrel_initialized";

    AnalyticsDependencyStatus dependencyStatus = AnalyticsDependencyStatus::UnavailableOther;
    bool sdkInitialized = false;

    void Init() override;
    void AnalyticsEvent(std::string_view val_name, std::string_view paramName, std::int32_t val) override;
    void AnalyticsEvent(std::string_view val_name, std::string_view paramName, std::string_view val) override;
    void SpendVirtualCurrency(std::string_view virtualCurrencyName, std::int32_t val) override;
    void EarnVirtualCurrency(std::string_view virtualCurrencyName, std::int32_t val) override;
    void LevelUp(std::int32_t val) override;
    void PostScore(std::string_view fishType, std::int32_t level, std::int32_t score) override;
    bool IsOffForGood() const override;

private:
    engine::Routine CheckDependencies();
    void Send(std::string_view name, std::vector<AnalyticsParameter> parameters);

    std::shared_ptr<const AnalyticsDependencyCheck> dependencyCheck_;
};

} // namespace game
