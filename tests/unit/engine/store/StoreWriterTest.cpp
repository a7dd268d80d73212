/*
 * Checks when a StoreWriter puts a PreferenceStore on disk, using a live engine and files in a
 * throwaway folder. The fixture ties engine, store and writer together; a test changes the store,
 * runs a frame or triggers a pause, focus loss, flush or end, then looks at the file itself rather
 * than at memory. Write failures are produced by a folder standing in the way, and sudden death by
 * killing a forked child. Frames are 0.02 s long, so expected times are good to a frame or two.
 */
#include "engine/store/StoreWriter.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr double kDt = 0.02;

// Removed last, after the writer has made its final write into it.
struct TempFolder {
    fs::path path;
    TempFolder() {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable string and not a
        // literal.
        std::string pattern = (fs::temp_directory_path() / "deepline-writer-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // The error_code overload does not throw; an exception leaving a destructor would end the
        // whole test program.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

class StoreWriterTest : public ::testing::Test {
protected:
    // The log is reached through static calls and outlives a fixture, so lines of an earlier test
    // would otherwise be counted by LogLines.
    StoreWriterTest() { Log::clear(); }

    fs::path file() const { return folder.path / "prefs.json"; }
    std::string onDisk() const {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A second store loads the file, so the answer cannot come from the memory of the store under
    // test. The fallback -1 means the key is not on disk; no test sets Gold to it.
    std::int32_t goldOnDisk() const {
        PreferenceStore disk(file());
        disk.load();
        return disk.getInt("Gold", -1);
    }
    // A temporary file cannot be made where a folder of its name stands: every write fails
    // before it touches the store's file, as on a full or read-only disk.
    void BlockWrites() const { fs::create_directory(file().string() + ".tmp"); }
    // fs::remove takes away a folder only when it is empty, so nothing may be put inside the
    // blocking one.
    void UnblockWrites() const { fs::remove(file().string() + ".tmp"); }
    static int LogLines(LogLevel level) {
        const auto lines = Log::recent();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) { return line.level == level; }));
    }

    // The order of these members matters. store calls file(), which needs folder.path, and the
    // writer refers to engine and store, so it has to be destroyed before them.
    TempFolder folder;
    PreferenceStore store{file()};
    Engine engine;
    // Optional, so that a test can end the writer with reset() and start another with emplace() on
    // the same engine and store.
    std::optional<StoreWriter> writer{std::in_place, engine, store};
};

TEST_F(StoreWriterTest, AFrameWritesWhatChangedOnceAndAFrameWithoutChangeWritesNothing) {
    store.setInt("Gold", 5);
    store.setString("Name", "Ayla");
    engine.runFrame(kDt);
    ASSERT_EQ(writer->writes(), 1u);

    struct Case {
        const char* what;
        std::function<void(PreferenceStore&)> change;
        std::uint64_t writes;
    };
    // The cases build on each other: Gold is still 5 from the setup when it is set again, and the
    // Volume deleted at the end was set by the case with three keys.
    const Case cases[] = {
        {"nothing", [](PreferenceStore&) {}, 0},
        {"a key set to what it holds", [](PreferenceStore& s) { s.setInt("Gold", 5); }, 0},
        {"a missing key deleted", [](PreferenceStore& s) { s.deleteKey("Gems"); }, 0},
        {"three keys of three kinds", [](PreferenceStore& s) {
             s.setInt("Gold", 6);
             s.setFloat("Volume", 0.5f);
             s.setString("Name", "Deniz");
         }, 1},
        {"one key a hundred times", [](PreferenceStore& s) {
             for (int i = 0; i < 100; ++i) s.setInt("PLAYER_SHOOT", i);
         }, 1},
        {"a key deleted", [](PreferenceStore& s) { s.deleteKey("Volume"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter runs on from the setup's write, so each case looks at the difference.
        const std::uint64_t before = writer->writes();
        c.change(store);
        engine.runFrame(kDt);
        EXPECT_EQ(writer->writes() - before, c.writes);
        // Compared after cases without a write too, so a change that was wrongly skipped shows up
        // as a file that differs from the store.
        EXPECT_EQ(nlohmann::ordered_json::parse(onDisk()), store.toJson());
    }
}

TEST_F(StoreWriterTest, PauseFocusLossAndTheEndOfTheRunWriteAtOnce) {
    struct Case {
        const char* what;
        std::function<void()> trigger;
    };
    const Case cases[] = {
        {"the application goes to the background", [this] { engine.setApplicationPaused(true); }},
        {"the application loses focus", [this] { engine.setApplicationFocused(false); }},
        {"the game asks", [this] { writer->flush(); }},
        {"the run ends", [this] { writer.reset(); }},
    };
    int gold = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the pause or focus loss of the case before, so the next trigger is a real change
        // of state. It comes before the new value is set, so nothing these two calls set off can
        // already carry that value to disk.
        engine.setApplicationPaused(false);
        engine.setApplicationFocused(true);
        if (!writer) writer.emplace(engine, store);
        // A new number for each case, 11 to 14, so a file left by the case before cannot pass.
        store.setInt("Gold", ++gold);
        c.trigger();
        EXPECT_EQ(goldOnDisk(), gold) << "written without another frame";
    }
    // A fresh writer counts from 0 and finds the store already on disk, so neither pause, focus
    // loss nor frame has anything to write.
    writer.emplace(engine, store);
    engine.setApplicationPaused(true);
    engine.setApplicationFocused(false);
    engine.runFrame(kDt);
    EXPECT_EQ(writer->writes(), 0u) << "nothing changed since";
}

// The last write of a run that is about to end: what the game changes after it, on its way
// out, reaches the file by no road, not a frame, a pause, a focus loss, a flush or the end.
TEST_F(StoreWriterTest, AfterTheLastWriteNothingReachesTheFile) {
    store.setInt("Gold", 500);
    engine.runFrame(kDt);
    ASSERT_EQ(goldOnDisk(), 500);
    store.deleteAll();
    ASSERT_TRUE(writer->writeLast());
    EXPECT_EQ(nlohmann::json::parse(onDisk()), nlohmann::json::parse(R"({"ints":{},"floats":{},"strings":{}})"));
    EXPECT_TRUE(writer->stopped());
    // The same 500 that was on disk before deleteAll: if any of the calls below still wrote,
    // goldOnDisk() would give 500 instead of the fallback -1.
    store.setInt("Gold", 500);
    engine.runFrame(kDt);
    engine.setApplicationPaused(true);
    engine.setApplicationFocused(false);
    writer->flush();
    EXPECT_FALSE(writer->writeLast()) << "stopped already";
    writer.reset();
    EXPECT_EQ(goldOnDisk(), -1);
    EXPECT_EQ(LogLines(LogLevel::Error), 0) << "the unwritten change was meant";
}

TEST_F(StoreWriterTest, ALastWriteThatFailsSaysSoAndLeavesTheOldFile) {
    store.setInt("Gold", 500);
    engine.runFrame(kDt);
    BlockWrites();
    store.deleteAll();
    EXPECT_FALSE(writer->writeLast());
    // The way is free again before the writer ends, so the old 500 survives because no second
    // attempt is made, not because writing is still impossible.
    UnblockWrites();
    writer.reset();
    EXPECT_EQ(goldOnDisk(), 500);
}

TEST_F(StoreWriterTest, AFailedWriteKeepsTheOldFileAndIsTriedAgainOnceASecondUntilItWorks) {
    store.setInt("Gold", 1);
    engine.runFrame(kDt);
    const std::string old = onDisk();
    BlockWrites();
    store.setInt("Gold", 2);

    // Times of the attempts. With one at the start and one about every second after it, 3.5 s hold
    // four: near 0, 1, 2 and 3.
    std::vector<double> tries;
    for (double t = 0; t < 3.5; t += kDt) {
        const std::uint64_t before = writer->attempts();
        engine.runFrame(kDt);
        // A pause in between does not jump the queue.
        engine.setApplicationPaused(true);
        engine.setApplicationPaused(false);
        if (writer->attempts() != before) tries.push_back(engine.clock().unscaledTime());
    }
    ASSERT_EQ(tries.size(), 4u);
    for (std::size_t i = 1; i < tries.size(); ++i) {
        EXPECT_GE(tries[i] - tries[i - 1], StoreWriter::kRetrySeconds - 1e-9);
        // A retry has to wait for a frame, so the gap may be up to one frame longer than
        // kRetrySeconds; 1e-9 absorbs rounding.
        EXPECT_LE(tries[i] - tries[i - 1], StoreWriter::kRetrySeconds + kDt + 1e-9);
    }
    EXPECT_EQ(onDisk(), old);
    EXPECT_TRUE(writer->failing());
    EXPECT_NEAR(writer->failingSeconds(), 3.5, 2 * kDt);
    EXPECT_EQ(LogLines(LogLevel::Error), 1) << "one line for the whole run of failures";

    UnblockWrites();
    // The limit of 2 s keeps the loop from running forever if the writer never recovers.
    double waited = 0;
    while (writer->failing() && waited < 2) {
        engine.runFrame(kDt);
        waited += kDt;
    }
    EXPECT_LE(waited, StoreWriter::kRetrySeconds + kDt);
    EXPECT_FALSE(writer->failing());
    EXPECT_EQ(writer->failingSeconds(), 0);
    EXPECT_EQ(goldOnDisk(), 2);
    EXPECT_EQ(LogLines(LogLevel::Warning), 1) << "one line when it works again";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1) << "no temporary left";
}

TEST_F(StoreWriterTest, AKilledGameLeavesAWholeFileMissingAtMostItsLastFrame) {
    // Large enough that some kills land inside a write.
    store.setString("Padding", std::string(256 * 1024, 'x'));
    for (const int killAfter : {1, 3, 8, 20, 45}) {
        SCOPED_TRACE(killAfter);
        // The child sends each frame's number through this pipe once runFrame has returned, which
        // tells the parent what must be on disk.
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            // Runs until killed. It must not return into the test, where its copy of the fixture
            // would delete the folder the parent still uses; hence _exit as well. Each child
            // starts from the parent's unchanged store, so frames count from 1 again.
            for (std::int32_t frame = 1;; ++frame) {
                store.setInt("Frame", frame);
                engine.runFrame(kDt);
                if (::write(done[1], &frame, sizeof frame) != sizeof frame) ::_exit(1);
            }
        }
        ::close(done[1]);
        // Waits for killAfter reports, then sleeps a varying part of a millisecond (97 µs after 1
        // frame, 940 µs after 20), so the kills land at different points of a frame.
        std::int32_t finished = 0;
        for (std::int32_t frame; finished < killAfter && ::read(done[0], &frame, sizeof frame) == sizeof frame;) finished = frame;
        ::usleep(static_cast<useconds_t>(killAfter * 97 % 1000));
        ::kill(child, SIGKILL);
        // Collects reports sent before the kill took effect. read() returns 0 at the end only
        // because the parent has closed its own writing end.
        for (std::int32_t frame; ::read(done[0], &frame, sizeof frame) == sizeof frame;) finished = frame;
        ::close(done[0]);
        ::waitpid(child, nullptr, 0);

        PreferenceStore disk(file());
        ASSERT_EQ(disk.load().status, LoadStatus::Loaded) << "a whole file, never a broken one";
        EXPECT_GE(disk.getInt("Frame"), finished) << "every frame that ended is on disk";
        // The child may die after writing a frame but before reporting it, so the file can be one
        // frame ahead.
        EXPECT_LE(disk.getInt("Frame"), finished + 1);
        EXPECT_EQ(disk.getString("Padding").size(), 256u * 1024);
    }
}

} // namespace
} // namespace engine
