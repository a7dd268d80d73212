#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine::render {
class MeshRenderer;
}

namespace game {

// The lakes' water and fog colours, by lake number.
inline const std::array<std::string, 20> kLakeColours{"#4FA0D7", "#2D6097", "#35815B", "#039088", "#3079AD", "#008DAB", "#00676E",
                                                      "#00AF88", "#008BA6", "#0753AD", "#27C1B9", "#0184B8", "#298288", "#000016",
                                                      "#005187", "#4C9CC1", "#21A9E7", "#00838B", "#14405D", "#3FB0F6"};

// Loads and unloads a lake: records it as the player's, fills it with its fish, tints water
// and fog with its colour and starts an underwater track; unloading clears the fish and puts
// the diver back on the boat with full air.
class Level final : public engine::Component {
public:
    engine::Handle<engine::render::MeshRenderer> water1;
    engine::Handle<engine::render::MeshRenderer> water2;
    std::array<std::string, 20> clr = kLakeColours;

    // A lake's fish are in (the rivals join them), and, on unload, the diver is back on the
    // boat (the rivals leave). Class-wide: one lake is loaded at a time.
    static inline engine::Event<> FishSpawned;
    static inline engine::Event<> DiverBackOnBoat;

    void LoadLevel(int levelNum);
    void UnloadLevel();
    // One of the five underwater tracks, each as likely.
    void PlayUnderwaterMusic();

    // A lake outside the table, or a colour that does not parse, changes nothing.
    void SetLevelColors(int num);
    static void SetWaterColor(const glm::vec4& clr1, engine::render::MeshRenderer* water);

    // "#RRGGBB" as an opaque colour; nothing for any other text.
    static std::optional<glm::vec4> ParseHtmlColor(std::string_view text);

private:
    // At the end of the frame, so the unload's removals are done before the new fish come.
    engine::Routine SpawnFishs(int levelNum);
};

} // namespace game
