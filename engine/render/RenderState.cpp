/*
 * Publishes the renderer's last frame as a JSON state member and hooks a step that runs before
 * commands. The hook prepares a frame still pending, so a command that changes the world cannot
 * alter what that frame shows. Both callbacks hold the renderer by reference, so it must outlive
 * their use.
 */
#include "engine/render/RenderState.h"

#include "engine/automation/Automation.h"
#include "engine/render/Renderer.h"
#include "engine/store/JsonValue.h"

namespace engine::render {

using json = nlohmann::ordered_json;

namespace {
json colorJson(const glm::vec4& c) {
    using engine::JsonValue;
    return json::array({JsonValue::shortestDouble(c.r), JsonValue::shortestDouble(c.g), JsonValue::shortestDouble(c.b),
                        JsonValue::shortestDouble(c.a)});
}
} // namespace

void addRenderState(Automation& automation, const Renderer& renderer) {
    automation.addBeforeCommand([&renderer] { renderer.preparePending(); });
    automation.addState("render", [&renderer] {
        const RenderFrame& frame = renderer.lastFrame();
        const Fog& fog = renderer.settings.fog;
        json out;
        // Each read through the renderer first prepares a pending frame, so the counts and the
        // camera belong to the same Render phase.
        out["drawCalls"] = renderer.stats().drawCalls;
        out["triangles"] = renderer.stats().triangles;
        out["instances"] = renderer.stats().instances;
        out["cpuMs"] = JsonValue::shortestDouble(static_cast<float>(renderer.cpuMilliseconds()));
        // Without a camera this is JSON null and the three camera fields below are left out.
        out["camera"] = frame.hasCamera ? json(frame.cameraName) : json();
        if (frame.hasCamera) {
            out["farClip"] = JsonValue::shortestDouble(frame.uniforms.farClip);
            out["clear"] = frame.uniforms.clearMode == ClearMode::Sky ? "sky" : "color";
            out["depthOfField"] = frame.uniforms.depthOfFieldOn;
        }
        // Fog comes from the live settings, not the frame, so it is reported even without a
        // camera.
        out["fog"] = {{"enabled", fog.enabled}, {"color", colorJson(fog.color)},
                      {"start", JsonValue::shortestDouble(fog.start)}, {"end", JsonValue::shortestDouble(fog.end)}};
        return out;
    });
}

} // namespace engine::render
