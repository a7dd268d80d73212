/*
 * Keeps a three by three field of terrain tiles centred under a moving object, so the sea floor
 * seems endless, and prepares the decor templates that are copied onto it. A tile's name encodes
 * its place in the field: when a ray down from the object hits a tile other than the middle one,
 * the tiles are renamed first and then laid out by name. The start names the tiles, places them
 * and loads templates. GameSpace5 is started at once if the graphics level is already settled,
 * otherwise after the frame rate has been measured.
 */
#include "game/world/PreGameSpace.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "game/flow/Global.h"
#include "game/world/GameLayers.h"
#include "game/world/GameSpace5.h"
#include "game/world/Level.h"

#include <algorithm>
#include <optional>

namespace game {

namespace {

constexpr const char* kTerrainTag = "Terrain";
constexpr const char* kMiddleName = "Plane";
// Ring places by name: "Plane" in the middle, "Plane1" … "Plane8" round it (x, z in widths).
constexpr glm::ivec2 kPlaneRing[9] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
const glm::vec3 kTemplatesOutOfSight{-100.0f, -1000.0f, 100.0f};
constexpr float kPlaneFollowDistance = 50.0f;
constexpr float kPlaneSquareAhead = 150.0f;
constexpr float kPlaneProbeLength = 1000.0f;

// The inverse of RingName. Names must match exactly, so a tagged tile with any other name has no
// place and takes no part in the renaming.
std::optional<glm::ivec2> RingPlaceOf(const std::string& name) {
    if (name == kMiddleName) return kPlaneRing[0];
    for (int i = 1; i < 9; ++i) {
        if (name == kMiddleName + std::to_string(i)) return kPlaneRing[i];
    }
    return std::nullopt;
}

std::string RingName(const glm::ivec2& place) {
    for (int i = 0; i < 9; ++i) {
        if (kPlaneRing[i] == place) return i == 0 ? std::string(kMiddleName) : kMiddleName + std::to_string(i);
    }
    return {};
}

int StepSign(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Where a tile at `rel` (in widths, from the tile stepped onto) belongs after the step `step`:
// neighbours keep their place; the far column jumps three widths and slides with the step,
// the far row jumps three widths; so after a corner step their shared corner takes the
// place that is left.
glm::ivec2 PlaceAfterStep(const glm::ivec2& rel, const glm::ivec2& step) {
    if (std::abs(rel.x) <= 1 && std::abs(rel.y) <= 1) return rel;
    // A jump of three widths brings a tile from one side of the field to the other. Stepping onto
    // (1, 0), the tile at (-1, 0) has rel (-2, 0) and goes to (1, 0), so "Plane5" becomes
    // "Plane1". Adding step.y restores the tile's old row: stepping onto (1, 1), the corner (-1,
    // -1) has rel (-2, -2) and lands on (1, -1).
    if (std::abs(rel.x) == 2) return {rel.x - 3 * StepSign(rel.x), rel.y + step.y};
    return {rel.x, rel.y - 3 * StepSign(rel.y)};
}

} // namespace

PreGameSpace::PreGameSpace() : clr(kLakeColours) {}

void PreGameSpace::start() {
    // 0 means that no graphics level has been settled yet, and makes update measure the frame
    // rate.
    GraphicsSet = Global::GraphicsSet();
    SetLevelColors(0);
    if (auto* renderer = engine::render::Renderer::current()) renderer->settings.fog.enabled = true;
    engine::World& world = engine().world();
    int n = 1;
    for (engine::Object* tile : world.findAllWithTag(kTerrainTag)) {
        if (tile->name() != kMiddleName) {
            // The outer tiles are numbered in the order they are found, wherever they stand;
            // Set(1) then moves each to the place its number gives.
            tile->setName(kMiddleName + std::to_string(n++));
        } else {
            tile->transform().setPosition({-150.0f, -6.0f, -150.0f});
            if (engine::Object* square = world.find("square")) square->transform().setPosition({150.0f, 14.0f, 150.0f});
        }
    }
    prev_pos = transform().position();
    // Must follow the naming, since Set finds the tiles by name.
    Set(1);
    LoadRes();
}

void PreGameSpace::update() {
    GetPlane();
    if (GraphicsSet == 0) DetectGraficsLevel();
}

void PreGameSpace::SetLevelColors(int num) {
    if (num < 0 || num >= static_cast<int>(clr.size())) return;
    const auto colour = Level::ParseHtmlColor(clr[static_cast<std::size_t>(num)]);
    if (!colour) return;
    if (engine::Object* bottom = engine().world().find("water_bottom")) {
        // The renderer may be null; SetWaterColor then does nothing.
        Level::SetWaterColor(*colour, bottom->getComponent<engine::render::MeshRenderer>());
    }
    if (auto* renderer = engine::render::Renderer::current()) {
        renderer->settings.fog.color = *colour;
        renderer->settings.fog.enabled = true;
    }
}

engine::Object* PreGameSpace::LoadTemplate(const std::string& path, float yaw) {
    engine::Object* loaded = engine().templates().instantiate(path, DecorContainer.get());
    if (!loaded) return nullptr;
    loaded->transform().setPosition(kTemplatesOutOfSight);
    // Only the yaw is replaced; the template keeps the tilt it was made with.
    const glm::vec3 angles = loaded->transform().eulerAngles();
    loaded->transform().setEulerAngles({angles.x, yaw, angles.z});
    // A template is only copied from: it need not be drawn down there.
    for (auto* renderer : loaded->getComponentsInChildren<engine::render::MeshRenderer>()) renderer->setEnabled(false);
    // Remembered with its path so that PathOf can later tell which template an object was loaded
    // from.
    templates.emplace_back(loaded, path);
    return loaded;
}

std::string PreGameSpace::PathOf(const engine::Object& loaded) const {
    for (const auto& [object, path] : templates) {
        // Compares the object itself, not its name; one that was not loaded here gives an empty
        // path.
        if (object.get() == &loaded) return path;
    }
    return {};
}

void PreGameSpace::LoadRes() {
    const auto yaw = static_cast<float>(engine().random().range(0, 360));
    LoadTemplate("env/corals/Coral 03 Small Prefab", yaw);
    LoadTemplate("env/corals/Coral 04 Small Prefab", yaw);
    const bool better = Global::Graphics() > 0;
    RandomInit("env/grass", better ? 5 : 3);
    if (better) RandomInit("env/rocks", 1);
    RandomInit("env/seaweeds", better ? 7 : 4);
    // With no level settled yet, DetectGraficsLevel makes this call once it has measured enough.
    if (GraphicsSet > 0) StartGameSpace();
}

// Draws up to `max_item` different templates from the folder and gives them all one yaw.
void PreGameSpace::RandomInit(const std::string& folder, int max_item) {
    engine::Random& random = engine().random();
    const auto yaw = static_cast<float>(random.range(0, 360));
    std::vector<std::string> names = engine().templates().pathsUnder(folder);
    for (int i = 0; i < max_item && !names.empty(); ++i) {
        const auto pick = static_cast<std::size_t>(random.range(0, static_cast<int>(names.size())));
        LoadTemplate(names[pick], yaw);
        // A drawn name leaves the list, so one call never loads it twice, and a folder with fewer
        // names than asked for simply runs out.
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

void PreGameSpace::Set(int num) {
    engine::World& world = engine().world();
    engine::Object* middle = world.find(kMiddleName);
    if (!middle) return;
    const glm::vec3 c = middle->transform().position();
    // The middle tile's position is stored as the centre for any `num`; only 1 goes on to lay out
    // the ring.
    xp0 = c.x;
    h = c.y;
    zp0 = c.z;
    if (num != 1) return;
    for (int i = 1; i < 9; ++i) {
        if (engine::Object* tile = world.find(kMiddleName + std::to_string(i))) {
            tile->transform().setPosition({xp0 + kPlaneRing[i].x * width, h, zp0 + kPlaneRing[i].y * width});
        }
    }
    set = 1;
}

// Lays the tiles round `gg`, at its height. The renaming must be done before: the order of names
// decides the places.
void PreGameSpace::NewSet(engine::Object& gg) {
    const glm::vec3 c = gg.transform().position();
    xp0 = c.x;
    zp0 = c.z;
    std::vector<engine::Object*> tiles = engine().world().findAllWithTag(kTerrainTag);
    // "Plane" sorts ahead of "Plane1" to "Plane8", so a tile's index here matches its entry in
    // kPlaneRing as long as the nine names have no gaps. The tile now named "Plane" gets its own
    // position and does not move.
    std::stable_sort(tiles.begin(), tiles.end(), [](const engine::Object* a, const engine::Object* b) { return a->name() < b->name(); });
    // Nine places: any tile beyond them stays where it is.
    for (std::size_t i = 0; i < tiles.size() && i < 9; ++i) {
        tiles[i]->transform().setPosition({xp0 + kPlaneRing[i].x * width, c.y, zp0 + kPlaneRing[i].y * width});
    }
}

void PreGameSpace::MoveSquare() {
    engine::World& world = engine().world();
    if (!world.find("square")) return;
    const engine::Object* water = world.findWithTag("Water");
    const float level = water ? water->transform().position().y : 0.0f;
    const engine::Object* first = world.find("Plane1");
    // A terrain tile's position is taken as its corner and not its centre, hence the shift ahead;
    // without terrain the faces sit right on the stored centre.
    const bool ring = first && first->getComponent<engine::render::Terrain>();
    const glm::vec3 at = ring ? glm::vec3(xp0 + kPlaneSquareAhead, level, zp0 + kPlaneSquareAhead) : glm::vec3(xp0, level, zp0);
    for (const char* name : {"water_top", "water_bottom"}) {
        if (engine::Object* face = world.find(name)) face->transform().setPosition(at);
    }
}

void PreGameSpace::GetPlane() {
    engine::World& world = engine().world();
    const glm::vec3 own = transform().position();
    // Tested on one frame in fifteen, and the water follows only after more than 50 units from
    // where it was last moved, so small movements leave it alone.
    if (engine().clock().frameCount() % 15 == 1 && glm::distance(own, prev_pos) > kPlaneFollowDistance) {
        prev_pos = own;
        if (engine::Object* square = world.find("square")) {
            square->transform().setPosition({own.x + kPlaneSquareAhead, square->transform().position().y, own.z + kPlaneSquareAhead});
        }
        const engine::Object* water = world.findWithTag("Water");
        const float level = water ? water->transform().position().y : 0.0f;
        for (const char* name : {"water_top", "water_bottom"}) {
            if (engine::Object* face = world.find(name)) face->transform().setPosition({own.x, level, own.z});
        }
    }
    auto& physics = engine::PhysicsWorld::of(engine());
    // Looks for the tile below on the plane layer alone, so nothing on other layers can hide it.
    const auto hit = physics.raycast(own, {0, -1, 0}, kPlaneProbeLength, engine::PhysicsLayers::bit(GameLayers::kPlane),
                                     engine::TriggerQuery::Ignore);
    // The usual case is the middle tile, where nothing has to change.
    if (!hit || !hit->object || hit->object->tag() != kTerrainTag || hit->object->name() == kMiddleName) return;
    const auto step = RingPlaceOf(hit->object->name());
    if (!step) return;
    // Every new name is worked out before any is given, so no two tiles ever share one.
    std::vector<std::pair<engine::Object*, std::string>> renames;
    for (engine::Object* tile : world.findAllWithTag(kTerrainTag)) {
        const auto place = RingPlaceOf(tile->name());
        // Subtracting the step makes the places relative to the tile stepped onto. That tile gets
        // (0, 0) and the name "Plane", so the next ray that hits it ends at the check above.
        if (place) renames.emplace_back(tile, RingName(PlaceAfterStep(*place - *step, *step)));
    }
    for (auto& [tile, name] : renames) tile->setName(std::move(name));
    NewSet(*hit->object);
}

void PreGameSpace::DetectGraficsLevel() {
    const float frameTime = engine().clock().deltaTime();
    // A frame without time, as when the clock stands still, would divide by zero below.
    if (frameTime <= 0) return;
    timeleft -= frameTime;
    accum += static_cast<float>(engine().clock().timeScale()) / frameTime;
    ++frames;
    if (timeleft > 0) return;
    timeleft = updateInterval;
    // The mean of the single frames' rates over the interval. A mean of 30 counts for m20 alone,
    // one of 50 for m20 and m30.
    const float f = accum / static_cast<float>(frames);
    if (f < 10) ++cnt;
    if (f > 20) m20 += 1;
    if (f > 45) m30 += 1;
    ++sumcnt;
    if (engine().clock().time() > deltatime) {
        // Ends the measuring, since update calls this only while the value is 0; the game space is
        // thus started once from here.
        GraphicsSet = 1;
        Global::SetGraphicsSet(1);
        // More than four fifths of the intervals must be fast enough: 9 of 10 pass, 8 of 10 do
        // not. The stricter test comes second so that its level 2 replaces the 1.
        if (m20 / static_cast<float>(sumcnt) > 0.8f) Global::SetGraphics(1);
        if (m30 / static_cast<float>(sumcnt) > 0.8f) Global::SetGraphics(2);
        if (Global::Graphics() > 0) {
            // Tops up the smaller set that LoadRes took at level 0: grass 3 + 2 = 5, seaweeds 4 +
            // 3 = 7 and one rock, the counts it uses for a better level.
            RandomInit("env/grass", 2);
            RandomInit("env/rocks", 1);
            RandomInit("env/seaweeds", 3);
        }
        StartGameSpace();
    }
    // Each interval starts its mean afresh, while the counts of fast intervals carry on until the
    // level is chosen.
    accum = 0;
    frames = 0;
}

// Called only after the templates are loaded, because GameSpace5 is handed this component to work
// with; an object without a GameSpace5 is left as it is.
void PreGameSpace::StartGameSpace() {
    if (auto* space = object().getComponent<GameSpace5>()) space->onStart(this);
}

} // namespace game
