#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Level scenes; a value's name is the name of its scene.
enum class SceneNames : std::int32_t { Level1, Level2, Level3, Level4, Level5, Level6, Level7, Level8, Map, None };

std::string SceneName(SceneNames scene);
std::optional<SceneNames> SceneNamesFromName(std::string_view name);

} // namespace game
