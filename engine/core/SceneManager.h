#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Scene;

// Progress of an asynchronous scene load or unload, polled once a frame.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::string error_;
};

enum class LoadMode { Single, Additive };

// Scenes are named builder functions. A load spreads its progress over several frames and
// builds the scene when it activates; a single load first closes every open scene.
class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;
    static constexpr int kLoadFrames = 4;
    static constexpr int kUnloadFrames = 2;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void registerScene(std::string name, Builder builder);
    bool hasScene(std::string_view name) const;

    std::shared_ptr<const AsyncOperation> loadAsync(std::string_view name, LoadMode mode);
    std::shared_ptr<const AsyncOperation> unloadAsync(std::string_view name);
    // Builds the scene at once (the first scene of a run).
    bool loadNow(std::string_view name, LoadMode mode);

    std::string activeSceneName() const;
    // Open scenes, persistent one excluded.
    int sceneCount() const;
    // Called once a frame by the engine loop.
    void poll();

private:
    struct Pending {
        std::string name;
        LoadMode mode;
        bool unload;
        int framesLeft;
        int totalFrames;
        std::shared_ptr<AsyncOperation> operation;
    };

    std::shared_ptr<const AsyncOperation> failedOperation(std::string message);
    void activate(const std::string& name, LoadMode mode);

    Engine& engine_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<Pending> pending_;
};

} // namespace engine
