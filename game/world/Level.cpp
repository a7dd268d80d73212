/*
 * Loads a lake and clears it away again. Loading writes the lake number to the player's record,
 * prepares the terrain, tints water and fog and starts the music at once, while the fish come from
 * a routine that waits for the end of the frame. FishSpawned is therefore raised later than the
 * rest of the load. Unloading removes the fish, brings the diver back, drops the terrain and only
 * then raises DiverBackOnBoat. Player record, manager, analytics and renderer are each looked up
 * when needed, and a load skips the ones that are absent.
 */
#include "game/world/Level.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/flow/GameManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/FAnalytics.h"
#include "game/services/PlatformSDKs.h"
#include "game/sound/SoundManager.h"
#include "game/world/FishSpawner.h"
#include "game/world/TerrainRearranger.h"

#include <cctype>

namespace game {

std::optional<glm::vec4> Level::ParseHtmlColor(std::string_view text) {
    // The length check comes first, because the loops below read positions 1 to 6 without testing
    // them.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    int channels[3];
    for (int c = 0; c < 3; ++c) {
        int value = 0;
        for (int d = 0; d < 2; ++d) {
            // std::tolower is undefined for negative values, so the character goes through
            // unsigned char first.
            const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(text[1 + c * 2 + d])));
            int digit;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            else return std::nullopt;
            // The first digit ends up as the sixteens: "4F" gives 4, then 4 * 16 + 15 = 79, which
            // becomes about 0.31 once divided by 255.
            value = value * 16 + digit;
        }
        channels[c] = value;
    }
    return glm::vec4(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, 1.0f);
}

void Level::SetWaterColor(const glm::vec4& clr1, engine::render::MeshRenderer* water) {
    // Null is accepted here, so callers can pass an unset handle or a failed component lookup
    // straight in.
    if (!water || !water->material) return;
    water->material->setShader("FX/Water");
    water->material->setColor("_RefrColor", clr1);
    water->material->setColor("_HorizonColor", clr1);
}

void Level::SetLevelColors(int num) {
    if (num < 0 || num >= static_cast<int>(clr.size())) return;
    // Parsed before anything is touched, so a bad entry leaves water and fog both as they were,
    // never half changed.
    const auto colour = ParseHtmlColor(clr[static_cast<std::size_t>(num)]);
    if (!colour) return;
    SetWaterColor(*colour, water1.get());
    SetWaterColor(*colour, water2.get());
    if (engine::render::Renderer* renderer = engine::render::Renderer::current()) {
        renderer->settings.fog.color = *colour;
        renderer->settings.fog.enabled = true;
    }
}

} // namespace game

namespace game {

namespace {
// Null when there is no platform or it has no record; LoadLevel then still loads the lake and logs
// the money as 0.
PlayerInfo* LakeRecord() {
    const PlatformSDKs* platform = PlatformSDKs::Instance();
    return platform && platform->PlayerInfo ? platform->PlayerInfo.get() : nullptr;
}
} // namespace

void Level::LoadLevel(int levelNum) {
    PlayerInfo* record = LakeRecord();
    if (record) record->SetLake(levelNum);
    if (const GameManager* manager = GameManager::Instance(); manager && manager->TerrainRearranger) {
        manager->TerrainRearranger->Init(levelNum);
    }
    // Only queues the fish: the lines below run before the spawner is asked for them.
    startRoutine(SpawnFishs(levelNum));
    if (FAnalytics* analytics = FAnalytics::Instance()) {
        analytics->LogEvent(AnalyticsEvents::kLoadLevel, AnalyticsEvents::kCount, levelNum, false);
    }
    SetLevelColors(levelNum);
    const auto seconds = static_cast<long long>(engine().clock().time());
    engine::Log::debug("LEVEL " + std::to_string(levelNum) + " started " + std::to_string(seconds / 60) + ":" +
                       std::to_string(seconds % 60) + " => money " + std::to_string(record ? record->Gold() : 0));
    PlayUnderwaterMusic();
}

engine::Routine Level::SpawnFishs(int levelNum) {
    co_await engine::end_of_frame();
    // Looked up after the wait, not handed in, so the routine uses the manager that exists at that
    // moment. The event is raised even without a spawner, so listeners hear of every load.
    const GameManager* manager = GameManager::Instance();
    if (FishSpawner* spawner = manager ? manager->fishSpawner.get() : nullptr) spawner->InitializateFishes(levelNum);
    FishSpawned.raise();
}

void Level::UnloadLevel() {
    GameManager* manager = GameManager::Instance();
    // Without a manager nothing is unloaded and DiverBackOnBoat stays silent.
    if (!manager) return;
    if (FishSpawner* spawner = manager->fishSpawner.get()) spawner->UnloadFishes();
    // The view goes back to the boat with the diver, so it is above the water again.
    manager->ReturnDiverToBoat();
    // The terrain goes after the diver has been sent back, and the event comes last, so its
    // listeners find fish and terrain already dealt with.
    if (TerrainRearranger* terrain = manager->TerrainRearranger.get()) terrain->UnloadTerrains();
    DiverBackOnBoat.raise();
}

void Level::PlayUnderwaterMusic() {
    static constexpr SoundsTitles kTracks[] = {SoundsTitles::music1, SoundsTitles::music2, SoundsTitles::music3,
                                               SoundsTitles::music4, SoundsTitles::music5};
    // The upper bound is left out of the range, so the index runs from 0 to 4; a change in the
    // number of tracks has to change the 5 too.
    SoundManager::PlayMusic(kTracks[static_cast<std::size_t>(engine().random().range(0, 5))]);
}

} // namespace game
