#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The object table of one message in the .NET binary record format ([MS-NRBF]): what the
// reader produces and a binder walks.
namespace engine::nrbf {

// Why a message could not be read. Each comes with the byte offset where reading stopped.
enum class ErrorKind {
    None,
    Truncated,         // the bytes end inside a record
    BadHeader,         // no header first, or a version other than 1.0
    UnsupportedRecord, // a record kind this reader does not take (method calls, untyped members)
    UnknownRecord,     // a record kind the format does not define
    BadLength,         // a string length badly encoded or beyond the bytes left
    BadCount,          // a count, rank or size negative or beyond the bytes left
    BadType,           // a member, primitive or array type the format does not define
    DuplicateId,       // two objects or libraries with one id
    UnknownId,         // a reference, root or library id that no record defines
    UnknownClass,      // a ClassWithId whose metadata id names no class
    NullRunOverrun,    // a run of nulls longer than the array elements left
    ReferenceCycle,    // objects that reach themselves through references
    TooDeep,           // records nested past the fixed depth
    NoMessageEnd,      // the bytes end without a MessageEnd record
    TrailingBytes,     // bytes after MessageEnd
    InvalidUtf8,       // a string or char that is not valid UTF-8
    Misplaced,         // a record where the format does not allow it (a null run as a member)
    WrongShape,        // readable, but not the objects the binder expects
};

std::string_view ErrorKindName(ErrorKind kind);

struct Error {
    ErrorKind kind = ErrorKind::None;
    std::size_t offset = 0;
    std::string message;
    // "BadCount at byte 52: ..." for logs and tools.
    std::string describe() const;
};

// The record kinds of the format; the reader takes 0, 1 and 4 to 17.
enum class RecordKind : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// One member or array element: a null, a primitive held in place, or a reference to an
// object of the table (nested records are entered in the table and referenced too).
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::None;
    std::int64_t integer = 0;   // Boolean, Byte, SByte, Int16..Int64, UInt16, UInt32, TimeSpan, DateTime
    std::uint64_t unsignedInteger = 0; // UInt64
    double real = 0;            // Single, Double
    std::string text;           // Char (its UTF-8), Decimal (its text)
    std::int32_t id = 0;        // Reference

    static Value Reference(std::int32_t id);
    bool isNull() const { return kind == Kind::Null; }
};

// What a class record declares once and a ClassWithId reuses.
struct ClassMetadata {
    std::string name;
    std::int32_t libraryId = 0; // 0 for a system class
    bool systemClass = false;
    std::vector<std::string> memberNames;
    std::vector<BinaryType> memberTypes;
    std::vector<PrimitiveType> primitiveTypes; // per member: for Primitive and PrimitiveArray
    std::vector<std::string> typeNames;        // per member: for SystemClass and Class
};

struct Object {
    enum class Kind : std::uint8_t { Class, String, Array };
    Kind kind = Kind::Class;
    std::size_t offset = 0; // where its record starts
    std::shared_ptr<const ClassMetadata> metadata; // Class
    std::vector<Value> members;                    // Class: in metadata order
    std::string text;                              // String
    std::vector<std::int32_t> lengths;             // Array: one per rank
    std::vector<Value> elements;                   // Array: in row-major order

    // Class: the member of that name, or nullptr.
    const Value* member(std::string_view name) const;
};

struct Message {
    std::int32_t rootId = 0;
    std::unordered_map<std::int32_t, Object> objects;
    std::unordered_map<std::int32_t, std::string> libraries;

    const Object* find(std::int32_t id) const;
    const Object* root() const { return find(rootId); }
};

} // namespace engine::nrbf
