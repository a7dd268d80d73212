#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SingletonComponent.h"
#include "game/services/IAnalytics.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The one way the game reports events. Integer events logged before the analytics service
// is ready wait in a queue and are sent once, in order, when it is; an event can be limited
// to its first occurrence on the device by a marker in the preference store.
class FAnalytics final : public engine::SingletonComponent<FAnalytics> {
public:
    struct QueuedEvent {
        std::string name;
        std::string paramName;
        std::int32_t value = 0;
    };
    // Events beyond this wait nowhere: a service that never comes up must not grow memory.
    static constexpr std::size_t kQueueLimit = 1000;

    static constexpr const char* Version = "VERSION_1";
    engine::Handle<IAnalytics> provider;
    std::vector<QueuedEvent> events_stack;
    bool isAnalyticInitialized = false;

    void awake() override;
    void start() override;
    void onDestroy() override { initialized_.reset(); }

    void LogEvent(std::string_view val_name, std::string_view param_name, std::int32_t val, bool isOnlyFirstTime);
    void LogEvent(std::string_view val_name, std::string_view param_name, std::string_view val, bool isOnlyFirstTime);
    void SpendVirtualCurrency(std::string_view virtualCurrencyName, std::int32_t val);
    void EarnVirtualCurrency(std::string_view virtualCurrencyName, std::int32_t val);
    void LevelUp(std::int32_t val);
    void PostScore(std::string_view fishType, std::int32_t level, std::int32_t score);

    // Adds 1 (saturating) to the preference counter named `key`, saves the store and
    // returns the new count, for the events sent with their counter ("PLAYER_SHOOT", ...).
    static std::int32_t IncreaseCounter(std::string_view key);
    // The first-time marker of an event: "{name}_{param}_{value}".
    static std::string MarkerKey(std::string_view name, std::string_view param, std::string_view value);

private:
    // True when the event was already sent once on this device; marks it otherwise.
    static bool AlreadyMarked(const std::string& key);
    bool OffForGood() const;
    void Flush();

    engine::Subscription initialized_;
    bool queueFullReported_ = false;
};

} // namespace game
