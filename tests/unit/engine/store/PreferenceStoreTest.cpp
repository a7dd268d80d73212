/*
 * Runs PreferenceStore, StoreFile::moveAside and FolderLock against real files in a temporary
 * folder. The tests share one fixture that makes the folder, clears the log and lists what is on
 * disk, so a test can compare both the returned status and the files left behind. Load tests feed
 * in file contents and expect one of the outcomes loaded, no file, moved aside, salvaged or
 * unreadable. Save tests provoke failures with blocked paths, folder permissions, a file size
 * limit and substituted system calls. The last two change state of the whole process and undo it
 * in a destructor, so they must live only around the save() under test.
 */
#include "engine/store/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/store/FolderLock.h"
#include "engine/store/StoreFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A fresh folder per test, so files left behind by the code under test show up.
class StoreFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "deepline-store-XXXXXX").string();
        // mkdtemp replaces the six X characters inside pattern's own buffer, so the real folder
        // name can be taken from pattern only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The log is shared by all tests in the process; a warning left from an earlier test would
        // satisfy logged().
        Log::clear();
    }

    void TearDown() override {
        // Removing an entry needs write permission on its folder, which
        // ReadOnlyFolderKeepsTheOldFile takes away, so the owner's rights come back first. A mode
        // 000 file inside needs no such step.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }

    fs::path prefs() const { return folder / "prefs.json"; }

    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // bytes are there before the store opens the file. An existing file is truncated.
    static void write(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // A file that cannot be opened reads as empty text, so a comparison with non-empty bytes also
    // proves that the file exists.
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Directory iteration has no fixed order, hence the sort. Subfolders are listed by name but
    // not entered.
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Matches this exact level only; a more severe line does not count.
    static bool logged(LogLevel level) {
        const auto lines = Log::recent();
        return std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) { return line.level == level; });
    }

    fs::path folder;
};

// The store's form when it holds nothing: the three kinds are present even when empty. Ordered
// JSON objects compare member by member in sequence, so the order ints, floats, strings is part of
// what the tests check.
const Json kEmptyForm = {{"ints", Json::object()}, {"floats", Json::object()}, {"strings", Json::object()}};

using PreferenceStoreTest = StoreFolder;

