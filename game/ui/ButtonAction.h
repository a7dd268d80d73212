#pragma once

#include <functional>
#include <string>

namespace game {

// One button of a popup: its label, what it does (may be absent) and whether it can be pressed.
struct ButtonAction {
    std::string _name;
    std::function<void()> _action;
    bool _isActive = true;

    const std::string& Name() const { return _name; }
    const std::function<void()>& Action() const { return _action; }
    bool isActive() const { return _isActive; }
};

} // namespace game
