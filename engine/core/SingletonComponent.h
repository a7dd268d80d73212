#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

// A component of which the game keeps one: the first to wake registers itself (and
// survives scene changes when asked); a later copy destroys its own object.
template <typename T>
class SingletonComponent : public Component {
public:
    static T* Instance() { return instance_.get(); }

protected:
    // Call from awake. Returns false when another instance exists.
    bool claimInstance(bool persistent) {
        T* self = static_cast<T*>(this);
        if (instance_ && instance_.get() != self) {
            engine().world().destroy(&object());
            return false;
        }
        instance_ = Handle<T>(self);
        if (persistent) engine().world().markPersistent(&object());
        return true;
    }

private:
    static inline Handle<T> instance_;
};

} // namespace engine
