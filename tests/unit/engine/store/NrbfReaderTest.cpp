/*
 * Feeds hand-built byte messages to the binary record reader and checks the object graph or the
 * error that comes back. Messages are joined from the nrbf_bytes pieces, record by record. The
 * tests of valid input pass them through ReadOk and follow object ids with Deref. The malformed
 * cases sit in one table that names the expected error kind and byte offset, and the last test
 * cuts a complete message at each possible length.
 */
#include "engine/store/NrbfReader.h"
#include "unit/engine/store/NrbfBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace nrbf_bytes;
using engine::nrbf::BinaryType;
using engine::nrbf::ErrorKind;
using engine::nrbf::Message;
using engine::nrbf::Object;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Value;

Message ReadOk(const Bytes& bytes) {
    engine::nrbf::ReadOutcome read = engine::nrbf::Read(bytes);
    // A fatal assertion can only be used in a function returning void, so a failed read is
    // recorded here and the test goes on with whatever message it got.
    EXPECT_TRUE(read.ok()) << read.error.describe();
    return std::move(read.message);
}

// The result points into the message, so the message must outlive it. An unknown id is recorded as
// a failure and yields a static empty object, which keeps the returned reference valid.
const Object& Deref(const Message& message, const Value& value) {
    static const Object kMissing;
    EXPECT_EQ(value.kind, Value::Kind::Reference);
    const Object* object = message.find(value.id);
    EXPECT_NE(object, nullptr) << "id " << value.id;
    return object ? *object : kMissing;
}

// An object array as the root, holding the given element records.
Bytes RootArray(std::int32_t length, const Bytes& elements) { return Header(1) + B({0x10}) + I32(1) + I32(length) + elements + End(); }

TEST(NrbfReader, HeaderStringAndEnd) {
    // The string's id 1 matches the root id in the header, which makes it the root. The length
    // prefix counts bytes, not characters: "Grüße" has 5 letters but is written with length 7.
    const Message message = ReadOk(Header(1) + B({0x06}) + I32(1) + Text("Grüße") + End());
    ASSERT_NE(message.root(), nullptr);
    EXPECT_EQ(message.root()->kind, Object::Kind::String);
    EXPECT_EQ(message.root()->text, "Grüße");
}

TEST(NrbfReader, ClassWithMembersAndTypesInALibrary) {
    // The class record holds its id, name and member count, then the member names, then the types
    // of all members, then their additional type information, the library id and at last the
    // values. Here 0x00 twice says primitive and 0x08 twice says Int32. The library record comes
    // first because the class refers to it by id 2.
    const Message message = ReadOk(Header(1) + B({0x0C}) + I32(2) + Text("Lib") + B({0x05}) + I32(1) + Text("Point") + I32(2) + Text("x") +
                                   Text("y") + B({0x00, 0x00, 0x08, 0x08}) + I32(2) + I32(3) + I32(-4) + End());
    const Object& point = *message.root();
    EXPECT_EQ(point.metadata->name, "Point");
    EXPECT_EQ(message.libraries.at(point.metadata->libraryId), "Lib");
    EXPECT_EQ(point.member("x")->integer, 3);
    EXPECT_EQ(point.member("y")->integer, -4);
    // A name the class does not have gives a null pointer, unlike a member whose value is null.
    EXPECT_EQ(point.member("z"), nullptr);
}

