/*
 * Turns a parsed .NET binary message into the tutorial task list, or into an error with the offset
 * of the object at fault. ReadTutorialDataList parses the bytes and passes the message on; a
 * Binder then walks from the root through the generic list and its backing array to each task. Its
 * helpers check kinds and types along the way and record trouble in one shared result, which
 * decides whether the walk goes on.
 */
#include "game/progress/TutorialDataListBinder.h"

#include "engine/store/NrbfReader.h"

#include <string>
#include <string_view>

namespace game {

namespace {

using engine::nrbf::ErrorKind;
using engine::nrbf::Message;
using engine::nrbf::Object;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Value;

// "System.Collections.Generic.List`1[[TutorialData, Assembly, Version=...]]" names a list of
// TutorialData whatever the assembly.
bool IsListOf(std::string_view className, std::string_view element) {
    constexpr std::string_view kPrefix = "System.Collections.Generic.List`1[[";
    if (!className.starts_with(kPrefix)) return false;
    std::string_view rest = className.substr(kPrefix.size());
    // Cuts the element name at the comma before the assembly, or at the closing bracket when no
    // assembly follows. With neither present, find_first_of returns npos and the whole rest is
    // kept.
    rest = rest.substr(0, rest.find_first_of(",]"));
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    return rest == element;
}

// Serves one run: the result is built up in read_ and moved out at the end. It keeps only a
// reference to the message, which must outlive it.
class Binder {
public:
    explicit Binder(const Message& message) : message_(message) {}

    TutorialDataListRead run() {
        const Object* root = message_.root();
        if (root && isClass(*root, "root", [](std::string_view name) { return name == "TutorialDataList"; }, "TutorialDataList")) {
            bindRoot(*root);
        }
        // A failure part way leaves tasks already bound; they are dropped so that a failed read
        // carries the error and no partial list.
        if (!read_.ok()) {
            read_.list = {};
            read_.nullStrings.clear();
        }
        return std::move(read_);
    }

private:
    bool fail(const Object& at, std::string message) {
        // The first error is kept, as later ones may only follow from it. The constant false lets
        // callers report and leave in one statement.
        if (read_.ok()) read_.error = {ErrorKind::WrongShape, at.offset, std::move(message)};
        return false;
    }

    template <class NameTest>
    bool isClass(const Object& object, std::string_view what, NameTest test, std::string_view expected) {
        // The metadata is tested before the name is read through it in the next check.
        if (object.kind != Object::Kind::Class || !object.metadata) return fail(object, std::string(what) + " is not an object of a class");
        if (!test(object.metadata->name)) return fail(object, std::string(what) + " is a " + object.metadata->name + ", not a " + std::string(expected));
        return true;
    }

    // The object a member refers to; nullptr for a null (or a failure, with the error set).
    const Object* referenced(const Object& owner, const Value& value, std::string_view what) {
        if (value.isNull()) return nullptr;
        if (value.kind != Value::Kind::Reference) {
            fail(owner, std::string(what) + " is a primitive, not an object");
            return nullptr;
        }
        return message_.find(value.id); // the reader checked every reference
    }

    bool int32Member(const Object& owner, std::string_view name, std::int32_t& out, bool required) {
        const Value* value = owner.member(name);
        // A missing optional member counts as success and leaves the caller's default in place.
        if (!value) return !required || fail(owner, "no member " + std::string(name));
        if (value->kind != Value::Kind::Primitive || value->type != PrimitiveType::Int32) return fail(owner, std::string(name) + " is not an Int32");
        out = static_cast<std::int32_t>(value->integer);
        return true;
    }

    bool stringMember(const Object& owner, std::string_view name, std::string& out, std::uint8_t nullBit, std::uint8_t& nulls) {
        const Value* value = owner.member(name);
        const Object* text = value ? referenced(owner, *value, name) : nullptr;
        // A null pointer from referenced() can mean a null string or a failure, so the error has
        // to be looked at before null is accepted.
        if (!read_.ok()) return false;
        if (!text) {
            nulls |= nullBit;
            return true;
        }
        if (text->kind != Object::Kind::String) return fail(owner, std::string(name) + " is not a string");
        out = text->text;
        return true;
    }