TEST_F(PreferenceStoreTest, SaveThenLoadRestoresEveryKind) {
    PreferenceStore saved(prefs());
    saved.setInt("Gold", std::numeric_limits<std::int32_t>::max());
    saved.setInt("Debt", std::numeric_limits<std::int32_t>::min());
    saved.setFloat("Volume", 0.3f);
    saved.setFloat("Third", 1.0f / 3.0f);
    // The name needs care in JSON: a letter outside ASCII, quotes and a newline have to survive
    // escaping and parsing.
    saved.setString("Name", "\u00d6zge \"the fish\"\n");
    saved.setString("Empty", "");
    ASSERT_TRUE(saved.save().ok());

    PreferenceStore loaded(prefs());
    EXPECT_EQ(loaded.load().status, LoadStatus::Loaded);
    EXPECT_EQ(loaded.getInt("Gold"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(loaded.getInt("Debt"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(loaded.getFloat("Volume"), 0.3f);
    // One third has no exact binary form, so equal bit patterns show that the written text carried
    // enough digits to give back the same float.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.getFloat("Third")), std::bit_cast<std::uint32_t>(1.0f / 3.0f));
    EXPECT_EQ(loaded.getString("Name"), "\u00d6zge \"the fish\"\n");
    // An empty string is still a stored key. getString could not tell it from an absent key read
    // with an empty default.
    EXPECT_TRUE(loaded.hasKey("Empty"));
    EXPECT_EQ(loaded.toJson(), saved.toJson());
}

TEST_F(PreferenceStoreTest, FileHoldsTheThreeKindsWithSortedKeys) {
    PreferenceStore store(prefs());
    // Set as b then a, yet expected as a then b, so the order must come from sorting and not from
    // insertion.
    store.setInt("b", 2);
    store.setInt("a", 1);
    store.setFloat("speed", 0.3f);
    ASSERT_TRUE(store.save().ok());

    const std::string text = read(prefs());
    EXPECT_NE(text.find("0.3"), std::string::npos);
    // Widened to double, 0.3f would print as 0.30000001192092896, which contains "0.300". This
    // fails if the float is not written in its short form.
    EXPECT_EQ(text.find("0.300"), std::string::npos) << text;
    const Json file = Json::parse(text);
    // Parsing and dumping again removes whitespace, so the test fixes members and order but not
    // the layout of the file.
    EXPECT_EQ(file.dump(), R"({"ints":{"a":1,"b":2},"floats":{"speed":0.3},"strings":{}})");
    EXPECT_EQ(file, store.toJson());
}

TEST_F(PreferenceStoreTest, LoadsFileSeededByTools) {
    // Hand-made files may be looser than saved ones without counting as damaged: 12.0 is whole and
    // serves as the integer 12, the integer 1 serves as a float, "strings" is absent, and an
    // unknown member is skipped.
    write(prefs(), R"({"ints": {"Gold": 12.0}, "floats": {"Volume": 1}, "toolNote": "ignored"})");
    PreferenceStore store(prefs());
    EXPECT_EQ(store.load().status, LoadStatus::Loaded);
    EXPECT_EQ(store.getInt("Gold"), 12);
    // The default differs from the expected value, so an entry that was dropped would read as -1
    // and show.
    EXPECT_EQ(store.getFloat("Volume", -1.0f), 1.0f);
    EXPECT_FALSE(store.hasKey("toolNote"));
}

TEST_F(PreferenceStoreTest, KeyHoldsOneKindAtATime) {
    PreferenceStore store(prefs());
    store.setInt("Level", 5);
    store.setString("Level", "five");
    // Setting a key under a new kind removes it from the old one. Reading it as the wrong kind
    // gives the caller's default; nothing is converted.
    EXPECT_EQ(store.getInt("Level", -1), -1);
    EXPECT_EQ(store.getString("Level"), "five");

    store.setFloat("Level", 5.5f);
    EXPECT_EQ(store.getString("Level", "none"), "none");
    EXPECT_EQ(store.getFloat("Level"), 5.5f);
    EXPECT_EQ(store.toJson().dump(), R"({"ints":{},"floats":{"Level":5.5},"strings":{}})");
}

TEST_F(PreferenceStoreTest, DeletedAndAbsentKeysReadAsDefaults) {
    PreferenceStore store(prefs());
    store.setInt("Gold", 3);
    store.setFloat("Volume", 0.5f);
    store.setString("Name", "Ada");

    store.deleteKey("Gold");
    // Deleting a key that was never set does nothing and leaves the others in place.
    store.deleteKey("never set");
    EXPECT_FALSE(store.hasKey("Gold"));
    EXPECT_EQ(store.getInt("Gold", 7), 7);
    EXPECT_TRUE(store.hasKey("Volume"));

    store.deleteAll();
    EXPECT_FALSE(store.hasKey("Volume"));
    EXPECT_FALSE(store.hasKey("Name"));
    EXPECT_EQ(store.getString("Name", "Diver"), "Diver");
    EXPECT_EQ(store.toJson(), kEmptyForm);
}

TEST_F(PreferenceStoreTest, MissingFileLoadsEmptyAndCreatesNothing) {
    PreferenceStore store(prefs());
    // load() replaces what is in memory even when there is no file to read, so this value must be
    // gone afterwards.
    store.setInt("stale", 1);
    EXPECT_EQ(store.load().status, LoadStatus::NoFile);
    EXPECT_FALSE(store.hasKey("stale"));
    EXPECT_TRUE(listing().empty());
}

// A file without a usable top-level object: nothing is kept from it and the file itself is moved
// away.
struct CorruptFile {
    const char* name;
    std::string bytes;
    const char* problem; // part of the reported reason
};

// GoogleTest finds this through argument-dependent lookup when it prints the parameter; without it
// a failure would show the struct as raw bytes.
void PrintTo(const CorruptFile& file, std::ostream* out) { *out << file.name; }

// StoreFolder already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class CorruptPreferenceFileTest : public StoreFolder, public ::testing::WithParamInterface<CorruptFile> {};

TEST_P(CorruptPreferenceFileTest, IsMovedAsideWithItsBytesAndTheStoreStartsEmpty) {
    const CorruptFile& corrupt = GetParam();
    write(prefs(), corrupt.bytes);

    PreferenceStore store(prefs());
    // Set before the load so that "starts empty" also covers values held in memory, not just those
    // in the file.
    store.setInt("stale", 1);
    const LoadResult result = store.load();
    ASSERT_EQ(result.status, LoadStatus::MovedAside);
    EXPECT_NE(result.message.find(corrupt.problem), std::string::npos) << result.message;
    // The whole name must match: eight digits of date, six of time, and a number at the end only
    // when the plain name was taken.
    EXPECT_TRUE(std::regex_match(result.movedTo.filename().string(),
                                 std::regex(R"(prefs\.json\.corrupt-\d{8}-\d{6}(-\d+)?)")))
        << result.movedTo;
    EXPECT_EQ(read(result.movedTo), corrupt.bytes);
    EXPECT_FALSE(fs::exists(prefs()));
    EXPECT_EQ(store.toJson(), kEmptyForm);
    EXPECT_TRUE(logged(LogLevel::Warning));

    // Saving afterwards starts a new file and leaves the kept copy alone.
    store.setInt("Gold", 1);
    ASSERT_TRUE(store.save().ok());
    EXPECT_EQ(read(result.movedTo), corrupt.bytes);
    // The names are given in listing()'s sorted order, where "prefs.json" comes before any longer
    // name that begins with it.
    EXPECT_EQ(listing(), (std::vector<std::string>{"prefs.json", result.movedTo.filename().string()}));
}

// An empty file counts as malformed, unlike a missing one, which is NoFile. The byte 0xff can
// never occur in UTF-8, so that file fails in parsing. "[]" parses well and is refused only for
// its type, hence the different message. The names returned by the lambda become part of the test
// names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptPreferenceFileTest,
    ::testing::Values(
        CorruptFile{"Empty", "", "malformed JSON"},
        CorruptFile{"Truncated", R"({"ints": {"Gold": 1)", "malformed JSON"},
        CorruptFile{"BadUtf8", "{\"strings\": {\"Name\": \"\xff\"}}", "malformed JSON"},
        CorruptFile{"TopLevelArray", "[]", "expected object, got array"}),
    [](const ::testing::TestParamInfo<CorruptFile>& info) { return std::string(info.param.name); });

// A file whose top level is an object but where some member cannot be used. kept lists only the
// kinds that still hold something, because the test merges it into the empty form.
struct DamagedFile {
    const char* name;
    std::string bytes;
    Json kept;           // what the store holds after the load
    const char* problem; // part of the reported reason
};

void PrintTo(const DamagedFile& file, std::ostream* out) { *out << file.name; }

class DamagedPreferenceFileTest : public StoreFolder, public ::testing::WithParamInterface<DamagedFile> {};

// One unreadable member costs only itself: the rest is kept, the original bytes are copied
// beside the file, and the file itself stays until the next save replaces it.
TEST_P(DamagedPreferenceFileTest, KeepsEveryReadableMemberAndACopyOfTheBytes) {
    const DamagedFile& damaged = GetParam();
    write(prefs(), damaged.bytes);

    PreferenceStore store(prefs());
    const LoadResult result = store.load();
    ASSERT_EQ(result.status, LoadStatus::Salvaged);
    EXPECT_TRUE(result.damaged());
    EXPECT_NE(result.message.find(damaged.problem), std::string::npos) << result.message;
    EXPECT_TRUE(std::regex_match(result.movedTo.filename().string(),
                                 std::regex(R"(prefs\.json\.corrupt-\d{8}-\d{6}(-\d+)?)")))
        << result.movedTo;
    EXPECT_EQ(read(result.movedTo), damaged.bytes);
    // Unlike MovedAside, movedTo names a copy here, so the same bytes are expected in both places
    // until save() runs.
    EXPECT_EQ(read(prefs()), damaged.bytes) << "not replaced before a save";
    // Starting from the empty form supplies the kinds that kept leaves out and keeps the order
    // ints, floats, strings, although kGoodKept names strings first. The merge is recursive, so
    // {"Volume": 0.5} fills the empty floats object.
    Json expected = kEmptyForm;
    expected.update(damaged.kept, true);
    EXPECT_EQ(store.toJson(), expected);
    EXPECT_TRUE(logged(LogLevel::Warning));

    // Nothing was set since the load. The store counts as changed because its content no longer
    // equals the file's.
    EXPECT_TRUE(store.changed()) << "the readable part is written at the next save";
    ASSERT_TRUE(store.save().ok());
    EXPECT_EQ(Json::parse(read(prefs())), expected);
    EXPECT_EQ(read(result.movedTo), damaged.bytes);
}

// Sound members without the outer braces, to be spliced into a damaged object. kGoodKept is what
// they must load as; the value of PLAYER_DATA is the two-character string "{}", not an object.
const std::string kGoodMembers = R"("strings": {"PLAYER_DATA": "{}"}, "floats": {"Volume": 0.5})";
const Json kGoodKept = {{"strings", {{"PLAYER_DATA", "{}"}}}, {"floats", {{"Volume", 0.5}}}};

// Each case spoils one member and names it by its path in the reason. 2147483648 is one more than
// the largest 32-bit integer, and 1e39 is above the largest float, about 3.4e38. With Gold under
// both ints and strings, the integer stays. A repeated kind is skipped as a whole: in
// RepeatedInsideARepeat the second "ints" is reported once, its inner repeat is not, and Gold
// stays 7.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPreferenceFileTest,
    ::testing::Values(
        DamagedFile{"KindNotObject", R"({"ints": [1], )" + kGoodMembers + "}", kGoodKept, "ints: expected object, got array"},
        DamagedFile{"IntHoldsString", R"({"ints": {"GAME_STARTED__0": "x", "Gold": 3}, )" + kGoodMembers + "}",
                    Json::object({{"ints", {{"Gold", 3}}}, {"strings", {{"PLAYER_DATA", "{}"}}}, {"floats", {{"Volume", 0.5}}}}),
                    "ints.GAME_STARTED__0: expected integer, got string"},
        DamagedFile{"IntHoldsFraction", R"({"ints": {"Gold": 1.5}, )" + kGoodMembers + "}", kGoodKept,
                    "ints.Gold: expected integer, got number"},
        DamagedFile{"IntBeyond32Bits", R"({"ints": {"Gold": 2147483648}, )" + kGoodMembers + "}", kGoodKept,
                    "ints.Gold: 2147483648 is out of range"},
        DamagedFile{"FloatHoldsBool", R"({"floats": {"Volume": true}, "strings": {"PLAYER_DATA": "{}"}})",
                    Json::object({{"strings", {{"PLAYER_DATA", "{}"}}}}), "floats.Volume: expected number, got boolean"},
        DamagedFile{"FloatBeyondSingle", R"({"floats": {"Volume": 1e39}, "strings": {"PLAYER_DATA": "{}"}})",
                    Json::object({{"strings", {{"PLAYER_DATA", "{}"}}}}), "floats.Volume: 1e+39 is out of range"},
        DamagedFile{"StringHoldsNumber", R"({"strings": {"Name": 1, "PLAYER_DATA": "{}"}, "floats": {"Volume": 0.5}})",
                    kGoodKept, "strings.Name: expected string, got number"},
        DamagedFile{"KeyInTwoKinds", R"({"ints": {"Gold": 1}, "strings": {"Gold": "x"}})",
                    Json::object({{"ints", {{"Gold", 1}}}}), "strings.Gold: key is also stored as another kind"},
        // A repeated key would silently replace the first one's value: the first is kept.
        DamagedFile{"RepeatedKind", "{" + kGoodMembers + R"(, "strings": {})" + "}", kGoodKept, "strings: key given again"},
        DamagedFile{"RepeatedEntry", R"({"ints": {"Gold": 7, "Gold": 0}})", Json::object({{"ints", {{"Gold", 7}}}}),
                    "ints.Gold: key given again"},
        DamagedFile{"RepeatedInsideARepeat", R"({"ints": {"Gold": 7}, "ints": {"Gold": 1, "Gold": 2}})",
                    Json::object({{"ints", {{"Gold", 7}}}}), "ints: key given again"}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, EachCorruptFileKeepsItsOwnCopy) {
    PreferenceStore store(prefs());
    write(prefs(), "first");
    const fs::path first = store.load().movedTo;
    write(prefs(), "second");
    // Both loads will usually fall within one second and so get the same time stamp; the second
    // copy then needs another name or it would replace the first.
    const fs::path second = store.load().movedTo;

    ASSERT_NE(first, second);
    EXPECT_EQ(read(first), "first");
    EXPECT_EQ(read(second), "second");
}

// The file may be fine and only out of reach: it is neither moved nor written over.
TEST_F(PreferenceStoreTest, UnreadableFileIsLeftAloneAndNeverWritten) {
    // A folder in place of the file cannot be read as a file by any user, so this case also works
    // for root.
    fs::create_directory(prefs());
    write(prefs() / "inside", "kept");
    // Permission bits do not stop root from reading, so a mode 000 file would load normally there.
    const bool asRoot = ::geteuid() == 0;
    if (!asRoot) {
        write(folder / "locked.json", R"({"ints": {"Gold": 1}})");
        fs::permissions(folder / "locked.json", fs::perms::none);
    }
    for (const fs::path& file : asRoot ? std::vector{prefs()} : std::vector{prefs(), folder / "locked.json"}) {
        SCOPED_TRACE(file);
        PreferenceStore store(file);
        const LoadResult result = store.load();
        ASSERT_EQ(result.status, LoadStatus::Unreadable);
        EXPECT_FALSE(result.damaged());
        EXPECT_NE(result.message.find(file.string()), std::string::npos) << result.message;
        store.setInt("Gold", 2);
        // Renaming a new file over locked.json needs write access only to the folder, which the
        // test has. The refusal must therefore come from the store remembering that its load could
        // not read the file.
        EXPECT_FALSE(store.save().ok());
        EXPECT_TRUE(store.saveFailed());
    }
    EXPECT_EQ(read(prefs() / "inside"), "kept");
    if (asRoot) std::cout << "[ NOTE     ] a mode 000 file binds no root user: only the folder case ran\n";
    std::vector<std::string> expected{"prefs.json"};
    // listing() is sorted and "locked.json" comes before "prefs.json", so it goes in front.
    if (!asRoot) expected.insert(expected.begin(), "locked.json");
    EXPECT_EQ(listing(), expected);
}

TEST_F(PreferenceStoreTest, SaveReplacesTheOldFileAndLeavesNoTemporary) {
    write(prefs(), R"({"ints": {"Gold": 1}})");
    PreferenceStore store(prefs());
    ASSERT_EQ(store.load().status, LoadStatus::Loaded);
    store.setInt("Gold", 2);

    ASSERT_TRUE(store.save().ok());
    // A single name also shows that a sound file leaves no corrupt copy behind.
    EXPECT_EQ(listing(), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(Json::parse(read(prefs())), store.toJson());
}

using PreferenceStoreSaveFailureTest = StoreFolder;

TEST_F(PreferenceStoreSaveFailureTest, MissingOrBlockedFolderFailsCleanly) {
    write(folder / "plain", "a file, not a folder");
    // In one case the parent folder does not exist, in the other it is a plain file. Both stop the
    // save before any file can be created, and the save does not create the missing folder itself.
    for (const fs::path& file : {folder / "missing" / "prefs.json", folder / "plain" / "prefs.json"}) {
        SCOPED_TRACE(file);
        Log::clear();
        PreferenceStore store(file);
        store.setInt("Gold", 1);
        SaveResult result;
        ASSERT_NO_THROW(result = store.save());
        EXPECT_EQ(result.error, SaveError::CreateFailed);
        EXPECT_NE(result.message.find(folder.string()), std::string::npos) << result.message;
        EXPECT_TRUE(store.changed()) << "the change is still to be written";
    }
    EXPECT_EQ(listing(), std::vector<std::string>{"plain"});
    EXPECT_EQ(read(folder / "plain"), "a file, not a folder");
}

TEST_F(PreferenceStoreSaveFailureTest, ReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
    write(prefs(), R"({"ints": {"Gold": 1}})");
    // Read and execute still allow listing and opening what is there; only creating, renaming and
    // removing entries is denied.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

    PreferenceStore store(prefs());
    store.setInt("Gold", 2);
    // prefs.json itself is still writable, so CreateFailed also shows that the save does not write
    // into the old file in place.
    EXPECT_EQ(store.save().error, SaveError::CreateFailed);
    EXPECT_EQ(read(prefs()), R"({"ints": {"Gold": 1}})");
    EXPECT_EQ(listing(), std::vector<std::string>{"prefs.json"});
}

// Caps the size of files this process may write, standing in for a full disk.
class FileSizeLimit {
public:
    // Crossing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // write() fail with EFBIG instead. The initialiser runs before the body, so the signal is
    // ignored before the limit drops.
    explicit FileSizeLimit(rlim_t bytes) : oldSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Only the soft limit is lowered. An unprivileged process may raise that again up to the
        // hard limit, but could not undo a lowered hard limit.
        rlimit capped = old_;
        capped.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &capped);
    }
    // A copy would restore the old limit when it is destroyed, while the first object still counts
    // on the cap.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // Undone in reverse order: the limit goes up before the signal gets its old action back, so
    // the process never has the low limit together with the fatal signal.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int);
};

TEST_F(PreferenceStoreSaveFailureTest, DiskFullKeepsTheOldFileAndLeavesNoTemporary) {
    const std::string old = R"({"ints": {"Gold": 1}})";
    write(prefs(), old);
    PreferenceStore store(prefs());
    store.setString("Log", std::string(64 * 1024, 'x'));

    SaveResult result;
    {
        // The 65536-character string cannot fit in 4096 bytes. The limit holds for every file the
        // process writes, including test output sent to a file, so the block ends before the
        // checks.
        const FileSizeLimit full(4096);
        result = store.save();
    }
    EXPECT_EQ(result.error, SaveError::WriteFailed);
    EXPECT_EQ(read(prefs()), old);
    EXPECT_EQ(listing(), std::vector<std::string>{"prefs.json"});
    EXPECT_FALSE(result.message.empty());
    EXPECT_TRUE(store.changed()) << "the change is still to be written";
}

TEST_F(PreferenceStoreSaveFailureTest, FailedRenameLeavesTargetAndNoTemporary) {
    // A file cannot be renamed onto a folder, so the save gets as far as a finished temporary file
    // and fails at the last step. The store is not loaded first, since an unreadable load would
    // block the save earlier.
    fs::create_directory(prefs());
    write(prefs() / "inside", "kept");
    PreferenceStore store(prefs());

    EXPECT_EQ(store.save().error, SaveError::RenameFailed);
    EXPECT_EQ(read(prefs() / "inside"), "kept");
    EXPECT_EQ(listing(), std::vector<std::string>{"prefs.json"});
}

using StoreFileTest = StoreFolder;

// Replaces the store's system calls for one test: each fault of a disk on demand, and a count
// of descriptors closed twice.
class FaultyIo {
public:
    // The write faults and FileSyncFails strike while the temporary file is being written; the two
    // folder faults strike after the rename, when the new content is already in place.
    enum class Fault { None, WriteTakesNothing, WriteFails, FileSyncFails, FolderSyncFails, FolderCloseFails };

    // saved_ copies the current call table before the body replaces it. The replacements are plain
    // function pointers and cannot carry an object, so the fault and the counter are static and
    // only one FaultyIo may be alive at a time.
    explicit FaultyIo(Fault fault) : saved_(StoreFile::io()) {
        fault_ = fault;
        doubleCloses_ = 0;
        StoreFile::io() = {&FaultyIo::write, &FaultyIo::fsync, &FaultyIo::close};
    }
    FaultyIo(const FaultyIo&) = delete;
    FaultyIo& operator=(const FaultyIo&) = delete;
    ~FaultyIo() { StoreFile::io() = saved_; }

    // close() calls on a descriptor that was no longer open.
    static int doubleCloses() { return doubleCloses_; }

private:
    // Tells the folder's descriptor from the file's, so that a sync or close fault can hit one and
    // spare the other.
    static bool isFolder(int fd) {
        struct stat info {};
        return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    }
    static ssize_t write(int fd, const void* bytes, std::size_t size) {
        // No error and no progress: a loop that merely retries short writes would never end.
        if (fault_ == Fault::WriteTakesNothing) return 0;
        // The comma expression sets errno first and then returns -1, as a failing system call
        // does.
        if (fault_ == Fault::WriteFails) return errno = ENOSPC, -1;
        return ::write(fd, bytes, size);
    }
    static int fsync(int fd) {
        const bool fails = isFolder(fd) ? fault_ == Fault::FolderSyncFails : fault_ == Fault::FileSyncFails;
        if (fails) return errno = EIO, -1;
        return ::fsync(fd);
    }
    static int close(int fd) {
        // F_GETFD fails on a descriptor that is not open, so this has to be asked before the real
        // close. The counter is the only sign of a repeated close; the return value does not tell.
        if (::fcntl(fd, F_GETFD) == -1) ++doubleCloses_;
        // Worked out before the close because fstat needs an open descriptor.
        const bool fails = fault_ == Fault::FolderCloseFails && isFolder(fd);
        ::close(fd); // a descriptor is released even when close() reports an error
        if (fails) return errno = EIO, -1;
        return 0;
    }

    StoreFile::Io saved_;
    static inline Fault fault_ = Fault::None;
    static inline int doubleCloses_ = 0;
};

// A full disk, a device error or a folder that cannot be synced: the save is reported failed,
// no write loops, no descriptor is closed twice, and (before the rename) the old file stays.
TEST_F(PreferenceStoreSaveFailureTest, EveryFaultOfTheDiskIsAFailedSave) {
    using Fault = FaultyIo::Fault;
    // oldFileKept is false for faults after the rename; for those the test makes no claim about
    // the content of prefs.json.
    struct Case {
        Fault fault;
        SaveError error;
        bool oldFileKept;
    };
    const std::string old = R"({"ints": {"Gold": 1}})";
    for (const Case c : {Case{Fault::WriteTakesNothing, SaveError::WriteFailed, true},
                         Case{Fault::WriteFails, SaveError::WriteFailed, true},
                         Case{Fault::FileSyncFails, SaveError::WriteFailed, true},
                         Case{Fault::FolderSyncFails, SaveError::SyncFailed, false},
                         Case{Fault::FolderCloseFails, SaveError::SyncFailed, false}}) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        // Written again on each pass, because the successful save at the end of the previous pass
        // replaced it.
        write(prefs(), old);
        PreferenceStore store(prefs());
        store.setInt("Gold", 2);
        SaveResult result;
        {
            // The block ends before the last save, so that one runs on the real system calls
            // again.
            const FaultyIo io(c.fault);
            result = store.save();
            EXPECT_EQ(FaultyIo::doubleCloses(), 0);
        }
        EXPECT_EQ(result.error, c.error) << result.message;
        EXPECT_FALSE(result.message.empty());
        EXPECT_TRUE(store.changed()) << "the change is still to be written";
        EXPECT_TRUE(store.saveFailed());
        if (c.oldFileKept) {
            EXPECT_EQ(read(prefs()), old);
        }
        EXPECT_EQ(listing(), std::vector<std::string>{"prefs.json"}) << "no temporary file is left";
        ASSERT_TRUE(store.save().ok()) << "the next try, on a sound disk, saves";
        EXPECT_FALSE(store.saveFailed());
    }
}

TEST_F(StoreFileTest, ADataFolderTakesOneGameAtATime) {
    std::string problem;
    auto first = FolderLock::acquire(folder, problem);
    ASSERT_NE(first, nullptr) << problem;
    // The lock is refused even to the process that already holds it.
    EXPECT_EQ(FolderLock::acquire(folder, problem), nullptr);
    EXPECT_NE(problem.find(folder.string()), std::string::npos) << problem;
    EXPECT_NE(problem.find("in use"), std::string::npos) << problem;
    first.reset();
    // The returned lock is a temporary and is released at the end of this statement.
    EXPECT_NE(FolderLock::acquire(folder, problem), nullptr) << "free again once the first game ends";
    EXPECT_EQ(FolderLock::acquire(folder / "missing", problem), nullptr);
    EXPECT_EQ(listing(), std::vector<std::string>{}) << "no lock file is left in the folder";
}


TEST_F(StoreFileTest, MoveAsideNamesByLocalTimeAndNeverReplacesACopy) {
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so these fields mean 5 March 2024, 14:07:09.
    // With tm_isdst at -1, mktime works out summer time itself, and the expected names hold in any
    // time zone.
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 7;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));

    std::vector<std::string> moved;
    // The same moment is passed each time, so the names collide: the first is plain and the
    // numbering starts at 2. Each move frees prefs.json for the next write.
    for (const char* bytes : {"one", "two", "three"}) {
        write(prefs(), bytes);
        std::error_code error;
        const fs::path to = StoreFile::moveAside(prefs(), when, error);
        ASSERT_FALSE(error) << error.message();
        EXPECT_EQ(read(to), bytes);
        moved.push_back(to.filename().string());
    }
    EXPECT_EQ(moved, (std::vector<std::string>{"prefs.json.corrupt-20240305-140709", "prefs.json.corrupt-20240305-140709-2",
                                               "prefs.json.corrupt-20240305-140709-3"}));
    EXPECT_EQ(read(folder / moved[0]), "one");
}

} // namespace
} // namespace engine
