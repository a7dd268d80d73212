/*
 * Keeps two integer settings in the preference store; with no store, reads give 0 and writes are
 * dropped.
 */
#include "game/flow/Global.h"

#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"

namespace game {

namespace {

constexpr const char* kGraphicsKey = "Graphics";
constexpr const char* kGraphicsSetKey = "GraphicsSet";

int Read(const char* key) {
    const engine::PreferenceStore* store = engine::prefs();
    return store ? store->getInt(key) : 0;
}

void Write(const char* key, int value) {
    engine::PreferenceStore* store = engine::prefs();
    // The hasKey test lets a first write through even when the value equals what getInt gives for
    // an absent key, so the key exists afterwards.
    if (!store || (store->hasKey(key) && store->getInt(key) == value)) return;
    store->setInt(key, value);
}

} // namespace

int Global::Graphics() { return Read(kGraphicsKey); }

void Global::SetGraphics(int value) { Write(kGraphicsKey, value); }

int Global::GraphicsSet() { return Read(kGraphicsSetKey); }

void Global::SetGraphicsSet(int value) { Write(kGraphicsSetKey, value); }

} // namespace game