    void bindRoot(const Object& root) {
        const Value* tasks = root.member("TutorialTask");
        // A missing or null task list is not an error; it gives an empty list.
        if (!tasks) return;
        const Object* list = referenced(root, *tasks, "TutorialTask");
        if (!list || !isClass(*list, "TutorialTask", [](std::string_view name) { return IsListOf(name, "TutorialData"); }, "list of TutorialData")) return;
        std::int32_t size = 0, version = 0;
        // The version is optional and checked only for its type; its value is not used.
        if (!int32Member(*list, "_size", size, true) || !int32Member(*list, "_version", version, false)) return;
        const Value* itemsValue = list->member("_items");
        if (!itemsValue) return void(fail(*list, "no member _items"));
        const Object* items = referenced(*list, *itemsValue, "_items");
        if (!read_.ok()) return;
        // A null array counts as capacity 0, so it passes only together with a _size of 0.
        const std::size_t capacity = items && items->kind == Object::Kind::Array ? items->elements.size() : 0;
        if (items && (items->kind != Object::Kind::Array || items->lengths.size() != 1)) return void(fail(*list, "_items is not an array of one rank"));
        // The negative test comes first because the cast would turn -1 into a huge unsigned
        // number. A .NET list may have spare room: with _size 3 and 4 items, the fourth is never
        // looked at.
        if (size < 0 || static_cast<std::size_t>(size) > capacity) {
            return void(fail(*list, "_size " + std::to_string(size) + " is outside the " + std::to_string(capacity) + " items"));
        }
        read_.list.TutorialTask.reserve(static_cast<std::size_t>(size));
        read_.nullStrings.reserve(static_cast<std::size_t>(size));
        for (std::int32_t i = 0; i < size; ++i) {
            const std::string what = "task " + std::to_string(i);
            const Object* task = referenced(*items, items->elements[static_cast<std::size_t>(i)], what);
            if (!read_.ok()) return;
            // Unlike a null string, a null entry within _size fails the whole read.
            if (!task) return void(fail(*items, what + " is null"));
            if (!isClass(*task, what, [](std::string_view name) { return name == "TutorialData"; }, "TutorialData") || !bindTask(*task)) return;
        }
    }

    bool bindTask(const Object& object) {
        TutorialData task;
        // Collects one bit per null or absent string: a null name and a null category give 1 + 4 =
        // 5.
        std::uint8_t nulls = 0;
        if (!stringMember(object, "name", task.name, TutorialDataListRead::NullName, nulls) || !int32Member(object, "cnt", task.cnt, false) ||
            !int32Member(object, "rewarded", task.rewarded, false) ||
            !stringMember(object, "equipmentType", task.equipmentType, TutorialDataListRead::NullEquipmentType, nulls) ||
            !stringMember(object, "equipmentCategory", task.equipmentCategory, TutorialDataListRead::NullEquipmentCategory, nulls)) {
            return false;
        }
        // Both vectors grow together, and only after every member has bound, so index i means the
        // same task in each.
        read_.list.TutorialTask.push_back(std::move(task));
        read_.nullStrings.push_back(nulls);
        return true;
    }

    const Message& message_;
    TutorialDataListRead read_;
};

} // namespace

TutorialDataListRead BindTutorialDataList(const Message& message) {
    return Binder(message).run();
}

TutorialDataListRead ReadTutorialDataList(std::span<const std::uint8_t> bytes) {
    engine::nrbf::ReadOutcome outcome = engine::nrbf::Read(bytes);
    if (!outcome.ok()) {
        TutorialDataListRead failed;
        failed.error = std::move(outcome.error);
        return failed;
    }
    // The strings are copied out of the message, so the result stays valid after outcome is
    // destroyed.
    return BindTutorialDataList(outcome.message);
}

} // namespace game
