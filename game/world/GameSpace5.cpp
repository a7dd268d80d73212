/*
 * Keeps a square window of creatures and decorations around its object as the object moves.
 * onStart must run first: it sets and fills the window, which update then shifts when the object
 * nears an edge, filling the uncovered strips and deleting what fell behind. The bounds x1, x2, z1
 * and z2 double as arguments: InitiateObj, Initiate, StandObject and the deletion helpers read
 * them together with dx and dz. That is why update rewrites them step by step and stores the final
 * window last.
 */
#include "game/world/GameSpace5.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/Global.h"
#include "game/world/GameLayers.h"
#include "game/world/PreGameSpace.h"
#include "game/world/decor.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr const char* kDecorationTemplateTag = "dec_par";
constexpr const char* kCreatureTemplateTag = "enemy_par";
constexpr const char* kDecorationTag = "decor";
constexpr const char* kCreatureTag = "Enemy";
constexpr float kDecorNoFloor = -1000.0f;
constexpr float kDecorCreatureLift = 20.0f;
constexpr float kDecorCreatureSpread = 0.7f;
constexpr float kDecorBelowSurface = 10.0f;

} // namespace

float GameSpace5::Area::size() const { return std::abs((x2 - x1) * (z2 - z1)); }

int GameSpace5::decorationCount() const { return static_cast<int>(engine().world().findAllWithTag(kDecorationTag).size()); }

// Expects x1 to hold the negative half width already: from -100 it makes a window of -100 to 100
// on both axes, centred on the world origin, with x11 = 100. Without a water object the surface is
// taken to be at height 0.
void GameSpace5::onStart(PreGameSpace* _preGameSpace) {
    preGameSpace = _preGameSpace;
    isResLoaded = true;
    all_obj_cnt = {0, 0};
    SceneTime = static_cast<float>(engine().clock().time()) + 1;
    const engine::Object* water = engine().world().findWithTag("Water");
    water_level = water ? water->transform().position().y : 0.0f;
    LoadObjCnt();
    const glm::vec3 own = transform().position();
    GetHeight(own.x, own.z);
    x2 = -x1;
    x11 = -x1;
    z1 = x1;
    z2 = -x1;
    InitiateObj(2);
}

// Restores the full limits: 5 creatures and 120 decorations in all, and per fill at most 4
// placements for each creature template and 5 for each decoration template.
void GameSpace5::LoadObjCnt() {
    Global::SetGraphics(0);
    all_obj_cnt = {5, 120};
    k = 4;
    s = 5;
}

// Leaves its result in TerrY. The ray runs from height 500 down to -500 and sees only the floor
// layer; a miss gives kDecorNoFloor, which StandObject compares against exactly.
void GameSpace5::GetHeight(float x, float z) {
    auto& physics = engine::PhysicsWorld::of(engine());
    const auto hit = physics.raycast({x, 500.0f, z}, {0, -1, 0}, 1000.0f, engine::PhysicsLayers::bit(GameLayers::kPlane),
                                     engine::TriggerQuery::Ignore);
    TerrY = hit && hit->point.y > kDecorNoFloor ? hit->point.y : kDecorNoFloor;
}

void GameSpace5::update() {
    if (!isResLoaded) return;
    const glm::vec3 own = transform().position();
    dx = own.x - x0;
    dz = own.z - z0;
    // Nothing happens until the object is within porog of an edge, so dx and dz hold the whole
    // distance travelled since the last shift.
    if (!(own.x > x2 - porog || own.z > z2 - porog || own.x < x1 + porog || own.z < z1 + porog)) return;
    // The 1 added here cancels the 1 in SceneTime, which leaves the seconds since onStart.
    ltime = static_cast<float>(engine().clock().time()) - SceneTime + 1;
    if (std::abs(dx) >= 2 * x11 || std::abs(dz) >= 2 * x11) {
        // A jump past the whole window (a teleport): nothing of the old window is near, so
        // it is centred on the object again and only the new one is filled.
        x1 = own.x - x11;
        x2 = own.x + x11;
        z1 = own.z - x11;
        z2 = own.z + x11;
        for (engine::Object* d : engine().world().findAllWithTag(kDecorationTag)) engine().world().destroy(d);
        for (const auto& c : creatures_) {
            if (c) engine().world().destroy(c.get());
        }
        creatures_.clear();
        InitiateObj(2);
        // Cleared only after the fill, because StandObject takes the sign of its offsets from dx
        // and dz.
        dx = dz = 0;
        x0 = own.x;
        z0 = own.z;
        return;
    }
    xxx1 = x1;
    zzz1 = z1;
    xxx2 = x2;
    zzz2 = z2;
    // The strip uncovered across x, then the one across z.
    x1 = dx > 0 ? xxx2 : xxx1 + dx;
    x2 = dx > 0 ? xxx2 + dx : xxx1;
    z1 = zzz1 + dz;
    z2 = zzz2 + dz;
    InitiateObj(std::abs(dz) > std::abs(dx) && dz < 0 ? 2 : 0);
    // Has to run while x1 and x2 still hold the x strip, since BehindTrailingEdge measures from
    // them.
    DeleteObj(0);
    x1 = xxx1 + dx;
    x2 = xxx2 + dx;
    z1 = dz > 0 ? zzz2 : zzz1 + dz;
    z2 = dz > 0 ? zzz2 + dz : zzz1;
    InitiateObj(std::abs(dz) < std::abs(dx) ? 2 : 0);
    DeleteObj(2);
    if (isGround) {
        if (engine::Object* ground = engine().world().find("ground2")) {
            const glm::vec3 g = ground->transform().position();
            if (glm::distance(glm::vec2(g.x, g.z), glm::vec2(own.x, own.z)) > 300) ground->transform().setPosition({own.x, g.y, own.z});
        }
    }
    // The bounds held strips until now; this stores the whole shifted window for the next call.
    x1 = xxx1 + dx;
    x2 = xxx2 + dx;
    z1 = zzz1 + dz;
    z2 = zzz2 + dz;
    dx = dz = 0;
    x0 = own.x;
    z0 = own.z;
}

