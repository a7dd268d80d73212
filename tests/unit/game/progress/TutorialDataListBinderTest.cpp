/*
 * Checks how the bytes of a task list in .NET's binary serialization format become tasks, and
 * which shapes are refused. The tests start from one golden file and swap a single run of bytes,
 * so each variant differs from a good file in a known place. A good file gives its tasks and notes
 * which strings were null; a bad one gives an error with a kind, a message and an offset, and no
 * tasks.
 */
#include "game/progress/TutorialDataListBinder.h"
#include "unit/engine/store/NrbfBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game {
namespace {

using namespace nrbf_bytes;
using engine::nrbf::ErrorKind;

// The golden file with one piece swapped for another; the piece must be there once.
Bytes Swap(const Bytes& from, const Bytes& to) {
    Bytes bytes = GoldenTwoTasks();
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    EXPECT_NE(at, bytes.end());
    // Searching again from one byte past the match shows that the piece is unique, so the swap
    // cannot change a different place than the test means.
    EXPECT_EQ(std::search(at + 1, bytes.end(), from.begin(), from.end()), bytes.end());
    // Kept as an offset because erase invalidates the iterator, and the two pieces may differ in
    // length.
    const auto offset = at - bytes.begin();
    bytes.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
    bytes.insert(bytes.begin() + offset, to.begin(), to.end());
    return bytes;
}

TEST(TutorialDataListBinder, TheGoldenFileBindsToItsTwoTasks) {
    const TutorialDataListRead read = ReadTutorialDataList(GoldenTwoTasks());
    ASSERT_TRUE(read.ok()) << read.error.describe();
    EXPECT_EQ(read.list.TutorialTask, (std::vector<TutorialData>{{"Shoot 4 fish", 4, 20, "", "Fishes"}, {"Shoot a carp", 0, 15, "Carp", "Fishes"}}));
    // A null string is bound as an empty one, so the flags, one value for each task, keep the
    // difference. Here the fourth field of the first task was null and the second task had no null
    // strings.
    EXPECT_EQ(read.nullStrings, (std::vector<std::uint8_t>{TutorialDataListRead::NullEquipmentType, 0}));
}

TEST(TutorialDataListBinder, ListMembersInAnyOrderAndUnknownMembersIgnored) {
    // The list record rewritten: _version, an extra object member, _size, _items.
    const Bytes golden = GoldenTwoTasks();
    // Has to repeat the golden record byte for byte, or Swap does not find it.
    const Bytes oldList = B({0x04}) + I32(3) + Text(kList) + I32(3) + Text("_items") + Text("_size") + Text("_version") +
                          B({0x04, 0x00, 0x00}) + Text("TutorialData[]") + I32(2) + B({0x08, 0x08}) + B({0x09}) + I32(4) + I32(2) + I32(2);
    // The values follow the new order of the names: _version is 7, the extra member is skipped,
    // and _size is 1 where the golden file has 2. The array itself is left alone and still holds
    // the second task.
    const Bytes newList = B({0x04}) + I32(3) + Text(kList) + I32(4) + Text("_version") + Text("_syncRoot") + Text("_size") + Text("_items") +
                          B({0x00, 0x02, 0x00, 0x04}) + B({0x08, 0x08}) + Text("TutorialData[]") + I32(2) + I32(7) + B({0x0A}) + I32(1) +
                          B({0x09}) + I32(4);
    const TutorialDataListRead read = ReadTutorialDataList(Swap(oldList, newList));
    ASSERT_TRUE(read.ok()) << read.error.describe();
    ASSERT_EQ(read.list.TutorialTask.size(), 1u) << "only the first _size entries are tasks";
    EXPECT_EQ(read.list.TutorialTask[0].name, "Shoot 4 fish");
}

TEST(TutorialDataListBinder, ShapesThatAreNotATaskListAreErrors) {
    struct Case {
        const char* what;
        Bytes bytes;
        // A part of the expected message, enough to tell which check refused the file.
        std::string message;
    };
    // The golden list's values for _items, _size and _version, in that order. Two cases change
    // only the middle number; the array has 4 places, so a size of 5 is too large although just 2
    // are in use.
    const Bytes sizes = B({0x09}) + I32(4) + I32(2) + I32(2);
    const std::vector<Case> cases{
        {"another root class", Swap(Text("TutorialDataList"), Text("TutorialDataLizt")), "not a TutorialDataList"},
        {"a list of something else", Swap(B({0x04}) + I32(3) + Text(kList), B({0x04}) + I32(3) + Text("System.Collections.Generic.List`1[[Other, A]]")),
         "not a list of TutorialData"},
        {"_size past the array", Swap(sizes, B({0x09}) + I32(4) + I32(5) + I32(2)), "_size 5 is outside the 4 items"},
        {"negative _size", Swap(sizes, B({0x09}) + I32(4) + I32(-1) + I32(2)), "_size -1"},
        {"cnt of the wrong type", Swap(B({0x08, 0x08}) + I32(2) + B({0x06}) + I32(7), B({0x0F, 0x08}) + I32(2) + B({0x06}) + I32(7)),
         "cnt is not an Int32"},
        {"a null task", Swap(B({0x09}) + I32(6) + B({0x0D, 0x02}), B({0x0A}) + B({0x0D, 0x02})), "task 1 is null"},
        {"a name that is no string", Swap(B({0x06}) + I32(9) + Text("Shoot a carp"), B({0x09}) + I32(5)), "name is not a string"},
    };
    for (const Case& c : cases) {
        const TutorialDataListRead read = ReadTutorialDataList(c.bytes);
        EXPECT_EQ(read.error.kind, ErrorKind::WrongShape) << c.what << ": " << read.error.describe();
        EXPECT_NE(read.error.message.find(c.message), std::string::npos) << c.what << ": " << read.error.describe();
        // An offset above zero shows that the error points into the file.
        EXPECT_GT(read.error.offset, 0u) << c.what;
        // Tasks read before the error are dropped as well: when task 1 is null, the good task 0
        // must not be returned.
        EXPECT_TRUE(read.list.TutorialTask.empty()) << c.what;
    }
}

} // namespace
} // namespace game
