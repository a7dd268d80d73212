/*
 * Keeps named debug actions and runs the one that a script's first argument names, handing it the
 * remaining arguments. An error from the action comes back with its usage text added.
 */
#include "game/progress/DebugActions.h"

namespace game {

void DebugActions::Add(std::string name, std::string usage, Action action) {
    // Adding a name again replaces the earlier entry.
    actions_[std::move(name)] = {std::move(usage), std::move(action)};
}

void DebugActions::Install(engine::Automation& automation) {
    // The handler holds a bare this, so this object must outlive the command.
    automation.setCommand("debug", [this](const std::vector<std::string>& args) { return Run(args); });
}

std::optional<std::string> DebugActions::Run(const std::vector<std::string>& args) const {
    // An empty list throws std::out_of_range here, so the args[0] below is valid.
    const auto it = actions_.find(args.at(0));
    if (it == actions_.end()) {
        std::string known;
        for (const auto& [name, entry] : actions_) known += (known.empty() ? "" : ", ") + name;
        return "debug: unknown action \"" + args[0] + "\" (known: " + known + ")";
    }
    if (auto error = it->second.action({args.begin() + 1, args.end()})) {
        return "debug " + args[0] + ": " + *error + " (usage: debug " + args[0] + " " + it->second.usage + ")";
    }
    return std::nullopt;
}

} // namespace game
