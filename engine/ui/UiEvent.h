#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine::ui {

// A control's event (a click, a new value). Listeners authored with the scene are kept
// apart from the ones code adds at run time: removeAllListeners drops only the run-time
// ones. Invoking calls the authored listeners, then the run-time ones, each in the order
// added; a listener added during the call waits for the next one.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void addAuthoredListener(Listener listener) { authored_.push_back(std::move(listener)); }
    void addListener(Listener listener) { runtime_.push_back(std::move(listener)); }
    void removeAllListeners() { runtime_.clear(); }
    std::size_t listenerCount() const { return authored_.size() + runtime_.size(); }

    void invoke(Args... args) const {
        const auto authored = authored_;
        const auto runtime = runtime_;
        for (const auto& listener : authored) listener(args...);
        for (const auto& listener : runtime) listener(args...);
    }

private:
    std::vector<Listener> authored_;
    std::vector<Listener> runtime_;
};

} // namespace engine::ui
