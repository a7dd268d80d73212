#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// What the analytics facade needs of an analytics service.
class IAnalytics : public engine::Component {
public:
    // Raised once the service is ready to take events. Class-wide: the game has one analytics
    // service.
    static inline engine::Event<> OnInitialized;

    virtual void Init() = 0;
    virtual void AnalyticsEvent(std::string_view val_name, std::string_view paramName, std::int32_t val) = 0;
    virtual void AnalyticsEvent(std::string_view val_name, std::string_view paramName, std::string_view val) = 0;
    virtual void SpendVirtualCurrency(std::string_view virtualCurrencyName, std::int32_t val) = 0;
    virtual void EarnVirtualCurrency(std::string_view virtualCurrencyName, std::int32_t val) = 0;
    virtual void LevelUp(std::int32_t val) = 0;
    virtual void PostScore(std::string_view fishType, std::int32_t level, std::int32_t score) = 0;
    // True once the service is known never to become ready on this device.
    virtual bool IsOffForGood() const = 0;
};

} // namespace game