TEST(NrbfReader, SystemClassWithEveryPrimitiveAndMemberType) {
    struct Member {
        const char* name;
        int primitive;
        Bytes value;
    };
    // The middle number is the primitive type's code in the format, and the bytes are the value as
    // stored, low byte first. FE FF is thus the Int16 -2, while Char is stored as UTF-8 and
    // Decimal as text.
    const std::vector<Member> primitives{
        {"Boolean", 1, B({0x01})},       {"Byte", 2, B({0xFE})},
        {"Char", 3, B({0xD0, 0xAF})},    {"Decimal", 5, Text("-12.50")},
        {"Double", 6, B({0, 0, 0, 0, 0, 0, 0xF8, 0x3F})}, {"Int16", 7, B({0xFE, 0xFF})},
        {"Int32", 8, I32(-70000)},       {"Int64", 9, B({1, 0, 0, 0, 0, 0, 0, 0x80})},
        {"SByte", 10, B({0x80})},        {"Single", 11, B({0, 0, 0x20, 0x40})},
        {"TimeSpan", 12, B({10, 0, 0, 0, 0, 0, 0, 0})}, {"DateTime", 13, B({20, 0, 0, 0, 0, 0, 0, 0x40})},
        {"UInt16", 14, B({0xFF, 0xFF})}, {"UInt32", 15, B({0xFF, 0xFF, 0xFF, 0xFF})},
        {"UInt64", 16, B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})}};
    // The non-primitive member types, each with its additional information and a null value.
    const int count = static_cast<int>(primitives.size()) + 7;
    // The format stores names, types, additional information and values as four separate runs, not
    // member by member, so they are gathered separately and joined at the end. All four must keep
    // the same member order.
    Bytes names, types, infos, values;
    for (const Member& m : primitives) {
        names = names + Text(m.name);
        types = types + B({0x00});
        infos = infos + B({m.primitive});
        values = values + m.value;
    }
    names = names + Text("s") + Text("o") + Text("sys") + Text("cls") + Text("oa") + Text("sa") + Text("pa");
    types = types + B({1, 2, 3, 4, 5, 6, 7});
    // Of the seven added types only three carry information: the system class its name, the class
    // its name and library id, and the primitive array its element type. The others add no bytes,
    // so the run is shorter than the list of members.
    infos = infos + Text("System.Version") + Text("Point") + I32(2) + B({0x08});
    values = values + B({0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A});
    // A system class record has no library id after the type information. Library 2 is still
    // needed, because the member "cls" names it.
    const Message message = ReadOk(Header(1) + B({0x0C}) + I32(2) + Text("Lib") + B({0x04}) + I32(1) + Text("System.All") + I32(count) +
                                   names + types + infos + values + End());
    const Object& all = *message.root();
    EXPECT_TRUE(all.metadata->systemClass);
    EXPECT_EQ(all.member("Boolean")->integer, 1);
    EXPECT_EQ(all.member("Byte")->integer, 254);
    EXPECT_EQ(all.member("Char")->text, "Я");
    EXPECT_EQ(all.member("Decimal")->text, "-12.50");
    EXPECT_DOUBLE_EQ(all.member("Double")->real, 1.5);
    EXPECT_EQ(all.member("Int16")->integer, -2);
    EXPECT_EQ(all.member("Int32")->integer, -70000);
    EXPECT_EQ(all.member("Int64")->integer, INT64_MIN + 1);
    EXPECT_EQ(all.member("SByte")->integer, -128);
    EXPECT_FLOAT_EQ(static_cast<float>(all.member("Single")->real), 2.5f);
    EXPECT_EQ(all.member("TimeSpan")->integer, 10);
    // Only the type is checked here, not the stored value.
    EXPECT_EQ(all.member("DateTime")->type, PrimitiveType::DateTime);
    EXPECT_EQ(all.member("UInt16")->integer, 65535);
    // The largest UInt32 still fits the signed 64-bit field. The largest UInt64 does not, so it is
    // read from the unsigned one.
    EXPECT_EQ(all.member("UInt32")->integer, 4294967295LL);
    EXPECT_EQ(all.member("UInt64")->unsignedInteger, UINT64_MAX);
    EXPECT_EQ(all.metadata->memberTypes.back(), BinaryType::PrimitiveArray);
    // The type names run parallel to the members. There are 15 primitives, so index 18 is "cls",
    // after "s", "o" and "sys".
    EXPECT_EQ(all.metadata->typeNames[primitives.size() + 3], "Point");
    EXPECT_TRUE(all.member("cls")->isNull());
}

TEST(NrbfReader, ClassWithIdReusesEarlierMetadata) {
    const Bytes point = B({0x05}) + I32(2) + Text("Point") + I32(1) + Text("x") + B({0x00, 0x08}) + I32(9) + I32(7);
    // This record gives its own id 3, the id 2 of the object whose class it shares, and then the
    // value 8 straight away, with no names or types repeated.
    const Bytes again = B({0x01}) + I32(3) + I32(2) + I32(8);
    const Message message = ReadOk(Header(1) + B({0x0C}) + I32(9) + Text("Lib") + B({0x10}) + I32(1) + I32(2) + point + again + End());
    // Objects written in place inside the array are still held as references to their ids, so
    // elements are followed with Deref.
    const Object& second = Deref(message, message.root()->elements[1]);
    EXPECT_EQ(second.metadata->name, "Point");
    EXPECT_EQ(second.member("x")->integer, 8);
    EXPECT_EQ(Deref(message, message.root()->elements[0]).member("x")->integer, 7);
}

