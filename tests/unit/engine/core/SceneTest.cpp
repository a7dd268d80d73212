/*
 * Runs scene loading, scene unloading and template building against a real Engine. The scene
 * fixture registers small builder functions by name; tests then ask the scene manager for a load
 * or unload and step frames by hand, because a valid asynchronous request is still pending when
 * the call returns. The template fixture registers builders by path and calls them directly, with
 * no frames run. In both, a component that looks for another object while waking shows whether
 * waking waits until the whole tree exists.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Remembers whether a named object existed when it woke.
class LooksOnAwake : public Component {
public:
    explicit LooksOnAwake(std::string target) : target_(std::move(target)) {}
    // The answer is fixed at the moment of waking, so an object created later cannot turn a false
    // into a true.
    void awake() override { sawTarget = object().world().find(target_) != nullptr; }
    bool sawTarget = false;

private:
    // Goes straight to the world's find, so it may be a bare name or a path such as "Coral/Polyp".
    std::string target_;
};

std::vector<std::string> names(const std::vector<Scene*>& scenes) {
    std::vector<std::string> out;
    for (const Scene* scene : scenes) out.push_back(scene->name());
    return out;
}

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        scenes.registerScene("Initial", [](Engine& e) { e.world().create("Boat"); });
        // The component is added before Coral exists. Waking it at once would leave sawTarget
        // false, so the order of these calls is what gives the awake check its meaning.
        scenes.registerScene("Reef", [](Engine& e) {
            Object* reef = e.world().create("Reef");
            reef->addComponent<LooksOnAwake>("Coral");
            e.world().create("Coral", reef);
        });
        scenes.registerScene("Cave", [](Engine& e) { e.world().create("Cave"); });
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(0.02);
    }
    // Frames until the operation is done; the count, or -1 if it never finishes.
    int runUntilDone(const AsyncOperation& operation) {
        // A frame runs before each check, so an operation that was already done still counts as 1.
        // The limit of 100 turns a stuck operation into -1 instead of a hung test.
        for (int n = 1; n <= 100; ++n) {
            frames(1);
            if (operation.isDone()) return n;
        }
        return -1;
    }

    // Must stay above the two references: members are initialised in declaration order, and both
    // are taken from the engine.
    Engine engine;
    World& world = engine.world();
    SceneManager& scenes = engine.scenes();
};

TEST_F(SceneTest, AsyncLoadReportsProgressOverSeveralFramesAndBuildsAtTheEnd) {
    ASSERT_TRUE(scenes.loadNow("Initial", LoadMode::Single));
    const auto operation = scenes.loadAsync("Reef", LoadMode::Single);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(operation->progress(), 0.0f);

    std::vector<float> progress;
    // Before each frame the old state must still hold: no Reef can be found until the operation is
    // done. The size limit ends the loop if that never happens.
    while (!operation->isDone() && progress.size() < 100) {
        EXPECT_EQ(world.find("Reef"), nullptr);
        frames(1);
        progress.push_back(operation->progress());
    }
    // Two samples are also what keeps the unsigned size() - 2 below from wrapping round.
    ASSERT_GE(progress.size(), 2u);
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    // The last sample but one is below 1, so full progress arrives in the same frame as isDone().
    EXPECT_LT(progress[progress.size() - 2], 1.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_FALSE(operation->failed());

    Object* reef = world.find("Reef");
    ASSERT_NE(reef, nullptr);
    EXPECT_EQ(reef->scene()->name(), "Reef");
    EXPECT_TRUE(reef->getComponent<LooksOnAwake>()->sawTarget) << "awake waits until the whole scene is built";
    EXPECT_EQ(scenes.activeSceneName(), "Reef");
}

TEST_F(SceneTest, SingleLoadReplacesEveryOpenSceneButKeepsPersistentObjects) {
    scenes.loadNow("Initial", LoadMode::Single);
    Object* player = world.create("Player");
    world.create("Gear", player);
    // Only Hud, the child, is marked here, yet Canvas above it has to survive the Single load as
    // well.
    world.markPersistent(world.create("Hud", world.create("Canvas")));
    ASSERT_GT(runUntilDone(*scenes.loadAsync("Cave", LoadMode::Additive)), 0);
    world.markPersistent(player);
    // Handles test false once their object is gone. Raw pointers to Boat and Cave would dangle
    // after the Single load, while player may stay a raw pointer because it is persistent.
    const Handle<Object> boat = world.find("Boat");
    const Handle<Object> cave = world.find("Cave");
    ASSERT_TRUE(boat && cave);

    ASSERT_GT(runUntilDone(*scenes.loadAsync("Reef", LoadMode::Single)), 0);
    EXPECT_FALSE(boat);
    EXPECT_FALSE(cave);
    EXPECT_NE(world.find("Player/Gear"), nullptr);
    EXPECT_NE(world.find("Canvas/Hud"), nullptr) << "marking a child keeps its whole tree";
    EXPECT_EQ(player->scene(), &world.persistentScene());
    // The persistent scene still holds Player and Canvas, but it is neither listed among the open
    // scenes nor counted.
    EXPECT_THAT(names(world.openScenes()), ElementsAre("Reef"));
    EXPECT_EQ(scenes.sceneCount(), 1);
    EXPECT_EQ(scenes.activeSceneName(), "Reef");
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
    scenes.loadNow("Initial", LoadMode::Single);
    // More than 1 rules out both the -1 of a load that never finishes and a load completed in a
    // single frame.
    ASSERT_GT(runUntilDone(*scenes.loadAsync("Reef", LoadMode::Additive)), 1);
    EXPECT_EQ(scenes.activeSceneName(), "Initial");
    EXPECT_EQ(scenes.sceneCount(), 2);
    EXPECT_EQ(world.find("Reef")->scene()->name(), "Reef");
    EXPECT_NE(world.find("Boat"), nullptr);
    // An object created without a parent goes into the active scene, which is still Initial
    // although Reef was loaded last.
    EXPECT_EQ(world.create("Net")->scene()->name(), "Initial");
}

TEST_F(SceneTest, UnloadClosesOneSceneAndItsObjects) {
    scenes.loadNow("Initial", LoadMode::Single);
    scenes.loadNow("Reef", LoadMode::Additive);
    scenes.loadNow("Cave", LoadMode::Additive);
    const Handle<Object> reef = world.find("Reef");
    const Handle<Object> coral = world.find("Coral");

    const auto unload = scenes.unloadAsync("Reef");
    EXPECT_FALSE(unload->isDone());
    ASSERT_GT(runUntilDone(*unload), 0);
    EXPECT_FALSE(unload->failed());
    EXPECT_FALSE(reef);
    EXPECT_FALSE(coral);
    // The scenes left open keep the order in which they were loaded.
    EXPECT_THAT(names(world.openScenes()), ElementsAre("Initial", "Cave"));

    // Initial is the active scene here, so closing it forces another one to become active.
    ASSERT_GT(runUntilDone(*scenes.unloadAsync("Initial")), 0);
    EXPECT_EQ(scenes.activeSceneName(), "Cave") << "the active scene passes to one still open";
    EXPECT_EQ(scenes.sceneCount(), 1);
    EXPECT_EQ(world.find("Boat"), nullptr);
}

TEST_F(SceneTest, UnknownSceneFailsAtOnceWithAnError) {
    scenes.loadNow("Initial", LoadMode::Single);
    Log::clear();
    // No frame is run before the checks: an unknown name gives an operation that is already done
    // and failed, and carries its own error text.
    const auto load = scenes.loadAsync("Atlantis", LoadMode::Single);
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_THAT(load->error(), HasSubstr("Atlantis"));
    ASSERT_FALSE(Log::recent().empty());
    EXPECT_EQ(Log::recent().back().level, LogLevel::Error);
    EXPECT_THAT(Log::recent().back().text, HasSubstr("Atlantis"));

    EXPECT_FALSE(scenes.loadNow("Atlantis", LoadMode::Additive));
    const auto unload = scenes.unloadAsync("Reef"); // not open
    EXPECT_TRUE(unload->isDone());
    EXPECT_TRUE(unload->failed());

    // Gives a Single load queued by mistake time to replace Initial; Boat must still be there
    // afterwards.
    frames(5);
    EXPECT_EQ(scenes.activeSceneName(), "Initial");
    EXPECT_NE(world.find("Boat"), nullptr);
}

class TemplateTest : public ::testing::Test {
protected:
    // Coral 03 is added before Coral 01, and env/coralsDead begins with the same letters as
    // env/corals, so the listing test can tell sorted from insertion order and a folder from a
    // bare text prefix. The coral builder adds its component before Polyp exists, as the Reef
    // scene does.
    TemplateTest() {
        auto coral = [](World& w, Object* parent) {
            Object* root = w.create("Coral", parent);
            root->addComponent<LooksOnAwake>("Coral/Polyp");
            w.create("Polyp", root);
            return root;
        };
        templates.add("env/corals/Coral 03 Small Prefab", coral);
        templates.add("env/corals/Coral 01", coral);
        templates.add("env/coralsDead/Coral 02", coral);
        templates.add("env/rocks/Rock", [](World& w, Object* parent) { return w.create("Rock", parent); });
    }

    Engine engine;
    World& world = engine.world();
    Templates& templates = engine.templates();
};

TEST_F(TemplateTest, InstantiateBuildsAFreshTreeThatWakesWhenComplete) {
    Object* reef = world.create("Reef");
    Object* first = templates.instantiate("env/corals/Coral 03 Small Prefab", reef);
    Object* second = templates.instantiate("env/corals/Coral 03 Small Prefab");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->parent(), reef);
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_NE(first->findChild("Polyp"), second->findChild("Polyp"));
    // Checked on the first tree because no other Polyp existed when it was built. The second could
    // have found the first one's Polyp even if it woke too early.
    EXPECT_TRUE(first->getComponent<LooksOnAwake>()->sawTarget);
}

TEST_F(TemplateTest, UnknownPathGivesNothingAndLogsAnError) {
    Log::clear();
    EXPECT_EQ(templates.instantiate("env/corals/Coral 99"), nullptr);
    ASSERT_FALSE(Log::recent().empty());
    EXPECT_EQ(Log::recent().back().level, LogLevel::Error);
    // This fixture starts with an empty world, so a single leftover object would show.
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(TemplateTest, PathsUnderAFolderAreSortedAndExcludeLookalikeFolders) {
    EXPECT_THAT(templates.pathsUnder("env/corals"), ElementsAre("env/corals/Coral 01", "env/corals/Coral 03 Small Prefab"));
    // A trailing slash makes no difference to the result.
    EXPECT_EQ(templates.pathsUnder("env/corals/"), templates.pathsUnder("env/corals"));
    EXPECT_THAT(templates.pathsUnder("env"), ElementsAre("env/corals/Coral 01", "env/corals/Coral 03 Small Prefab",
                                                         "env/coralsDead/Coral 02", "env/rocks/Rock"));
    EXPECT_TRUE(templates.pathsUnder("env/fish").empty());
}

} // namespace
