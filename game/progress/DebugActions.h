#pragma once

#include "engine/automation/Automation.h"

#include <map>
#include <string>
#include <vector>

namespace game {

// The actions behind the script command `debug ACTION ARGS`: each subsystem adds its own.
class DebugActions {
public:
    // `args` excludes the action name. Returns an error message, or nothing on success.
    using Action = engine::Automation::CommandHandler;

    void Add(std::string name, std::string usage, Action action);
    // Makes `debug` in scripts dispatch to the added actions.
    void Install(engine::Automation& automation);

private:
    std::optional<std::string> Run(const std::vector<std::string>& args) const;

    struct Entry {
        std::string usage;
        Action action;
    };
    std::map<std::string, Entry> actions_;
};

} // namespace game