// Fills one area. The bounds are swapped for those of the queued area while Initiate runs and put
// back afterwards, so update finds its own values unchanged. During the first 0.1 s nothing is
// queued and the current bounds are used directly.
void GameSpace5::InitiateObj(int num) {
    const double clock = engine().clock().time();
    const Area current{x1, x2, z1, z2, num};
    if (clock > 0.1) {
        if (t1.free() && t2.free()) t1 = current;
        else if (t2.free()) t2 = current;
    }
    if (!t1.free()) {
        sq1 = t1.size();
        sq2 = t2.size();
        if (sq1 < sq2) {
            std::swap(t1, t2);
            std::swap(sq1, sq2);
        }
    }
    bool saved = false;
    if (Area* slot = !t1.free() ? &t1 : (!t2.free() ? &t2 : nullptr)) {
        t3 = {x1, x2, z1, z2, num};
        saved = true;
        x1 = slot->x1;
        x2 = slot->x2;
        z1 = slot->z1;
        z2 = slot->z2;
        num = slot->num;
        *slot = Area{};
    }
    if (clock > 5.0) {
        LoadObjCnt();
        if (t1.free() && !t2.free()) {
            const float large = std::max(sq1, sq2);
            const float small = std::min(sq1, sq2);
            if (large > 0) {
                const int creatures = static_cast<int>(engine().world().findAllWithTag(kCreatureTag).size());
                const int decorations = decorationCount();
                all_obj_cnt[0] = static_cast<int>((large - small) * static_cast<float>(all_obj_cnt[0] - creatures) / large) + creatures;
                all_obj_cnt[1] = static_cast<int>((large - small) * static_cast<float>(all_obj_cnt[1] - decorations) / large) + decorations;
            }
        }
    }
    Initiate(num);
    ++fills_;
    if (saved) {
        x1 = t3.x1;
        x2 = t3.x2;
        z1 = t3.z1;
        z2 = t3.z2;
    }
}

void GameSpace5::Initiate(int num) {
    engine::World& world = engine().world();
    // num 2 walks the grid in rows along z, other values along x. The order matters because a
    // template stops early once it has used up its placements.
    const bool isX = num != 2;
    for (engine::Object* creature : world.findAllWithTag(kCreatureTemplateTag)) {
        // Tested before each template and not for each copy, so the last template may go past the
        // limit: with 4 creatures present, another 4 can still be added.
        if (static_cast<int>(creatures_.size()) >= all_obj_cnt[0]) break;
        StandObject(k, *creature, 0.7f, 1.7f, 20, isX);
    }
    inty = 0;
    for (engine::Object* decoration : world.findAllWithTag(kDecorationTemplateTag)) {
        StandObject(s, *decoration, 1, 2, 20, isX);
        if (decorationCount() > all_obj_cnt[1]) break;
    }
}

