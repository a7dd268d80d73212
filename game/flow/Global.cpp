#include "game/flow/Global.h"

#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"

namespace game {

namespace {
constexpr const char* kGraphicsKey = "Graphics";
}

int Global::Graphics() {
    const engine::PreferenceStore* store = engine::prefs();
    return store ? store->getInt(kGraphicsKey) : 0;
}

void Global::SetGraphics(int value) {
    if (engine::PreferenceStore* store = engine::prefs()) store->setInt(kGraphicsKey, value);
}

} // namespace game
