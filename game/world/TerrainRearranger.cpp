/*
 * Lays a 3 x 3 ring of floor tiles, each positioned by its low x and z corner, and shifts it after
 * the diver. Init() starts the CreateTerrains() routine, and update() does nothing until that
 * routine has set isInit. Follow() then either moves the tiles left behind through
 * RearrangeTerrains() or, for a diver outside the ring, calls RelayAround(). Both set
 * currentTerrain first and let SetTerrains() fill the empty places round it. Tiles moved without
 * `now` wait in pending_ for RefreshOne().
 */
#include "game/world/TerrainRearranger.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/world/GameLayers.h"
#include "game/world/LakeFloorTile.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr int kRingTileCount = 9;
constexpr std::uint64_t kRingFollowEveryFrames = 30;
constexpr float kRingFollowDistance = 50.0f;
constexpr float kRingSquareAhead = 150.0f;
constexpr float kRingProbeLength = 200.0f;
// Compared with squared distances, so it stands for 0.00001 units: in practice the same
// coordinates.
constexpr float kRingSamePlace = 1e-10f;

float RingSquaredDistance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

} // namespace

void TerrainRearranger::Init(int levelNum) {
    if (const GameManager* manager = GameManager::Instance(); manager && manager->playerController) {
        player = &manager->playerController->object();
    }
    // A second start-up, or a lake swap without an unload, must not leave a second ring.
    RemoveTiles();
    if (terrainPref.empty()) {
        engine::Log::warning("TerrainRearranger: no tile templates, the lake has no floor");
        return;
    }
    creating_ = startRoutine(CreateTerrains(levelNum));
}

engine::Routine TerrainRearranger::CreateTerrains(int levelNum) {
    const int count = static_cast<int>(terrainPref.size());
    // The double remainder wraps levels past the end and below zero: with 20 templates, level 21
    // gives 1 and level -1 gives (-1 + 20) % 20 = 19.
    const std::string& path = terrainPref[static_cast<std::size_t>(((levelNum % count) + count) % count)];
    terrains.clear();
    for (int i = 0; i < kRingTileCount; ++i) {
        engine::Object* tile = engine().templates().instantiate(path, container.get());
        // Leaves isInit false, so update() stays idle; the tiles made so far remain in `terrains`
        // for RemoveTiles().
        if (!tile) co_return;
        tile->transform().setPosition(initialPos);
        tile->transform().setRotation(glm::quat(1, 0, 0, 0));
        tile->setName(tile->name() + std::to_string(i));
        terrains.emplace_back(tile);
    }
    // Laid out at once, so that fish placed in this same frame find floor under them; the
    // diver is followed from the end of the frame on.
    currentTerrain = terrains.back();
    // All nine tiles still share one place here. SetTerrains() hands out tiles from the front of
    // the list and skips the middle as already held, so eight move away and the last one stays.
    // That is why the last tile is the current one and takes up its ground here.
    MoveTile(*currentTerrain, initialPos, true);
    std::vector<engine::Object*> all;
    for (const auto& tile : terrains) all.push_back(tile.get());
    SetTerrains(all);
    while (!pending_.empty()) RefreshOne();
    co_await engine::end_of_frame();
    isInit = true;
}

void TerrainRearranger::RemoveTiles() {
    // Stopped before the tiles go: a routine still waiting for the end of the frame would set
    // isInit again afterwards.
    if (creating_.running()) stopRoutine(creating_);
    creating_ = {};
    isInit = false;
    for (const auto& tile : terrains) {
        if (tile) engine().world().destroy(tile.get());
    }
    terrains.clear();
    pending_.clear();
    currentTerrain.reset();
}

void TerrainRearranger::UnloadTerrains() { RemoveTiles(); }

bool TerrainRearranger::IsTile(const engine::Object* object) const {
    return object && std::any_of(terrains.begin(), terrains.end(), [object](const auto& t) { return t.get() == object; });
}

engine::Object* TerrainRearranger::TileAt(const glm::vec3& place) const {
    for (const auto& tile : terrains) {
        if (tile && RingSquaredDistance(tile->transform().position(), place) < kRingSamePlace) return tile.get();
    }
    return nullptr;
}

void TerrainRearranger::MoveTile(engine::Object& tile, const glm::vec3& place, bool now) {
    tile.transform().setPosition(place);
    auto* floor = tile.getComponent<LakeFloorTile>();
    if (!floor) return;
    // Drops an older entry for the same tile, so a tile waits at most once and is refreshed for
    // its latest place. Entries whose tile is gone leave too.
    std::erase_if(pending_, [&tile](const auto& t) { return !t || t.get() == &tile; });
    auto* collider = tile.getComponent<engine::HeightfieldCollider>();
    if (now) {
        floor->Refresh();
        if (collider) collider->setEnabled(true);
        return;
    }
    // Two widths and more from the diver, far in the fog: no one sees the old ground for
    // the frames it waits, and nothing stands on it.
    if (collider) collider->setEnabled(false);
    pending_.emplace_back(&tile);
}

void TerrainRearranger::RefreshOne() {
    while (!pending_.empty()) {
        engine::Object* tile = pending_.front().get();
        pending_.erase(pending_.begin());
        // A destroyed tile does not use up the call; the loop goes on to the next live one.
        if (!tile) continue;
        if (auto* floor = tile->getComponent<LakeFloorTile>()) floor->Refresh();
        if (auto* collider = tile->getComponent<engine::HeightfieldCollider>()) collider->setEnabled(true);
        return;
    }
}

