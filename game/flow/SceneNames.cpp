/*
 * Converts scene values to their names and back through one table, whose order must match the
 * enum's because the value is the index.
 */
#include "game/flow/SceneNames.h"

#include <array>

namespace game {

namespace {
constexpr std::array<std::string_view, 10> kSceneNames{"Level1", "Level2", "Level3", "Level4", "Level5",
                                                  "Level6", "Level7", "Level8", "Map",    "None"};
}

std::string SceneName(SceneNames scene) {
    // A negative value becomes a huge unsigned index, so the single upper bound check rejects it
    // too and gives an empty string.
    const auto index = static_cast<std::size_t>(scene);
    return index < kSceneNames.size() ? std::string(kSceneNames[index]) : std::string();
}

std::optional<SceneNames> SceneNamesFromName(std::string_view name) {
    for (std::size_t i = 0; i < kSceneNames.size(); ++i) {
        if (kSceneNames[i] == name) return static_cast<SceneNames>(i);
    }
    return std::nullopt;
}

} // namespace game
