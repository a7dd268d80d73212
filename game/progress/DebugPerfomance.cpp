/*
 * Switches costly parts of the scene off and on, and wipes the saved data after a run of quick
 * taps. The flags start false with everything on, and a switch that finds its flag false turns its
 * part off. Scene objects are reached through targets or the list of terrains. The floor tile
 * switch keeps no flag and only turns tiles off.
 */
#include "game/progress/DebugPerfomance.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Terrain.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreWriter.h"
#include "game/progress/DebugTargets.h"
#include "game/progress/TerrainMaterials.h"

namespace game {

void DebugPerfomance::DisableFish() {
    // The old value picks the action: the first call finds false and unloads the fish, the second
    // finds true and brings them back. The flag flips even without targets.
    const bool was = isFish;
    isFish = !isFish;
    if (!targets) return;
    if (was) targets->InitializateFishes();
    else targets->UnloadFishes();
}

void DebugPerfomance::DisableFishers() {
    const bool was = isDivers;
    isDivers = !isDivers;
    if (!targets) return;
    if (was) targets->CreateFishers();
    else targets->DeleteFishers();
}

void DebugPerfomance::DisableTrees() {
    isTrees = !isTrees;
    for (engine::render::Terrain* terrain : engine::render::Terrain::all()) terrain->drawFoliage = !isTrees;
}

void DebugPerfomance::ChangeMaterials() {
    const char* path = kTerrainMaterialPaths[static_cast<std::size_t>(material)];
    const engine::render::MaterialPtr look = engine::render::MaterialLibrary::shared().find(path);
    if (look) {
        for (engine::render::Terrain* terrain : engine::render::Terrain::all()) terrain->material = look;
    } else {
        engine::Log::warning(std::string("debug: no material \"") + path + "\"");
    }
    const std::string_view name(path);
    // Keeps the part after the last slash. Without a slash, rfind gives npos, and adding 1 wraps
    // to 0, which keeps the whole path.
    materialBtn = std::string(name.substr(name.rfind('/') + 1));
    // Moves on even when the material was not found, so one missing entry does not block the
    // cycle. The wrap keeps the next call's index inside the array.
    material = (material + 1) % static_cast<int>(kTerrainMaterialPaths.size());
}

void DebugPerfomance::DisablePlayer() {
    const bool was = isPlayer;
    isPlayer = !isPlayer;
    if (targets) targets->EnablePlayer(was);
}

void DebugPerfomance::DisableTerrains() {
    // Without targets there is no current tile to spare, so every listed one is turned off.
    const engine::Object* current = targets ? targets->CurrentTerrain() : nullptr;
    for (engine::render::Terrain* terrain : engine::render::Terrain::all()) {
        if (&terrain->object() != current) terrain->object().setActive(false);
    }
}

void DebugPerfomance::DisableEffects() {
    const bool was = isPlayer;
    isPlayer = !isPlayer;
    if (targets) targets->SetEffectsActive(was);
}

void DebugPerfomance::DisableWater() {
    const bool was = isPlayer;
    isPlayer = !isPlayer;
    if (!targets) return;
    for (engine::Object* surface : targets->WaterSurfaces()) surface->setActive(was);
}

void DebugPerfomance::ResetData() {
    // Unscaled, so a slowed or paused game clock does not stretch the window.
    const double now = engine().clock().unscaledTime();
    // Only the first tap opens the window. With it at 10.0 the window ends at 12.0: a sixth tap at
    // 11.5 wipes, one at 12.5 does not. The ninth tap only resets the count, so the tenth opens
    // the next window.
    if (count == 0) timer = now + kWipeWindowSeconds;
    ++count;
    if (count > kMaxTaps) {
        count = 0;
    } else if (count >= kTapsToWipe && now <= timer) {
        Wipe();
    }
}

void DebugPerfomance::Wipe() {
    engine::PreferenceStore* store = engine::prefs();
    if (!store) {
        engine::Log::warning("debug: there is no preference store to wipe");
        return;
    }
    // Must come before the write below, which is meant to put the emptied store on disk.
    store->deleteAll();
    // The empty store reaches the file now, and nothing the game saves while it closes
    // (the level unload, the record, analytics markers) may write the old progress back.
    bool written = true;
    if (engine::StoreWriter* writer = engine::StoreWriter::current()) {
        written = writer->writeLast();
    } else {
        written = store->save().ok();
    }
    if (written) {
        engine::Log::debug("debug: every saved entry deleted; quitting");
    } else {
        engine::Log::error("debug: the emptied store could not be written; the saved progress is still on disk");
    }
    // Quits even when the write failed; only a missing store returns earlier and leaves the game
    // running.
    engine().quit(0);
}

} // namespace game
