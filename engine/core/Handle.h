#pragma once

#include <memory>

namespace engine {

// Anything that weak handles can point at: objects and components. The token dies with the
// target, so every handle to it reads as empty from then on.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    std::weak_ptr<char> lifeToken() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

// Weak reference to an object or component that this code does not own. A destroyed target
// reads as empty; it never dangles.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : target_(target) { // NOLINT: implicit from a pointer keeps call sites plain
        if (target) token_ = target->lifeToken();
    }

    T* get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Handle(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<char> token_;
};

} // namespace engine