TEST(NrbfReader, BinaryArraysRectangularAndWithLowerBounds) {
    // 2 x 3 Int32, row-major.
    Bytes cells;
    for (int i = 1; i <= 6; ++i) cells = cells + I32(i * 10);
    // After the array's id come kind 2 for rectangular, rank 2, the lengths 2 and 3, and the
    // element type. The cells follow without record headers.
    Message message = ReadOk(Header(1) + B({0x07}) + I32(1) + B({0x02}) + I32(2) + I32(2) + I32(3) + B({0x00, 0x08}) + cells + End());
    EXPECT_EQ(message.root()->lengths, (std::vector<std::int32_t>{2, 3}));
    ASSERT_EQ(message.root()->elements.size(), 6u);
    // Row 1, column 2 lies at 1 * 3 + 2 = 5 and holds the sixth value, 60.
    EXPECT_EQ(message.root()->elements[5].integer, 60);
    // SingleOffset: one lower bound after the lengths; strings as elements.
    message = ReadOk(Header(1) + B({0x07}) + I32(1) + B({0x03}) + I32(1) + I32(2) + I32(5) + B({0x01}) + B({0x06}) + I32(2) + Text("a") +
                     B({0x0A}) + End());
    // The lower bound 5 does not shift the storage: the first element is still at index 0.
    EXPECT_EQ(Deref(message, message.root()->elements[0]).text, "a");
    EXPECT_TRUE(message.root()->elements[1].isNull());
}

TEST(NrbfReader, ElementRecords) {
    // MemberPrimitiveTyped, a forward MemberReference, ObjectNull, both null runs, BinaryLibrary
    // before a class.
    const Bytes elements = B({0x08, 0x08}) + I32(42) + B({0x09}) + I32(5) + B({0x0A}) + B({0x0D, 0x03}) + B({0x0E}) + I32(300) +
                           B({0x06}) + I32(5) + Text("later") + B({0x0C}) + I32(6) + Text("Lib") + B({0x05}) + I32(7) + Text("Empty") +
                           I32(0) + I32(6);
    // The length adds up as 1 number, 1 reference, 1 single null, runs of 3 and 300 nulls, 1
    // string and 1 class, 308 in all. The library record sits among the elements but fills no
    // slot.
    const Message message = ReadOk(RootArray(308, elements));
    const std::vector<Value>& e = message.root()->elements;
    ASSERT_EQ(e.size(), 308u);
    EXPECT_EQ(e[0].type, PrimitiveType::Int32);
    EXPECT_EQ(e[0].integer, 42);
    // The reference comes before the string with id 5 has been read, so ids can be checked only
    // once the later records are known.
    EXPECT_EQ(Deref(message, e[1]).text, "later");
    // The nulls fill indices 2 to 305: the single one at 2, the run of three at 3 to 5 and the run
    // of 300 from 6 on.
    for (std::size_t i = 2; i < 306; ++i) EXPECT_TRUE(e[i].isNull()) << i;
    EXPECT_EQ(Deref(message, e[306]).text, "later");
    EXPECT_EQ(Deref(message, e[307]).metadata->name, "Empty");
    EXPECT_EQ(message.libraries.at(6), "Lib");
}

TEST(NrbfReader, ArraySinglePrimitiveAndArraySingleString) {
    // The element type is given once after the length, and the raw 8-byte doubles follow with no
    // record byte of their own.
    Message message = ReadOk(Header(1) + B({0x0F}) + I32(1) + I32(2) + B({0x06}) + B({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}) +
                             B({0, 0, 0, 0, 0, 0, 0, 0xC0}) + End());
    EXPECT_DOUBLE_EQ(message.root()->elements[0].real, 1.0);
    EXPECT_DOUBLE_EQ(message.root()->elements[1].real, -2.0);
    message = ReadOk(Header(1) + B({0x11}) + I32(1) + I32(3) + B({0x06}) + I32(2) + Text("a") + B({0x0A}) + B({0x09}) + I32(2) + End());
    EXPECT_EQ(Deref(message, message.root()->elements[0]).text, "a");
    EXPECT_TRUE(message.root()->elements[1].isNull());
    // The third element refers back to the string already written as the first, so both carry id
    // 2.
    EXPECT_EQ(message.root()->elements[2].id, 2);
}

