#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace game {

// The speargun model's animated pose: the animator's clips drive these fields, and each
// frame they move the gun's parts about the grip (the model's origin) from where they were
// built. The model's own transform is left to whoever holds it (the hand point or the lake).
class SpeargunPose final : public engine::Component {
public:
    static constexpr const char* kKick = "kick";   // back along the barrel, in units
    static constexpr const char* kPitch = "pitch"; // muzzle up, in degrees
    static constexpr const char* kRoll = "roll";   // about the barrel, in degrees
    static constexpr const char* kDrop = "drop";   // down, in units
    static constexpr const char* kSway = "sway";   // to the side, in units
    static constexpr const char* kPull = "pull";   // the bands drawn back, 0 to 1

    float kick = 0, pitch = 0, roll = 0, drop = 0, sway = 0, pull = 0;
    // How far a fully drawn band travels back.
    float pullLength = 0.3f;

    // A part moved with the whole gun, and a band that the draw also pulls back.
    void AddPart(engine::Object& part) { parts_.push_back(Rest(part)); }
    void AddBand(engine::Object& band) { bands_.push_back(Rest(band)); }

    void lateUpdate() override { Apply(); }
    void Apply();

private:
    struct Part {
        engine::Handle<engine::Object> object;
        glm::vec3 position;
        glm::quat rotation;
    };
    static Part Rest(engine::Object& part);

    std::vector<Part> parts_;
    std::vector<Part> bands_;
};

} // namespace game
