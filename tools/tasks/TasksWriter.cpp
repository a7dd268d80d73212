#include "tools/tasks/TasksWriter.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace tools {

namespace {

constexpr std::string_view kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kListClass =
    "System.Collections.Generic.List`1[[TutorialData, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";

enum Record : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
};
enum Type : std::uint8_t { Primitive = 0, String = 1, SystemClass = 3, Class = 4 };
constexpr std::uint8_t kInt32 = 8;

constexpr std::int32_t kRootId = 1, kLibraryId = 2, kListId = 3, kArrayId = 4, kFirstTaskId = 5;

class Writer {
public:
    explicit Writer(const PackedTaskList& tasks) : tasks_(tasks), nextId_(kFirstTaskId + static_cast<std::int32_t>(tasks.size())) {}

    std::vector<std::uint8_t> run() {
        header();
        byte(BinaryLibrary), int32(kLibraryId), text(kLibrary);
        rootClass();
        listClass();
        itemsArray();
        for (std::size_t i = 0; i < tasks_.size(); ++i) task(i);
        byte(MessageEnd);
        return std::move(out_);
    }

private:
    void byte(std::uint8_t value) { out_.push_back(value); }
    void int32(std::int32_t value) {
        const auto raw = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(raw >> (8 * i)));
    }
    // A length-prefixed string: the length in 7-bit groups, low first.
    void text(std::string_view value) {
        auto length = static_cast<std::uint32_t>(value.size());
        do {
            const auto part = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            byte(length ? part | 0x80 : part);
        } while (length);
        out_.insert(out_.end(), value.begin(), value.end());
    }

    void header() {
        byte(SerializedStreamHeader);
        int32(kRootId), int32(-1), int32(1), int32(0);
    }

    void rootClass() {
        byte(ClassWithMembersAndTypes);
        int32(kRootId), text("TutorialDataList"), int32(1), text("TutorialTask");
        byte(SystemClass), text(kListClass);
        int32(kLibraryId);
        byte(MemberReference), int32(kListId);
    }

    void listClass() {
        byte(SystemClassWithMembersAndTypes);
        int32(kListId), text(kListClass), int32(3), text("_items"), text("_size"), text("_version");
        byte(Class), byte(Primitive), byte(Primitive);
        text("TutorialData[]"), int32(kLibraryId), byte(kInt32), byte(kInt32);
        byte(MemberReference), int32(kArrayId);
        const auto count = static_cast<std::int32_t>(tasks_.size());
        int32(count), int32(count); // every Add bumps the version
    }

    void itemsArray() {
        const std::int32_t capacity = GrownCapacity(tasks_.size());
        byte(BinaryArray);
        int32(kArrayId), byte(0), int32(1), int32(capacity); // single, rank 1
        byte(Class), text("TutorialData"), int32(kLibraryId);
        for (std::size_t i = 0; i < tasks_.size(); ++i) byte(MemberReference), int32(kFirstTaskId + static_cast<std::int32_t>(i));
        const auto tail = static_cast<std::uint32_t>(capacity) - static_cast<std::uint32_t>(tasks_.size());
        if (tail == 1) byte(ObjectNull);
        else if (tail > 1 && tail < 256) byte(ObjectNullMultiple256), byte(static_cast<std::uint8_t>(tail));
        else if (tail >= 256) byte(ObjectNullMultiple), int32(static_cast<std::int32_t>(tail));
    }

    void task(std::size_t index) {
        const PackedTask& task = tasks_[index];
        const std::int32_t id = kFirstTaskId + static_cast<std::int32_t>(index);
        if (index == 0) {
            byte(ClassWithMembersAndTypes);
            int32(id), text("TutorialData"), int32(5);
            for (const char* member : {"name", "cnt", "rewarded", "equipmentType", "equipmentCategory"}) text(member);
            byte(String), byte(Primitive), byte(Primitive), byte(String), byte(String);
            byte(kInt32), byte(kInt32);
            int32(kLibraryId);
        } else {
            byte(ClassWithId), int32(id), int32(kFirstTaskId);
        }
        stringValue(task.name);
        int32(task.cnt), int32(task.rewarded);
        stringValue(task.equipmentType);
        stringValue(task.equipmentCategory);
    }

    // The first time a text appears it is a string record; afterwards a reference to it.
    void stringValue(const std::optional<std::string>& value) {
        if (!value) return byte(ObjectNull);
        const auto [it, added] = strings_.emplace(*value, nextId_);
        if (!added) return byte(MemberReference), int32(it->second);
        byte(BinaryObjectString), int32(nextId_++), text(*value);
    }

    const PackedTaskList& tasks_;
    std::int32_t nextId_;
    std::unordered_map<std::string, std::int32_t> strings_;
    std::vector<std::uint8_t> out_;
};

} // namespace

std::int32_t GrownCapacity(std::size_t count) {
    if (count == 0) return 0;
    std::size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return static_cast<std::int32_t>(capacity);
}

std::vector<std::uint8_t> WriteTasks(const PackedTaskList& tasks) {
    return Writer(tasks).run();
}

} // namespace tools