TEST(NrbfReader, GoldenTwoTaskFile) {
    const Message message = ReadOk(GoldenTwoTasks());
    const Object& root = *message.root();
    EXPECT_EQ(root.metadata->name, "TutorialDataList");
    const Object& list = Deref(message, *root.member("TutorialTask"));
    EXPECT_EQ(list.member("_size")->integer, 2);
    const Object& items = Deref(message, *list.member("_items"));
    // The array has the list's capacity of 4, although _size is 2; the remaining two slots are
    // filled by one null run.
    ASSERT_EQ(items.elements.size(), 4u);
    EXPECT_TRUE(items.elements[3].isNull());
    const Object& second = Deref(message, items.elements[1]);
    EXPECT_EQ(Deref(message, *second.member("name")).text, "Shoot a carp");
    // Both tasks share one category string: the first writes it with id 8 and the second only
    // refers to it.
    EXPECT_EQ(second.member("equipmentCategory")->id, 8);
}

struct Malformed {
    std::string name;
    Bytes bytes;
    ErrorKind kind;
    std::size_t offset;
};

// Each case corrupts one thing; the offset is where the faulty record or field starts.
std::vector<Malformed> MalformedCases() {
    const std::size_t h = Header().size(); // 17: the first record's offset
    const Bytes library = B({0x0C}) + I32(2) + Text("Lib");
    // The record ends with its library id and leaves out the member value. The "unknown library"
    // case uses it with no library record before it, so the error lies in its last four bytes.
    const Bytes point = B({0x05}) + I32(1) + Text("Point") + I32(1) + Text("x") + B({0x00, 0x08}) + I32(2);
    Bytes nested = B({0x06}) + I32(1000) + Text("deep");
    // The string is wrapped from the inside out, so the outermost array gets the highest id, 100 +
    // kMaxDepth + 1, which that case names as its root. An array record with one element takes 1 +
    // 4 + 4 = 9 bytes before its content, so the array that goes too deep starts 9 * (kMaxDepth +
    // 1) bytes after the first.
    for (int i = 0; i < engine::nrbf::kMaxDepth + 2; ++i) nested = B({0x10}) + I32(100 + i) + I32(1) + nested;
    // Offsets are counted from the record's start: "negative member count" is at h + 7, after 1
    // record byte, 4 id bytes and 2 for the name. A bad length is reported at its prefix (h + 5),
    // but invalid UTF-8 at the text behind it (h + 6). The rectangular case asks for 65536 * 65536
    // = 2^32 cells, which would wrap to 0 in 32 bits. A duplicate id or a cycle is reported at the
    // outer array's record, not at the element inside.
    return {
        {"empty", {}, ErrorKind::Truncated, 0},
        {"no header first", B({0x06}) + I32(1) + Text("x") + End(), ErrorKind::BadHeader, 0},
        {"version 2.0", B({0x00}) + I32(1) + I32(-1) + I32(2) + I32(0) + End(), ErrorKind::BadHeader, 9},
        {"kind 2", Header() + B({0x02}) + End(), ErrorKind::UnsupportedRecord, h},
        {"kind 3", Header() + B({0x03}) + End(), ErrorKind::UnsupportedRecord, h},
        {"kind 21", Header() + B({0x15}) + End(), ErrorKind::UnsupportedRecord, h},
        {"kind 22", Header() + B({0x16}) + End(), ErrorKind::UnsupportedRecord, h},
        {"unknown kind", Header() + B({0x63}) + End(), ErrorKind::UnknownRecord, h},
        {"truncated inside a string record", Header() + B({0x06}) + I32(1), ErrorKind::Truncated, h + 5},
        {"string longer than the bytes left", Header() + B({0x06}) + I32(1) + B({0x7F}) + B({'a'}) + End(), ErrorKind::BadLength, h + 5},
        {"length prefix of 6 bytes", Header() + B({0x06}) + I32(1) + B({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}) + End(), ErrorKind::BadLength, h + 5},
        {"negative member count", Header() + B({0x05}) + I32(1) + Text("P") + I32(-1) + End(), ErrorKind::BadCount, h + 7},
        {"member count beyond the bytes", Header() + B({0x05}) + I32(1) + Text("P") + I32(1000) + End(), ErrorKind::BadCount, h + 7},
        {"negative array length", Header() + B({0x10}) + I32(1) + I32(-5) + End(), ErrorKind::BadCount, h + 5},
        {"primitive array beyond the bytes", Header() + B({0x0F}) + I32(1) + I32(1000) + B({0x08}) + End(), ErrorKind::BadCount, h + 5},
        {"huge rectangular array", Header() + B({0x07}) + I32(1) + B({0x02}) + I32(2) + I32(65536) + I32(65536) + B({0x02}) + End(),
         ErrorKind::BadCount, h},
        {"null run of a billion", Header() + B({0x10}) + I32(1) + I32(1000000000) + B({0x0E}) + I32(1000000000) + End(), ErrorKind::BadCount, h},
        {"null run over the array", RootArray(2, B({0x0D, 0x03})), ErrorKind::NullRunOverrun, h + 9},
        {"duplicate id", RootArray(2, B({0x06}) + I32(1) + Text("a") + B({0x0A})), ErrorKind::DuplicateId, h},
        {"reference to no object", RootArray(1, B({0x09}) + I32(77)), ErrorKind::UnknownId, h + 9},
        {"root names no object", Header(5) + B({0x06}) + I32(1) + Text("a") + End(), ErrorKind::UnknownId, 1},
        {"ClassWithId naming no class", Header() + B({0x01}) + I32(1) + I32(9) + End(), ErrorKind::UnknownClass, h},
        {"unknown library", Header() + point + I32(5) + End(), ErrorKind::UnknownId, h + point.size() - 4},
        {"reference cycle", RootArray(1, B({0x10}) + I32(2) + I32(1) + B({0x09}) + I32(1)), ErrorKind::ReferenceCycle, h},
        {"nesting too deep", Header(100 + engine::nrbf::kMaxDepth + 1) + nested + End(), ErrorKind::TooDeep, h + 9 * (engine::nrbf::kMaxDepth + 1)},
        {"no MessageEnd", Header() + B({0x06}) + I32(1) + Text("a"), ErrorKind::NoMessageEnd, h + 7},
        {"bytes after MessageEnd", Header() + B({0x06}) + I32(1) + Text("a") + End() + B({0x00}), ErrorKind::TrailingBytes, h + 8},
        {"overlong UTF-8", Header() + B({0x06}) + I32(1) + B({0x02, 0xC0, 0x80}) + End(), ErrorKind::InvalidUtf8, h + 6},
        {"surrogate in UTF-8", Header() + B({0x06}) + I32(1) + B({0x03, 0xED, 0xA0, 0x80}) + End(), ErrorKind::InvalidUtf8, h + 6},
        {"invalid Char", Header() + library + B({0x05}) + I32(1) + Text("C") + I32(1) + Text("c") + B({0x00, 0x03}) + I32(2) + B({0xFF}) + End(),
         ErrorKind::InvalidUtf8, h + library.size() + 19},
        {"null run as a member", Header() + library + B({0x05}) + I32(1) + Text("C") + I32(1) + Text("s") + B({0x01}) + I32(2) + B({0x0D, 0x01}) + End(),
         ErrorKind::Misplaced, h + library.size() + 18},
        {"undefined member type", Header() + B({0x05}) + I32(1) + Text("C") + I32(1) + Text("s") + B({0x09}) + End(), ErrorKind::BadType, h + 13},
        {"primitive type String", Header() + B({0x0F}) + I32(1) + I32(1) + B({0x12}) + End(), ErrorKind::BadType, h + 9},
        {"MessageEnd inside an array", RootArray(1, End()), ErrorKind::Misplaced, h + 9},
    };
}

