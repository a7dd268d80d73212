#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the engine and game offer to automation scripts: members of the state JSON, each
// filled in by the module that owns that part of the state, and the handlers of commands
// that only the game can carry out (click, stick, look, hold, debug).
class Automation {
public:
    using StateProvider = std::function<nlohmann::ordered_json()>;
    // Returns an error message, or nothing on success.
    using CommandHandler = std::function<std::optional<std::string>(const std::vector<std::string>& args)>;

    // Members appear in the state JSON in the order they were added.
    void addState(std::string member, StateProvider provider);
    void removeState(const std::string& member);
    nlohmann::ordered_json state() const;

    void setCommand(const std::string& name, CommandHandler handler);
    const CommandHandler* command(const std::string& name) const;

    // Hooks run before a command handler changes the game: a member that describes the last
    // frame and is only worked out when read takes its picture of the world here first.
    void addBeforeCommand(std::function<void()> hook);
    void runBeforeCommand() const;

private:
    std::vector<std::pair<std::string, StateProvider>> state_;
    std::vector<std::function<void()>> beforeCommand_;
    std::map<std::string, CommandHandler> commands_;
};

} // namespace engine
