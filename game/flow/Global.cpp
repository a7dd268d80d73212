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
    engine::PreferenceStore* store = engine::prefs();
    if (!store) return;
    store->setInt(kGraphicsKey, value);
    store->save();
}

} // namespace game