// Walks the area in cells of dxx and draws lots in each until numline placements are used up. The
// scales are ignored.
void GameSpace5::StandObject(int numline, engine::Object& obj, float /*minscale*/, float /*maxscale*/, float dxx, bool isX) {
    const PreGameSpace* owner = preGameSpace.get();
    const std::string path = owner ? owner->PathOf(obj) : std::string();
    // A missing owner also ends here, since its path is empty; owner can therefore be used below
    // without a test.
    if (path.empty() || dxx <= 0) return;
    const float outerFrom = isX ? x1 : z1;
    const float outerTo = isX ? x2 : z2;
    const float innerFrom = isX ? z1 : x1;
    const float innerTo = isX ? z2 : x2;
    if (!(outerTo > outerFrom) || numline <= 0) return;
    const bool creature = obj.tag() == kCreatureTemplateTag;
    engine::Random& random = engine().random();
    const float cells = 2 * x11 / dxx;
    const float g = cells * cells;
    const bool signed_ = isX ? dz != 0 : dx != 0;
    const glm::vec3 angles = obj.transform().eulerAngles();
    int placed = 0;
    int r = 0;
    for (float outer = outerFrom; outer < outerTo && placed < numline; outer += dxx, ++r) {
        int c = 0;
        for (float inner = innerFrom; inner < innerTo && placed < numline; inner += dxx, ++c) {
            // The upper bound shrinks as the walk goes on, so later cells win more often. With x11
            // = 100 and dxx = 20, g is 100: the first cell draws from 0 to 100 and, for numline 4,
            // wins below 5, about 5 percent; at r = 4 and c = 9 the bound is 55, about 9 percent.
            const float last = g - static_cast<float>((r + 1) * c);
            const float v = random.range(std::min<float>(placed, last), std::max<float>(placed, last));
            if (!(static_cast<float>(numline + 1) > v)) continue;
            // Staying within 10 to 90 percent of a 20 wide cell keeps copies in neighbouring cells
            // at least 4 apart on that axis.
            float ox = random.range(0.1f * dxx, 0.9f * dxx);
            float oz = random.range(0.1f * dxx, 0.9f * dxx);
            if (signed_) {
                // A negative dx turns an offset of 5 into -5, so copies lean the way the window
                // moves.
                if (dx != 0) ox = std::copysign(ox, dx);
                if (dz != 0) oz = std::copysign(oz, dz);
            }
            const float x = (isX ? outer : inner) + ox;
            const float z = (isX ? inner : outer) + oz;
            const auto yaw = static_cast<float>(random.range(0, 360));
            GetHeight(x, z);
            if (TerrY == kDecorNoFloor) continue;
            // With the floor at -100 and water at 0, a creature lands between -80 and -10. With
            // the floor at -20 the range is 0 to 14, which the surface test below rejects.
            const float y = creature ? random.range(TerrY + kDecorCreatureLift, TerrY + kDecorCreatureLift + kDecorCreatureSpread * (water_level - TerrY)) : TerrY;
            inty = y;
            // Counted before the height test, so a rejected spot still uses up one placement,
            // whereas a cell without floor does not.
            ++placed;
            // Too near the surface, or under the floor: it would only be removed again.
            if (y > water_level - kDecorBelowSurface || y < TerrY) continue;
            engine::Object* copy = engine().templates().instantiate(path, owner->DecorContainer.get());
            if (!copy) return;
            copy->transform().setPosition({x, y, z});
            copy->transform().setEulerAngles({angles.x, yaw, angles.z});
            copy->setName(obj.name() + std::to_string(static_cast<int>(x)) + std::to_string(static_cast<int>(z)));
            // Counting and deletion search by these tags, and a copy left with the template's tag
            // would be taken for a template at the next fill.
            copy->setTag(creature ? kCreatureTag : kDecorationTag);
            ++obj_cnt;
            if (creature) {
                creatures_.emplace_back(copy);
            } else if (decor* d = copy->getComponent<decor>()) {
                d->RemoveIfOverlapping();
            }
        }
    }
}

// Measures one window width back from the leading edge of the strip: for the strip 100 to 130 and
// x11 = 100, whatever lies below x = -70 is behind. An axis without movement has nothing behind
// it.
bool GameSpace5::BehindTrailingEdge(const glm::vec3& p, int axis) const {
    if (axis == 0) return (dx > 0 && p.x < x2 - 2 * x11) || (dx < 0 && p.x > x1 + 2 * x11);
    return (dz > 0 && p.z < z2 - 2 * x11) || (dz < 0 && p.z > z1 + 2 * x11);
}

void GameSpace5::DeleteObj(int i) {
    const int axis = i == 0 ? 0 : 2;
    engine::World& world = engine().world();
    for (engine::Object* d : world.findAllWithTag(kDecorationTag)) {
        if (BehindTrailingEdge(d->transform().position(), axis)) world.destroy(d);
    }
    PruneCreatures(axis);
}

// Creatures are judged by where they are now, not where they were placed; handles that have gone
// empty leave the list as well, which frees their share of the creature limit.
void GameSpace5::PruneCreatures(int axis) {
    engine::World& world = engine().world();
    std::erase_if(creatures_, [&](const engine::Handle<engine::Object>& c) {
        if (!c) return true;
        if (!BehindTrailingEdge(c->transform().position(), axis)) return false;
        world.destroy(c.get());
        return true;
    });
}

} // namespace game
