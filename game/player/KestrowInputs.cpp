#include "game/player/KestrowInputs.h"

#include "engine/core/Engine.h"

namespace game::Kestrow {

namespace {
std::uint64_t CurrentFrame() { return engine::Engine::current().clock().frameCount(); }
} // namespace

void KestrowInputs::FireInput(bool value) {
    fire = value;
    fireFrame_ = CurrentFrame();
}

// The request lives through the rest of its frame and the next, whatever order the
// components run in, so the speargun sees it once wherever the press came from.
void KestrowInputs::lateUpdate() {
    if (fire && CurrentFrame() > fireFrame_) fire = false;
}

void KestrowInputs::SetCursorState(bool locked) { engine::Engine::current().input().setPointerLocked(locked); }

} // namespace game::Kestrow