void TerrainRearranger::SetTerrains(std::vector<engine::Object*> terrainsForMoving) {
    if (terrainsForMoving.empty() || !currentTerrain) return;
    const glm::vec3 c = currentTerrain->transform().position();
    std::size_t next = 0;
    for (const float x : {-width, 0.0f, width}) {
        for (const float z : {-width, 0.0f, width}) {
            const glm::vec3 place(c.x + x, c.y, c.z + z);
            if (TileAt(place)) continue;
            if (next == terrainsForMoving.size()) return;
            if (engine::Object* tile = terrainsForMoving[next++]) MoveTile(*tile, place);
        }
    }
}

void TerrainRearranger::RearrangeTerrains(engine::Object* newTerrain) {
    if (!newTerrain || !currentTerrain) return;
    const glm::vec3 p = newTerrain->transform().position();
    const glm::vec3 q = currentTerrain->transform().position();
    std::vector<engine::Object*> behind;
    for (const auto& handle : terrains) {
        engine::Object* t = handle.get();
        if (!t) continue;
        const glm::vec3 at = t->transform().position();
        // Stepping from x = -150 to 150 leaves the column at -450 behind, as 150 + 450 = 2 * 300.
        // A diagonal step meets both tests and gathers five tiles. The comparison is exact, so it
        // relies on places that differ by whole widths.
        const bool column = p.x != q.x && std::abs(p.x - at.x) == 2 * width;
        const bool row = p.z != q.z && std::abs(p.z - at.z) == 2 * width;
        if ((column || row) && std::find(behind.begin(), behind.end(), t) == behind.end()) behind.push_back(t);
    }
    currentTerrain = newTerrain;
    SetTerrains(behind);
}

void TerrainRearranger::RelayAround(const glm::vec3& diver) {
    if (terrains.empty()) return;
    // Rounds down to the low corner of the tile place under the diver. With the default fields, x
    // = 400 gives floor(550 / 300) = 1 and so 150; x = -200 gives floor(-50 / 300) = -1 and so
    // -450.
    const glm::vec3 middle(initialPos.x + std::floor((diver.x - initialPos.x) / width) * width, initialPos.y,
                           initialPos.z + std::floor((diver.z - initialPos.z) / width) * width);
    const auto onRing = [&](const glm::vec3& at) {
        for (const float x : {-width, 0.0f, width}) {
            for (const float z : {-width, 0.0f, width}) {
                if (RingSquaredDistance(at, middle + glm::vec3(x, 0, z)) < kRingSamePlace) return true;
            }
        }
        return false;
    };
    std::vector<engine::Object*> movers;
    for (const auto& handle : terrains) {
        if (handle && !onRing(handle->transform().position())) movers.push_back(handle.get());
    }
    engine::Object* centre = TileAt(middle);
    // Tiles already on the new ring stay put and keep their ground. If none of them holds the
    // middle, one mover goes there first, because SetTerrains() measures every place from
    // currentTerrain.
    if (!centre && !movers.empty()) {
        centre = movers.front();
        movers.erase(movers.begin());
        MoveTile(*centre, middle, true);
    }
    currentTerrain = centre;
    SetTerrains(movers);
    // He may be standing on one of them: all take up their ground at once.
    while (!pending_.empty()) RefreshOne();
}

void TerrainRearranger::update() {
    if (!isInit) return;
    // Runs before Follow(), so a tile queued in this frame waits for a later one. A row of three
    // takes three frames and a diagonal step five, well within the 30 before the next Follow().
    RefreshOne();
    if (engine().clock().frameCount() % kRingFollowEveryFrames == 1) Follow();
}

void TerrainRearranger::Follow() {
    if (!player || !currentTerrain) return;
    const glm::vec3 diver = player->transform().position();
    // Measured from where the diver was at the last shift, not from the last frame. Both objects
    // keep their own height.
    if (glm::distance(diver, prevPlayerPos) > kRingFollowDistance) {
        prevPlayerPos = diver;
        if (square) {
            const glm::vec3 s = square->transform().position();
            square->transform().setPosition({diver.x + kRingSquareAhead, s.y, diver.z + kRingSquareAhead});
        }
        if (water) water->transform().setPosition({diver.x, water->transform().position().y, diver.z});
    }
    const glm::vec3 c = currentTerrain->transform().position();
    const float half = width * 0.5f;
    // The ring reaches one and a half widths from the centre of the middle tile. With that tile's
    // corner at -150 the centre is 0, so beyond 450 on either axis no tile lies below and the ray
    // could not find one.
    if (std::abs(diver.x - (c.x + half)) > 3 * half || std::abs(diver.z - (c.z + half)) > 3 * half) {
        RelayAround(diver);
        return;
    }
    auto& physics = engine::PhysicsWorld::of(engine());
    const auto hit = physics.raycast(diver, {0, -1, 0}, kRingProbeLength, engine::PhysicsLayers::bit(GameLayers::kPlane),
                                     engine::TriggerQuery::Ignore);
    // A ray that finds nothing within its length, or something on the plane layer that is not a
    // tile, leaves the ring as it is.
    if (hit && hit->object != currentTerrain.get() && IsTile(hit->object)) RearrangeTerrains(hit->object);
}

} // namespace game
