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
    struct Slot;
    using Slots = std::vector<std::shared_ptr<Slot>>;

public:
    using Handler = std::function<void(Args...)>;

    // A weak way back to the event, for subscribing again later: once the event is gone,
    // subscribing through it gives an empty subscription instead of touching freed memory.
    class Source {
    public:
        [[nodiscard]] Subscription subscribe(Handler handler) const {
            auto list = slots_.lock();
            return list ? Event::subscribeTo(list, std::move(handler)) : Subscription();
        }

    private:
        friend class Event;
        explicit Source(std::weak_ptr<Slots> slots) : slots_(std::move(slots)) {}
        std::weak_ptr<Slots> slots_;
    };

    Event() : slots_(std::make_shared<Slots>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription subscribe(Handler handler) { return subscribeTo(slots_, std::move(handler)); }
    Source source() const { return Source(slots_); }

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

    static Subscription subscribeTo(const std::shared_ptr<Slots>& slots, Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
        slots->push_back(slot);
        std::weak_ptr<Slots> weakSlots = slots;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weakSlots, weakSlot] {
            auto list = weakSlots.lock();
            auto target = weakSlot.lock();
            if (!list || !target) return;
            target->live = false;
            std::erase(*list, target);
        });
    }

    std::shared_ptr<Slots> slots_;
};

} // namespace engine
