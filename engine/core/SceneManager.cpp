/*
 * Turns scene names into built scenes. Builders are stored by name, and asynchronous requests wait
 * as pending entries that poll counts down, one step per call, and then carries out. The caller
 * shares the operation object with its queue entry, so progress and completion show up there
 * without asking the manager. A name that is unknown at request time yields an operation already
 * done and failed, not a null pointer. loadNow skips the queue and has run the builder by the time
 * it returns.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void SceneManager::registerScene(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::hasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

// Sets done_ as well as failed_, so a caller that waits on isDone() alone does not wait for ever.
std::shared_ptr<const AsyncOperation> SceneManager::failedOperation(std::string message) {
    Log::error(message);
    auto operation = std::make_shared<AsyncOperation>();
    operation->done_ = true;
    operation->failed_ = true;
    operation->error_ = std::move(message);
    return operation;
}

std::shared_ptr<const AsyncOperation> SceneManager::loadAsync(std::string_view name, LoadMode mode) {
    if (!hasScene(name)) return failedOperation("scene load: no scene named \"" + std::string(name) + "\"");
    auto operation = std::make_shared<AsyncOperation>();
    pending_.push_back({std::string(name), mode, false, kLoadFrames, kLoadFrames, operation});
    return operation;
}

std::shared_ptr<const AsyncOperation> SceneManager::unloadAsync(std::string_view name) {
    if (!engine_.world().findScene(name)) {
        return failedOperation("scene unload: \"" + std::string(name) + "\" is not open");
    }
    auto operation = std::make_shared<AsyncOperation>();
    pending_.push_back({std::string(name), LoadMode::Additive, true, kUnloadFrames, kUnloadFrames, operation});
    return operation;
}

bool SceneManager::loadNow(std::string_view name, LoadMode mode) {
    if (!hasScene(name)) {
        Log::error("scene load: no scene named \"" + std::string(name) + "\"");
        return false;
    }
    activate(std::string(name), mode);
    return true;
}

void SceneManager::activate(const std::string& name, LoadMode mode) {
    World& world = engine_.world();
    if (mode == LoadMode::Single) {
        // openScenes returns its own vector, so closing scenes does not disturb the loop. Closing
        // only queues the old objects for destruction; they still exist while the new scene is
        // built.
        for (Scene* open : world.openScenes()) world.closeScene(open);
    }
    Scene* scene = world.openScene(name);
    if (mode == LoadMode::Single || !world.activeScene()) world.setActiveScene(scene);
    // Holds back waking until the builder has returned, and sends objects made without a parent to
    // this scene.
    World::BuildScope scope(world, scene);
    builders_.at(name)(engine_);
}

void SceneManager::poll() {
    // Activation may queue further loads; those start counting next frame.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        --it->framesLeft;
        // The last tenth of the progress belongs to activation, as players expect a bar
        // to hold near full while the scene is built.
        it->operation->progress_ = 0.9f * static_cast<float>(it->totalFrames - it->framesLeft) / it->totalFrames;
        // A load of 4 frames shows 0.225, 0.45 and 0.675 after the first three polls; the fourth
        // sets 0.9, activates, then sets 1.
        if (it->framesLeft <= 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) {
        if (p.unload) {
            // An earlier entry in this batch, such as a single load, may have closed the scene
            // already. findScene then gives null, which closeScene ignores, and the operation
            // still ends as done.
            engine_.world().closeScene(engine_.world().findScene(p.name));
        } else {
            activate(p.name, p.mode);
        }
        p.operation->progress_ = 1.0f;
        p.operation->done_ = true;
    }
}

std::string SceneManager::activeSceneName() const {
    const Scene* scene = engine_.world().activeScene();
    return scene ? scene->name() : std::string();
}

int SceneManager::sceneCount() const { return static_cast<int>(engine_.world().openScenes().size()); }

} // namespace engine
