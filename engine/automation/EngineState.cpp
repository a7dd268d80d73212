/*
 * Registers providers that turn engine, preference and log data into state JSON. Nothing is read
 * at registration; each lambda reads its source when the state is asked for. The lambdas hold
 * references, so the engine and the store must outlive their entries in the Automation.
 */
#include "engine/automation/EngineState.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/automation/Automation.h"
#include "engine/store/PreferenceStore.h"

#include <nlohmann/json.hpp>

namespace engine {

using json = nlohmann::ordered_json;

void addEngineState(Automation& automation, Engine& engine) {
    automation.addState("frame", [&engine] { return json(engine.clock().frameCount()); });
    automation.addState("time", [&engine] { return json(engine.clock().time()); });
    automation.addState("wallTime", [&engine] { return json(engine.wallClock().nowSeconds()); });
    // The value is an array even when one scene or none is open.
    automation.addState("scene", [&engine] {
        json names = json::array();
        for (const Scene* scene : engine.world().openScenes()) names.push_back(scene->name());
        return names;
    });
}

void addStoreAndLogState(Automation& automation, const PreferenceStore& store) {
    automation.addState("prefs", [&store] { return store.toJson(); });
    automation.addState("log", [] {
        json lines = json::array();
        for (const LogLine& line : Log::recent()) {
            // Builds each entry as the level name in square brackets, a space and the text.
            std::string text = "[";
            text.append(Log::levelName(line.level)).append("] ").append(line.text);
            lines.push_back(std::move(text));
        }
        return lines;
    });
}

} // namespace engine
