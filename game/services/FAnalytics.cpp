/*
 * Passes the game's events to the analytics provider found on the same object, and bridges the
 * time until that provider is ready. Integer events wait in events_stack until OnInitialized runs
 * Flush, which opens the direct path and replays them in order; text, currency, level and score
 * events are dropped in that time. First-time events are checked against a preference key before
 * anything else, so a marked repeat takes no place in the queue.
 */
#include "game/services/FAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/progress/Saturating.h"

namespace game {

void FAnalytics::awake() {
    if (!claimInstance(true)) return;
    provider = object().getComponent<IAnalytics>();
}

void FAnalytics::start() {
    if (Instance() != this) return;
    // Subscribed before Init, so a provider that raises the event while still inside Init is
    // heard.
    initialized_ = IAnalytics::OnInitialized.subscribe([this] { Flush(); });
    if (provider) {
        provider->Init();
    } else {
        engine::Log::warning("analytics: no analytics provider; events are dropped");
    }
}

std::string FAnalytics::MarkerKey(std::string_view name, std::string_view param, std::string_view value) {
    return std::string(name) + "_" + std::string(param) + "_" + std::string(value);
}

bool FAnalytics::AlreadyMarked(const std::string& key) {
    engine::PreferenceStore* store = engine::prefs();
    // With no store nothing can be remembered, so a first-time event passes this check every time.
    if (!store) return false;
    if (store->hasKey(key)) return true;
    // Marked before the event goes anywhere, and on disk at the end of this frame, so it is
    // sent again only when the game dies in the very frame it was first sent.
    store->setInt(key, 0);
    return false;
}

bool FAnalytics::OffForGood() const { return !provider || provider->IsOffForGood(); }

void FAnalytics::LogEvent(std::string_view val_name, std::string_view param_name, std::int32_t val, bool isOnlyFirstTime) {
    if (isOnlyFirstTime && AlreadyMarked(MarkerKey(val_name, param_name, std::to_string(val)))) return;
    if (isAnalyticInitialized) {
        if (provider) provider->AnalyticsEvent(val_name, param_name, val);
        return;
    }
    if (OffForGood()) {
        events_stack.clear(); // they would never be sent
        return;
    }
    if (events_stack.size() >= kQueueLimit) {
        // The exchange returns the old flag while setting it, so one warning covers every event
        // dropped once 1000 are waiting.
        if (!std::exchange(queueFullReported_, true)) engine::Log::warning("analytics: the event queue is full; further events are dropped");
        return;
    }
    events_stack.push_back({std::string(val_name), std::string(param_name), val});
}

void FAnalytics::LogEvent(std::string_view val_name, std::string_view param_name, std::string_view val, bool isOnlyFirstTime) {
    if (isOnlyFirstTime && AlreadyMarked(MarkerKey(val_name, param_name, val))) return;
    // Text events are not queued: before the service is ready they are dropped.
    if (isAnalyticInitialized && provider) provider->AnalyticsEvent(val_name, param_name, val);
}

void FAnalytics::SpendVirtualCurrency(std::string_view virtualCurrencyName, std::int32_t val) {
    if (isAnalyticInitialized && provider) provider->SpendVirtualCurrency(virtualCurrencyName, val);
}

void FAnalytics::EarnVirtualCurrency(std::string_view virtualCurrencyName, std::int32_t val) {
    if (isAnalyticInitialized && provider) provider->EarnVirtualCurrency(virtualCurrencyName, val);
}

void FAnalytics::LevelUp(std::int32_t val) {
    if (isAnalyticInitialized && provider) provider->LevelUp(val);
}

void FAnalytics::PostScore(std::string_view fishType, std::int32_t level, std::int32_t score) {
    if (isAnalyticInitialized && provider) provider->PostScore(fishType, level, score);
}

void FAnalytics::Flush() {
    // Set before the replay: LogEvent would otherwise put the events back into the queue instead
    // of sending them.
    isAnalyticInitialized = true;
    // Taken out first so each queued event is sent exactly once.
    const std::vector<QueuedEvent> queued = std::exchange(events_stack, {});
    // The first-time check ran when the event was queued; asking again would find that marker and
    // drop the event.
    for (const QueuedEvent& event : queued) LogEvent(event.name, event.paramName, event.value, false);
}

std::int32_t FAnalytics::IncreaseCounter(std::string_view key) {
    engine::PreferenceStore* store = engine::prefs();
    if (!store) return 1;
    // A stored 4 gives 5, while a counter at the int32 maximum stays there instead of overflowing.
    const std::int32_t count = SaturatingAdd(store->getInt(key), 1);
    store->setInt(key, count);
    return count;
}

} // namespace game
