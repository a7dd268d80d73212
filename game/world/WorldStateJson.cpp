/*
 * Builds one JSON value from the live state of the lake. WorldStateJson() reaches the ring through
 * GameManager, the scenery through the world and the effects through their own lookup, and hands
 * each to a helper that writes its part. A part whose object is absent becomes null, so the
 * top-level members are the same whenever an engine exists. The ordered JSON type keeps members in
 * the order they are first assigned, so moving an assignment changes the output text.
 */
#include "game/world/WorldStateJson.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/Lights.h"
#include "engine/render/Terrain.h"
#include "engine/store/JsonValue.h"
#include "game/flow/GameManager.h"
#include "game/world/AmbientEffects.h"
#include "game/world/AnimateCookieTexture.h"
#include "game/world/BoatBobbing.h"
#include "game/world/GameSpace5.h"
#include "game/world/LakeFloorTile.h"
#include "game/world/LightBeamsControlScript.h"
#include "game/world/PreGameSpace.h"
#include "game/world/TerrainRearranger.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

using json = nlohmann::ordered_json;

json Vec(const glm::vec3& v) {
    using engine::JsonValue;
    return json::array({JsonValue::shortestDouble(v.x), JsonValue::shortestDouble(v.y), JsonValue::shortestDouble(v.z)});
}

// An empty handle gives null, which a reader can tell from an object standing at the origin.
json Position(const engine::Handle<engine::Object>& object) { return object ? Vec(object->transform().position()) : json(); }

json TerrainJson(const TerrainRearranger& ring) {
    json out;
    out["isInit"] = ring.isInit;
    out["current"] = ring.currentTerrain ? json(ring.currentTerrain->name()) : json();
    // Created as an array, so a ring without tiles gives [] and not null.
    json tiles = json::array();
    for (const auto& tile : ring.terrains) {
        if (!tile) continue;
        const auto* terrain = tile->getComponent<engine::render::Terrain>();
        const auto* floor = tile->getComponent<LakeFloorTile>();
        // A braced list of name and value pairs becomes a JSON object. `foliage` is true only when
        // the terrain draws it and the floor tile shows it; a tile lacking either component
        // reports false.
        tiles.push_back({{"name", tile->name()},
                         {"position", Vec(tile->transform().position())},
                         {"active", tile->activeInHierarchy()},
                         {"foliage", terrain && terrain->drawFoliage && floor && floor->foliageShown()}});
    }
    out["tiles"] = tiles;
    return out;
}

json SceneryJson(const GameSpace5& space) {
    using engine::JsonValue;
    json out;
    out["started"] = space.isResLoaded;
    out["window"] = json::array({JsonValue::shortestDouble(space.x1), JsonValue::shortestDouble(space.z1),
                                 JsonValue::shortestDouble(space.x2), JsonValue::shortestDouble(space.z2)});
    out["decorations"] = space.decorationCount();
    out["creatures"] = space.creatures().size();
    out["fills"] = space.fills();
    json templates = json::array();
    // The template list is read from a PreGameSpace on the same object; without one the array
    // stays empty.
    if (const PreGameSpace* owner = space.object().getComponent<PreGameSpace>()) {
        for (const auto& [loaded, path] : owner->templates) templates.push_back(path);
    }
    out["templates"] = templates;
    return out;
}

json EffectsJson(const AmbientEffects& effects) {
    json out;
    out["active"] = effects.IsActive();
    const BoatBobbing* bob = effects.boatBobbing.get();
    // A missing boat gives null, while the two counters below fall back to 0.
    out["boatHeight"] = bob ? json(engine::JsonValue::shortestDouble(bob->transform().position().y)) : json();
    const LightBeamsControlScript* beams = effects.beamsScript.get();
    out["raysSpawned"] = beams ? beams->Spawned : 0;
    const AnimateCookieTexture* cookie = effects.caustics.get();
    const auto* light = cookie ? cookie->cLight.get() : nullptr;
    // The light's own index comes first; the component's frame number is used only when it has no
    // light.
    out["cookieFrame"] = light ? light->cookieIndex : (cookie ? cookie->frameNr : 0);
    return out;
}

} // namespace

json WorldStateJson() {
    // Has to come before Engine::current() below; without an engine the whole result is null.
    if (!engine::Engine::exists()) return json();
    json out;
    const GameManager* manager = GameManager::Instance();
    const TerrainRearranger* ring = manager ? manager->TerrainRearranger.get() : nullptr;
    out["terrain"] = ring ? TerrainJson(*ring) : json();
    out["square"] = ring ? Position(ring->square) : json();
    out["water"] = ring ? Position(ring->water) : json();
    const engine::World& world = engine::Engine::current().world();
    const GameSpace5* space = world.findComponent<GameSpace5>(true);
    out["scenery"] = space ? SceneryJson(*space) : json();
    const AmbientEffects* effects = AmbientEffects::Find();
    out["effects"] = effects ? EffectsJson(*effects) : json();
    return out;
}

} // namespace game
