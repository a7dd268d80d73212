#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Dropping a subscription unsubscribes its handler; it is safe to drop after the event is gone.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (cancel_) std::exchange(cancel_, {})();
    }
    bool active() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

// Typed multicast event. Raising works on a snapshot of the handler list, so a handler may
// subscribe or unsubscribe (itself or others) during the raise; a handler removed mid-raise
// is not called afterwards.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : slots_(std::make_shared<Slots>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
        slots_->push_back(slot);
        std::weak_ptr<Slots> weakSlots = slots_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weakSlots, weakSlot] {
            auto list = weakSlots.lock();
            auto target = weakSlot.lock();
            if (!list || !target) return;
            target->live = false;
            std::erase(*list, target);
        });
    }

    void raise(Args... args) const {
        const Slots snapshot = *slots_;
        for (const auto& slot : snapshot) {
            if (slot->live) slot->handler(args...);
        }
    }

    std::size_t handlerCount() const { return slots_->size(); }
    void clear() {
        for (auto& slot : *slots_) slot->live = false;
        slots_->clear();
    }

private:
    struct Slot {
        Handler handler;
        bool live;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;
    std::shared_ptr<Slots> slots_;
};

} // namespace engine