TEST(NrbfReader, MalformedInputIsAnErrorAtItsOffset) {
    for (const Malformed& c : MalformedCases()) {
        const engine::nrbf::ReadOutcome read = engine::nrbf::Read(c.bytes);
        EXPECT_EQ(read.error.kind, c.kind) << c.name << ": " << read.error.describe();
        EXPECT_EQ(read.error.offset, c.offset) << c.name << ": " << read.error.describe();
        EXPECT_FALSE(read.error.message.empty()) << c.name;
        // A failed read hands back no objects, even when the fault comes after complete records,
        // as in "bytes after MessageEnd".
        EXPECT_TRUE(read.message.objects.empty()) << c.name;
    }
}

TEST(NrbfReader, GoldenFileCutAtEveryOffsetIsAnError) {
    const Bytes golden = GoldenTwoTasks();
    // The full length is left out because that message is valid. The longest cut lacks only the
    // closing MessageEnd byte.
    for (std::size_t size = 0; size < golden.size(); ++size) {
        const Bytes cut(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(size));
        const engine::nrbf::ReadOutcome read = engine::nrbf::Read(cut);
        ASSERT_FALSE(read.ok()) << "cut at " << size;
        // The offset may equal the size, since input that simply stops is reported at its end.
        EXPECT_LE(read.error.offset, size) << "cut at " << size << ": " << read.error.describe();
    }
}

} // namespace
