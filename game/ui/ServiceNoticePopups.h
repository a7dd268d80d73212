#pragma once

#include "engine/core/Component.h"

namespace game {

struct ServiceNotice;

// Puts what the game-wide services have to tell the player ("No ads" and the like) into the
// popup queue on this object, as simple popups in the current language.
class ServiceNoticePopups final : public engine::Component {
public:
    void awake() override;

private:
    void Show(const ServiceNotice& notice);
};

} // namespace game
