#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Material.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Object;
class World;
namespace render {
class MeshRenderer;
}
} // namespace engine

namespace game {

// The look of a harpoon shot, one for every speargun (the player's and the rivals'): the
// grey line from the muzzle, and the struck fish tilting nose down, sinking and flashing
// white, then blue.
struct HarpoonLook {
    static constexpr float kLineWidth = 0.01f;
    static constexpr glm::vec4 kLineColor{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr glm::vec4 kFlashWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kFlashBlue{0x86 / 255.0f, 0xDE / 255.0f, 1.0f, 1.0f};
    static constexpr float kTiltDegrees = 15.0f;
    static constexpr float kSink = 2.0f;
    static constexpr float kFlashStepSeconds = 1.0f;

    // A new line object at `at`, both of its ends there.
    static engine::Object* CreateLine(engine::World& world, const glm::vec3& at);

    // What a strike changed on the fish, to give back.
    struct Strike {
        engine::Handle<engine::render::MeshRenderer> renderer;
        engine::render::MaterialPtr original;
        // The fish shows its own material again; nothing when it is gone.
        void Restore() const;
    };
    // Tilts and sinks the struck object over `motionSeconds` and flashes its first renderer
    // through a material of its own, so the other fish of the kind keep their colour.
    static Strike StrikeFish(engine::Object& struck, float motionSeconds);
};

} // namespace game
