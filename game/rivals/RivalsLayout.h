#pragma once

#include <string>
#include <vector>

namespace engine {
class Templates;
class World;
} // namespace engine

namespace game {

class LobbyView;
class ResultView;
class Tournament;
class UIView;

// The tournament's interface: the standings panel over the HUD (clock and one bar per
// participant), the lobby view, the result table and their row templates.
struct RivalsLayout {
    static constexpr const char* kBarTemplate = "UI/Tournament/Bar";
    static constexpr const char* kLobbyRowTemplate = "UI/Tournament/Lobby Row";
    static constexpr const char* kResultRowTemplate = "UI/Tournament/Result Row";

    static void RegisterTemplates(engine::Templates& templates);
    // The bars' fill pictures, one colour each, in the interface's atlas.
    static void RegisterSprites();
    static std::vector<std::string> BarSprites();
    static void BuildStandings(engine::World& world, UIView& registry, Tournament& tournament);
    static LobbyView* BuildLobby(engine::World& world, UIView& registry);
    static ResultView* BuildResults(engine::World& world, UIView& registry);
};

} // namespace game
