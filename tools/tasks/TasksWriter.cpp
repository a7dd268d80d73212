/*
 * Serializes a task list into the .NET binary format in one forward pass over a growing byte
 * buffer. Writer gives every object a numeric id, and records point to each other by id, often
 * before the target has been written. That works only because the ids of the list, the array and
 * the tasks are fixed in advance, while string ids are handed out as new texts turn up. The order
 * of the calls in run is therefore the file layout, and changing it changes the output.
 */
#include "tools/tasks/TasksWriter.h"

#include "engine/store/NrbfMessage.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace tools {

namespace {

constexpr std::string_view kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kListClass =
    "System.Collections.Generic.List`1[[TutorialData, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";

using engine::nrbf::BinaryType;
using engine::nrbf::PrimitiveType;
using engine::nrbf::RecordKind;

// Tasks take consecutive ids from kFirstTaskId, so it must stay the highest of these constants.
constexpr std::int32_t kRootId = 1, kLibraryId = 2, kListId = 3, kArrayId = 4, kFirstTaskId = 5;

class Writer {
public:
    // String ids start right after the task ids: with 3 tasks, the tasks are 5, 6 and 7 and the
    // first string is 8.
    explicit Writer(const PackedTaskList& tasks) : tasks_(tasks), nextId_(kFirstTaskId + static_cast<std::int32_t>(tasks.size())) {}

    // Moves the buffer out at the end, so a Writer is good for one run.
    std::vector<std::uint8_t> run() {
        header();
        code(RecordKind::BinaryLibrary), int32(kLibraryId), text(kLibrary);
        rootClass();
        listClass();
        itemsArray();
        for (std::size_t i = 0; i < tasks_.size(); ++i) task(i);
        code(RecordKind::MessageEnd);
        return std::move(out_);
    }

private:
    void byte(std::uint8_t value) { out_.push_back(value); }
    template <class Code>
    void code(Code value) { byte(static_cast<std::uint8_t>(value)); }
    // Low byte first on any host; going through unsigned makes -1 come out as FF FF FF FF.
    void int32(std::int32_t value) {
        const auto raw = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(raw >> (8 * i)));
    }
    // A length-prefixed string: the length in 7-bit groups, low first.
    void text(std::string_view value) {
        // A length of 300 is written as AC 02: the low seven bits 2C with the continuation bit
        // set, then 2. The loop body runs at least once, so an empty string still gets its zero
        // length byte.
        auto length = static_cast<std::uint32_t>(value.size());
        do {
            const auto part = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            byte(length ? part | 0x80 : part);
        } while (length);
        out_.insert(out_.end(), value.begin(), value.end());
    }

    void header() {
        code(RecordKind::SerializedStreamHeader);
        int32(kRootId), int32(-1), int32(1), int32(0);
    }

    // The member's value is only a reference to kListId; the list itself follows in listClass.
    void rootClass() {
        code(RecordKind::ClassWithMembersAndTypes);
        int32(kRootId), text("TutorialDataList"), int32(1), text("TutorialTask");
        code(BinaryType::SystemClass), text(kListClass);
        int32(kLibraryId);
        code(RecordKind::MemberReference), int32(kListId);
    }

    void listClass() {
        code(RecordKind::SystemClassWithMembersAndTypes);
        int32(kListId), text(kListClass), int32(3), text("_items"), text("_size"), text("_version");
        code(BinaryType::Class), code(BinaryType::Primitive), code(BinaryType::Primitive);
        // Extra type details follow in member order: class name and library for _items, then one
        // primitive code each for _size and _version.
        text("TutorialData[]"), int32(kLibraryId), code(PrimitiveType::Int32), code(PrimitiveType::Int32);
        code(RecordKind::MemberReference), int32(kArrayId);
        const auto count = static_cast<std::int32_t>(tasks_.size());
        int32(count), int32(count); // every Add bumps the version
    }

    void itemsArray() {
        // _size holds the task count while the array is as long as the grown capacity, so the
        // unused slots must be filled with nulls.
        const std::int32_t capacity = GrownCapacity(tasks_.size());
        code(RecordKind::BinaryArray);
        int32(kArrayId), byte(0), int32(1), int32(capacity); // single, rank 1
        code(BinaryType::Class), text("TutorialData"), int32(kLibraryId);
        for (std::size_t i = 0; i < tasks_.size(); ++i) code(RecordKind::MemberReference), int32(kFirstTaskId + static_cast<std::int32_t>(i));
        // 5 tasks give capacity 8 and a tail of 3, written as one record with a byte count. 4
        // tasks fill the array exactly and no null record is written.
        const auto tail = static_cast<std::uint32_t>(capacity) - static_cast<std::uint32_t>(tasks_.size());
        if (tail == 1) code(RecordKind::ObjectNull);
        else if (tail > 1 && tail < 256) code(RecordKind::ObjectNullMultiple256), byte(static_cast<std::uint8_t>(tail));
        else if (tail >= 256) code(RecordKind::ObjectNullMultiple), int32(static_cast<std::int32_t>(tail));
    }

    void task(std::size_t index) {
        const PackedTask& task = tasks_[index];
        const std::int32_t id = kFirstTaskId + static_cast<std::int32_t>(index);
        // The first task carries the member names and types; later ones name its id and reuse
        // them, so it has to be written first.
        if (index == 0) {
            code(RecordKind::ClassWithMembersAndTypes);
            int32(id), text("TutorialData"), int32(5);
            for (const char* member : {"name", "cnt", "rewarded", "equipmentType", "equipmentCategory"}) text(member);
            code(BinaryType::String), code(BinaryType::Primitive), code(BinaryType::Primitive), code(BinaryType::String), code(BinaryType::String);
            code(PrimitiveType::Int32), code(PrimitiveType::Int32);
            int32(kLibraryId);
        } else {
            code(RecordKind::ClassWithId), int32(id), int32(kFirstTaskId);
        }
        // Values carry no names, so their order must match the member list above.
        stringValue(task.name);
        int32(task.cnt), int32(task.rewarded);
        stringValue(task.equipmentType);
        stringValue(task.equipmentCategory);
    }

    // The first time a text appears it is a string record; afterwards a reference to it.
    void stringValue(const std::optional<std::string>& value) {
        if (!value) return code(RecordKind::ObjectNull);
        // One table serves names, types and categories alike. emplace leaves an existing entry
        // alone, and nextId_ advances only when a new string record is written, so string ids have
        // no gaps.
        const auto [it, added] = strings_.emplace(*value, nextId_);
        if (!added) return code(RecordKind::MemberReference), int32(it->second);
        code(RecordKind::BinaryObjectString), int32(nextId_++), text(*value);
    }

    // Held by reference: the caller's list must outlive the Writer.
    const PackedTaskList& tasks_;
    std::int32_t nextId_;
    std::unordered_map<std::string, std::int32_t> strings_;
    std::vector<std::uint8_t> out_;
};

} // namespace

// Smallest of 4, 8, 16 and so on that holds count: 4 stays 4, 5 becomes 8.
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
