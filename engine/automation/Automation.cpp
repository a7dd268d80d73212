/*
 * Keeps the registry between automation scripts and the modules that serve them. State is pulled:
 * the providers run each time state() is called, so the JSON shows the moment of the call.
 */
#include "engine/automation/Automation.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

void Automation::addState(std::string member, StateProvider provider) {
    // Adding a member again replaces its provider and moves it to the end of the output.
    removeState(member);
    state_.emplace_back(std::move(member), std::move(provider));
}

void Automation::removeState(const std::string& member) {
    std::erase_if(state_, [&](const auto& entry) { return entry.first == member; });
}

nlohmann::ordered_json Automation::state() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [member, provider] : state_) out[member] = provider();
    return out;
}

void Automation::setCommand(const std::string& name, CommandHandler handler) { commands_[name] = std::move(handler); }

// The pointer refers into the map, so a later setCommand for the same name changes the handler it
// points to.
const Automation::CommandHandler* Automation::command(const std::string& name) const {
    const auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

void Automation::addBeforeCommand(std::function<void()> hook) { beforeCommand_.push_back(std::move(hook)); }

void Automation::runBeforeCommand() const {
    for (const auto& hook : beforeCommand_) hook();
}

} // namespace engine
