/*
 * Decodes a .NET binary message in one forward pass into a table of objects, then checks the links
 * between them. Reader keeps the position in the bytes, and readRecord picks the method for each
 * record; nested records come back to it through readValue, readNext and readElements. References
 * and library ids are noted while reading and checked at the end, because what they name may come
 * later. Each step returns false on failure, the first error is kept, and run hands out either a
 * full message or an error with an empty one.
 */
#include "engine/store/NrbfReader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace engine::nrbf {

namespace {

// Bytes a primitive takes at least: exact for the fixed-size ones, 1 for Char and Decimal.
std::size_t MinimumSize(PrimitiveType type) {
    // Callers divide the bytes left by this size to refuse an impossible array length before
    // making room for its elements.
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
    case PrimitiveType::Char:
    case PrimitiveType::Decimal: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    default: return 8;
    }
}

bool IsPrimitiveType(std::uint8_t code) {
    // The codes have a gap at 4, and 0 stands for no type. The cast in readPrimitiveCode relies on
    // this test to yield a named PrimitiveType.
    return code >= 1 && code <= 16 && code != 4;
}

// Length of a UTF-8 sequence from its lead byte, 0 for a byte that cannot lead one.
std::size_t SequenceLength(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    // Leads 0xC0 and 0xC1 could only begin overlong forms, and those from 0xF5 up would pass
    // U+10FFFF. Bytes 0x80 to 0xBF only continue a sequence, so they give 0 as well.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Whether bytes[0, length) are one well-formed UTF-8 sequence: no overlong forms, no
// surrogates, nothing past U+10FFFF.
bool ValidSequence(const std::uint8_t* bytes, std::size_t length) {
    // The caller must have checked that `length` bytes are there and taken `length` from
    // SequenceLength; the lead byte is not tested again.
    for (std::size_t i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return false;
    }
    if (length == 3) {
        // A second byte below 0xA0 after 0xE0 would encode a value under U+0800, which fits two
        // bytes. After 0xED, a second byte from 0xA0 up lands on the surrogates, starting at
        // U+D800.
        if (bytes[0] == 0xE0 && bytes[1] < 0xA0) return false;
        if (bytes[0] == 0xED && bytes[1] >= 0xA0) return false;
    } else if (length == 4) {
        // The same limits for four bytes: F0 80 would start a value below U+10000, and F4 90 is
        // already U+110000.
        if (bytes[0] == 0xF0 && bytes[1] < 0x90) return false;
        if (bytes[0] == 0xF4 && bytes[1] >= 0x90) return false;
    }
    return true;
}

bool ValidUtf8(std::span<const std::uint8_t> text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text[i]);
        // The length is compared with the end of the text before ValidSequence runs, since that
        // reads the following bytes without a bound of its own. Empty text passes.
        if (length == 0 || i + length > text.size() || !ValidSequence(text.data() + i, length)) return false;
        i += length;
    }
    return true;
}

// Reads one message and is then used up, because run moves the outcome out. The read methods share
// position_, which moves forward over bytes already accepted, and report failure by returning
// fail(...), so a false must be passed up without reading further.
class Reader {
public:
    // Limits the elements and members of the whole message to 64 for each input byte, but at least
    // 4096: 10 bytes allow 4096 and 100 bytes allow 6400. A run of nulls takes only a few bytes to
    // claim a huge count, so the bytes left alone would not limit memory.
    explicit Reader(std::span<const std::uint8_t> bytes)
        : bytes_(bytes), elementBudget_(std::max<std::size_t>(4096, bytes.size() * 64)) {}

    ReadOutcome run() {
        // The order matters: checkCycles looks up referenced objects with at(), which throws for a
        // missing id, so checkIds has to pass first. Trailing bytes are reported only if all else
        // is in order.
        if (readHeader() && readTopRecords() && checkIds() && checkCycles()) {
            if (position_ != bytes_.size()) fail(ErrorKind::TrailingBytes, std::to_string(bytes_.size() - position_) + " bytes after MessageEnd");
        }
        // Objects read before the error are dropped, so a caller does not get a partly filled
        // table.
        if (outcome_.error.kind != ErrorKind::None) outcome_.message = {};
        return std::move(outcome_);
    }

private:
    std::size_t left() const { return bytes_.size() - position_; }

    bool fail(ErrorKind kind, std::string message, std::size_t at) {
        // Keeps the first error, which is the one closest to the cause. The constant false lets
        // callers record and return in one statement.
        if (outcome_.error.kind == ErrorKind::None) outcome_.error = {kind, at, std::move(message)};
        return false;
    }
    bool fail(ErrorKind kind, std::string message) { return fail(kind, std::move(message), position_); }

    bool need(std::size_t count, const char* what) {
        // Compares with what is left instead of adding to position_, so a large count cannot
        // overflow the sum.
        if (left() >= count) return true;
        return fail(ErrorKind::Truncated, std::string("the bytes end inside ") + what);
    }

    template <class T>
    bool fixed(T& value, const char* what) {
        // Puts the number together from little-endian bytes, whatever the byte order of the
        // machine: 2C 01 00 00 gives 0x2C + 0x100 = 300. The work is done unsigned and the sign
        // appears in the last cast, so FF FF FF FF becomes -1 for an int32.
        if (!need(sizeof(T), what)) return false;
        std::make_unsigned_t<T> raw = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) raw |= static_cast<std::make_unsigned_t<T>>(bytes_[position_ + i]) << (8 * i);
        value = static_cast<T>(raw);
        position_ += sizeof(T);
        return true;
    }
    bool byte(std::uint8_t& value, const char* what) { return fixed(value, what); }
    bool int32(std::int32_t& value, const char* what) { return fixed(value, what); }

    // A count that must be at least 0 and, at `bytesEach` bytes an item, fit the bytes left.
    bool count(std::int32_t& value, std::size_t bytesEach, const char* what) {
        const std::size_t at = position_;
        if (!int32(value, what)) return false;
        if (value < 0) return fail(ErrorKind::BadCount, std::string(what) + " is negative (" + std::to_string(value) + ")", at);
        // Divides rather than multiplies, so no product can overflow. left() is measured after the
        // count itself, which is where the items start, while `at` points the error at the count.
        if (static_cast<std::size_t>(value) > left() / std::max<std::size_t>(bytesEach, 1)) {
            return fail(ErrorKind::BadCount, std::string(what) + " " + std::to_string(value) + " is beyond the " + std::to_string(left()) + " bytes left", at);
        }
        return true;
    }

    // A string with a 7-bit length prefix of at most 5 bytes, in UTF-8.
    bool string(std::string& value, const char* what) {
        const std::size_t at = position_;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t part = 0;
            if (!byte(part, what)) return false;
            // Four bytes supply 28 bits, so the fifth may add only three more, for a largest
            // length of 2^31 - 1. A set continuation bit is also above 0x07, which ends the loop
            // here at the latest.
            if (i == 4 && part > 0x07) return fail(ErrorKind::BadLength, std::string(what) + ": the length prefix is longer than 5 bytes or past 2^31", at);
            // Each byte adds seven bits, lowest first: AC 02 gives 0x2C + (2 << 7) = 44 + 256 =
            // 300.
            length |= static_cast<std::uint32_t>(part & 0x7F) << (7 * i);
            if (!(part & 0x80)) break;
        }
        if (length > left()) {
            return fail(ErrorKind::BadLength, std::string(what) + ": length " + std::to_string(length) + " is beyond the " + std::to_string(left()) + " bytes left", at);
        }
        const auto text = bytes_.subspan(position_, length);
        // position_ still stands at the first byte of the text, after the prefix, and that is the
        // offset this error reports.
        if (!ValidUtf8(text)) return fail(ErrorKind::InvalidUtf8, std::string(what) + " is not valid UTF-8");
        value.assign(reinterpret_cast<const char*>(text.data()), text.size());
        position_ += length;
        return true;
    }

    bool takeElements(std::size_t count, std::size_t at) {
        // To be called before any resize to `count`, so that a refused count costs no memory. The
        // budget is shared by all objects and is not given back.
        if (count > elementBudget_) return fail(ErrorKind::BadCount, std::to_string(count) + " elements are more than a message of this size can hold", at);
        elementBudget_ -= count;
        return true;
    }

    bool readHeader() {
        std::uint8_t kind = 0;
        if (!byte(kind, "the header")) return false;
        if (kind != static_cast<std::uint8_t>(RecordKind::SerializedStreamHeader)) return fail(ErrorKind::BadHeader, "the first record is not a header", 0);
        std::int32_t headerId = 0, major = 0, minor = 0;
        // The arguments follow the order of the fields in the bytes. The header id is read only to
        // step over it.
        if (!int32(outcome_.message.rootId, "the header") || !int32(headerId, "the header") || !int32(major, "the header") || !int32(minor, "the header")) return false;
        // Offset 9 is where the major version starts: one kind byte, then two ids of four bytes.
        if (major != 1 || minor != 0) return fail(ErrorKind::BadHeader, "version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0", 9);
        return true;
    }

    bool readTopRecords() {
        for (;;) {
            const std::size_t at = position_;
            std::uint8_t kind = 0;
            if (left() == 0) return fail(ErrorKind::NoMessageEnd, "the bytes end without a MessageEnd record");
            if (!byte(kind, "a record")) return false;
            // MessageEnd is taken here, so one that reaches readRecord must stand inside an object
            // and is an error there.
            if (kind == static_cast<std::uint8_t>(RecordKind::MessageEnd)) break;
            // A top-level object is already in the table when readRecord returns, so the reference
            // to it is not needed.
            Value ignored;
            if (!readRecord(kind, at, 0, ignored, Place::Top)) return false;
        }
        // Checked only after the last record, since the root object may stand anywhere among them.
        // The root id starts at byte 1, after the header's kind byte.
        if (!outcome_.message.find(outcome_.message.rootId)) {
            return fail(ErrorKind::UnknownId, "the root id " + std::to_string(outcome_.message.rootId) + " names no object", 1);
        }
        return true;
    }

    // Where a record stands. References, nulls and typed primitives need an object to hold them,
    // so readRecord refuses them at Top.
    enum class Place { Top, Member, Element };

    // The record whose kind byte was just read at `at`. Objects go into the table and `out`
    // becomes a reference to them; nulls and primitives land in `out` itself.
    bool readRecord(std::uint8_t code, std::size_t at, int depth, Value& out, Place place) {
        // An object held inside another arrives here with a depth one higher, so deep nesting ends
        // in an error before the recursion goes further.
        if (depth > kMaxDepth) return fail(ErrorKind::TooDeep, "records nested deeper than " + std::to_string(kMaxDepth), at);
        switch (static_cast<RecordKind>(code)) {
        case RecordKind::ClassWithId: return readClassWithId(at, depth, out);
        case RecordKind::SystemClassWithMembersAndTypes: return readClassWithTypes(at, depth, out, true);
        case RecordKind::ClassWithMembersAndTypes: return readClassWithTypes(at, depth, out, false);
        case RecordKind::BinaryObjectString: return readString(at, out);
        case RecordKind::BinaryArray: return readBinaryArray(at, depth, out);
        case RecordKind::ArraySinglePrimitive: return readArraySinglePrimitive(at, out);
        case RecordKind::ArraySingleObject: return readArraySingle(at, depth, out, BinaryType::Object);
        case RecordKind::ArraySingleString: return readArraySingle(at, depth, out, BinaryType::String);
        // Inside an object a library record only precedes the real value, so the next record is
        // read to fill `out`. At the top the loop in readTopRecords goes on to it.
        case RecordKind::BinaryLibrary: return readLibrary(at) && (place == Place::Top || readNext(depth, out, place));
        case RecordKind::MemberPrimitiveTyped:
            if (place == Place::Top) return fail(ErrorKind::Misplaced, "a primitive outside any object", at);
            return readPrimitiveTyped(out);
        case RecordKind::MemberReference: {
            if (place == Place::Top) return fail(ErrorKind::Misplaced, "a reference outside any object", at);
            std::int32_t id = 0;
            if (!int32(id, "a reference")) return false;
            // The target may not have been read yet, so only the id and its place are noted here;
            // checkIds looks it up later.
            references_.push_back({id, at});
            out = Value::Reference(id);
            return true;
        }
        case RecordKind::ObjectNull:
            if (place == Place::Top) return fail(ErrorKind::Misplaced, "a null outside any object", at);
            out = Value{};
            return true;
        // readElements handles runs of nulls itself before it calls this method, because one run
        // fills several elements and `out` can take only one value.
        case RecordKind::ObjectNullMultiple256:
        case RecordKind::ObjectNullMultiple:
            return fail(ErrorKind::Misplaced, "a run of nulls outside an array", at);
        case RecordKind::SerializedStreamHeader: return fail(ErrorKind::Misplaced, "a second header", at);
        case RecordKind::MessageEnd: return fail(ErrorKind::Misplaced, "MessageEnd inside an object", at);
        case RecordKind::SystemClassWithMembers:
        case RecordKind::ClassWithMembers:
        case RecordKind::MethodCall:
        case RecordKind::MethodReturn:
            return fail(ErrorKind::UnsupportedRecord, "record kind " + std::to_string(code) + " is not read", at);
        }
        // The switch has no default, so a code without a RecordKind, such as 18, falls through to
        // this line.
        return fail(ErrorKind::UnknownRecord, "record kind " + std::to_string(code) + " is not defined", at);
    }

    // The record after a library record that precedes it.
    bool readNext(int depth, Value& out, Place place) {
        const std::size_t at = position_;
        std::uint8_t code = 0;
        if (!byte(code, "a record")) return false;
        return readRecord(code, at, depth, out, place);
    }

    bool addObject(std::int32_t id, Object object, std::size_t at, Value& out) {
        // The id follows the kind byte in the records that end up here, hence the offset at + 1.
        if (id == 0) return fail(ErrorKind::BadCount, "object id 0", at + 1);
        object.offset = at;
        // Callers add an object once its whole body is read. Objects nested in it therefore enter
        // the table first, and a second use of an id shows only after the later body has been
        // read.
        if (!outcome_.message.objects.emplace(id, std::move(object)).second) {
            return fail(ErrorKind::DuplicateId, "a second object with id " + std::to_string(id), at);
        }
        out = Value::Reference(id);
        return true;
    }

    bool readLibrary(std::size_t at) {
        std::int32_t id = 0;
        std::string name;
        if (!int32(id, "a library") || !string(name, "a library name")) return false;
        // Libraries have a table of their own, so a library and an object may share a number.
        if (!outcome_.message.libraries.emplace(id, std::move(name)).second) {
            return fail(ErrorKind::DuplicateId, "a second library with id " + std::to_string(id), at);
        }
        return true;
    }

    bool readString(std::size_t at, Value& out) {
        std::int32_t id = 0;
        Object object;
        object.kind = Object::Kind::String;
        if (!int32(id, "a string") || !string(object.text, "a string")) return false;
        return addObject(id, std::move(object), at, out);
    }

    bool readClassInfo(std::int32_t& id, ClassMetadata& metadata) {
        std::int32_t memberCount = 0;
        // Each member name takes at least its one-byte length prefix, so a member count above the
        // bytes left is refused before the resize below.
        if (!int32(id, "a class") || !string(metadata.name, "a class name") || !count(memberCount, 1, "the member count")) return false;
        metadata.memberNames.resize(static_cast<std::size_t>(memberCount));
        for (std::string& name : metadata.memberNames) {
            if (!string(name, "a member name")) return false;
        }
        return true;
    }

    // The type of one member or array element, with its additional information.
    bool readTypeCode(BinaryType& type, const char* what) {
        const std::size_t at = position_;
        std::uint8_t code = 0;
        if (!byte(code, what)) return false;
        // The binary types run from 0 to 7 without a gap, so one comparison is enough to make the
        // cast valid.
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) return fail(ErrorKind::BadType, std::string(what) + ": binary type " + std::to_string(code) + " is not defined", at);
        type = static_cast<BinaryType>(code);
        return true;
    }
    bool readPrimitiveCode(PrimitiveType& type, const char* what) {
        const std::size_t at = position_;
        std::uint8_t code = 0;
        if (!byte(code, what)) return false;
        if (!IsPrimitiveType(code)) return fail(ErrorKind::BadType, std::string(what) + ": primitive type " + std::to_string(code) + " is not a value type", at);
        type = static_cast<PrimitiveType>(code);
        return true;
    }
    // Reads what follows a type code: a primitive code for Primitive and PrimitiveArray, a name
    // for SystemClass, a name and a library id for Class. The other types have nothing more, and
    // reading a byte for them would shift all that follows.
    bool readAdditional(BinaryType type, PrimitiveType& primitive, std::string& typeName) {
        switch (type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: return readPrimitiveCode(primitive, "a primitive type");
        case BinaryType::SystemClass: return string(typeName, "a class type name");
        case BinaryType::Class: {
            std::int32_t libraryId = 0;
            const std::size_t at = position_;
            if (!string(typeName, "a class type name")) return false;
            if (!int32(libraryId, "a class type's library")) return false;
            libraryUses_.push_back({libraryId, at});
            return true;
        }
        default: return true;
        }
    }

    bool readMemberTypes(ClassMetadata& metadata) {
        const std::size_t count = metadata.memberNames.size();
        metadata.memberTypes.resize(count);
        metadata.primitiveTypes.assign(count, PrimitiveType::None);
        metadata.typeNames.resize(count);
        // All type codes come first and their additional information after them, so two passes are
        // needed. An Int32 member and a String member are stored as 00 01 and then 08, which
        // belongs to the first; the second adds nothing.
        for (BinaryType& type : metadata.memberTypes) {
            if (!readTypeCode(type, "a member type")) return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!readAdditional(metadata.memberTypes[i], metadata.primitiveTypes[i], metadata.typeNames[i])) return false;
        }
        return true;
    }

    bool readClassWithTypes(std::size_t at, int depth, Value& out, bool system) {
        auto metadata = std::make_shared<ClassMetadata>();
        metadata->systemClass = system;
        std::int32_t id = 0;
        if (!readClassInfo(id, *metadata) || !readMemberTypes(*metadata)) return false;
        if (!system) {
            const std::size_t libraryAt = position_;
            if (!int32(metadata->libraryId, "a class's library")) return false;
            libraryUses_.push_back({metadata->libraryId, libraryAt});
        }
        // Entered before the body is read, so that an object nested in this one can already reuse
        // the layout through a ClassWithId record.
        if (!metadata_.emplace(id, metadata).second) return fail(ErrorKind::DuplicateId, "a second class with id " + std::to_string(id), at);
        return readClassBody(id, std::move(metadata), at, depth, out);
    }

    bool readClassWithId(std::size_t at, int depth, Value& out) {
        std::int32_t id = 0, metadataId = 0;
        if (!int32(id, "a class") || !int32(metadataId, "a class")) return false;
        // Unlike a reference, a metadata id must point backwards: without the member types there
        // is no telling how the bytes that follow are divided.
        const auto it = metadata_.find(metadataId);
        if (it == metadata_.end()) return fail(ErrorKind::UnknownClass, "metadata id " + std::to_string(metadataId) + " names no class before it", at);
        return readClassBody(id, it->second, at, depth, out);
    }

    // Takes its own share of the metadata. Nested classes add to metadata_ while the members are
    // read, and that may rehash the map and end the caller's iterator, but not this pointer.
    bool readClassBody(std::int32_t id, std::shared_ptr<const ClassMetadata> metadata, std::size_t at, int depth, Value& out) {
        // A ClassWithId record names its class in a few bytes however many members that class has,
        // so the members are charged to the budget before room is made for them.
        if (!takeElements(metadata->memberNames.size(), at)) return false;
        Object object;
        object.kind = Object::Kind::Class;
        object.members.resize(metadata->memberNames.size());
        for (std::size_t i = 0; i < object.members.size(); ++i) {
            // Values come in the order of the declaration and carry no names, so index i ties each
            // one to its type here and to its name in Object::member.
            if (!readValue(metadata->memberTypes[i], metadata->primitiveTypes[i], depth, object.members[i], Place::Member)) return false;
        }
        // Moved only now, because the loop above still reads the types through this pointer.
        object.metadata = std::move(metadata);
        return addObject(id, std::move(object), at, out);
    }

    // A member or element value of a declared type: a primitive in place, else a record.
    bool readValue(BinaryType type, PrimitiveType primitive, int depth, Value& out, Place place) {
        // A declared primitive has no kind byte in front of it; reading it as a record would take
        // its first data byte for one.
        if (type == BinaryType::Primitive) return readPrimitive(primitive, out);
        return readNext(depth + 1, out, place);
    }

    bool readPrimitiveTyped(Value& out) {
        PrimitiveType type = PrimitiveType::None;
        // Here the value brings its own type code, unlike the primitives whose type the class or
        // array has declared.
        return readPrimitiveCode(type, "a typed primitive") && readPrimitive(type, out);
    }

    bool readPrimitive(PrimitiveType type, Value& out) {
        // Clears whatever the value held, so that only the field belonging to `type` is filled in.
        out = Value{};
        out.kind = Value::Kind::Primitive;
        out.type = type;
        switch (type) {
        case PrimitiveType::Boolean: {
            std::uint8_t v = 0;
            if (!byte(v, "a Boolean")) return false;
            // Any byte other than 0 counts as true and is stored as 1.
            out.integer = v != 0;
            return true;
        }
        case PrimitiveType::Byte: return readInteger<std::uint8_t>(out, "a Byte");
        case PrimitiveType::SByte: return readInteger<std::int8_t>(out, "an SByte");
        case PrimitiveType::Int16: return readInteger<std::int16_t>(out, "an Int16");
        case PrimitiveType::UInt16: return readInteger<std::uint16_t>(out, "a UInt16");
        case PrimitiveType::Int32: return readInteger<std::int32_t>(out, "an Int32");
        case PrimitiveType::UInt32: return readInteger<std::uint32_t>(out, "a UInt32");
        // All three are kept as the raw 64-bit number; `type` tells a reader of the value which
        // one it is.
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return readInteger<std::int64_t>(out, "an Int64");
        // Has a field of its own because the upper half of its range does not fit a signed 64-bit
        // integer.
        case PrimitiveType::UInt64: return fixed(out.unsignedInteger, "a UInt64");
        case PrimitiveType::Single: {
            std::uint32_t raw = 0;
            if (!fixed(raw, "a Single")) return false;
            float value = 0;
            // fixed assembles integers only, so the bits are read as one and then copied
            // unchanged: 0x3F800000 becomes 1.0. Converting the integer would give its numeric
            // value instead.
            std::memcpy(&value, &raw, sizeof value);
            out.real = value;
            return true;
        }
        case PrimitiveType::Double: {
            std::uint64_t raw = 0;
            if (!fixed(raw, "a Double")) return false;
            std::memcpy(&out.real, &raw, sizeof out.real);
            return true;
        }
        case PrimitiveType::Char: return readChar(out);
        // Stored as a length-prefixed string and kept as text; it is checked for valid UTF-8 but
        // not for being a number.
        case PrimitiveType::Decimal: return string(out.text, "a Decimal");
        case PrimitiveType::None: break;
        }
        return fail(ErrorKind::BadType, "primitive type " + std::to_string(static_cast<int>(type)) + " has no value");
    }

    template <class T>
    bool readInteger(Value& out, const char* what) {
        T value{};
        if (!fixed(value, what)) return false;
        // T decides how the bits widen to 64: the byte FF becomes 255 as a Byte and -1 as an
        // SByte.
        out.integer = value;
        return true;
    }

    bool readChar(Value& out) {
        // A Char has no length prefix, so its first byte must be there to tell how many belong to
        // it. The second call to need then covers the whole sequence before ValidSequence looks at
        // it.
        if (!need(1, "a Char")) return false;
        const std::size_t length = SequenceLength(bytes_[position_]);
        if (length == 0) return fail(ErrorKind::InvalidUtf8, "a Char is not valid UTF-8");
        if (!need(length, "a Char")) return false;
        if (!ValidSequence(bytes_.data() + position_, length)) return fail(ErrorKind::InvalidUtf8, "a Char is not valid UTF-8");
        out.text.assign(reinterpret_cast<const char*>(bytes_.data() + position_), length);
        position_ += length;
        return true;
    }

    bool readArrayInfo(std::int32_t& id, std::int32_t& length, std::size_t bytesEach) {
        return int32(id, "an array") && count(length, bytesEach, "the array length");
    }

    bool readArraySinglePrimitive(std::size_t at, Value& out) {
        std::int32_t id = 0, length = 0;
        PrimitiveType type = PrimitiveType::None;
        if (!int32(id, "an array")) return false;
        const std::size_t lengthAt = position_;
        // The length comes before the element type, so it can be judged only once both are read.
        // lengthAt keeps its place for the error.
        if (!int32(length, "the array length") || !readPrimitiveCode(type, "the array's element type")) return false;
        // For Int32 elements with 399 bytes left, 399 / 4 = 99 is the longest array accepted. The
        // test for a negative length has to come first, as the cast would turn it into a huge
        // number.
        if (length < 0 || static_cast<std::size_t>(length) > left() / MinimumSize(type)) {
            return fail(ErrorKind::BadCount, "array length " + std::to_string(length) + " does not fit the " + std::to_string(left()) + " bytes left", lengthAt);
        }
        if (!takeElements(static_cast<std::size_t>(length), at)) return false;
        Object array;
        array.kind = Object::Kind::Array;
        array.lengths = {length};
        array.elements.resize(static_cast<std::size_t>(length));
        for (Value& element : array.elements) {
            if (!readPrimitive(type, element)) return false;
        }
        return addObject(id, std::move(array), at, out);
    }

    bool readArraySingle(std::size_t at, int depth, Value& out, BinaryType type) {
        std::int32_t id = 0, length = 0;
        // A run of nulls covers many elements in a few bytes: the length is held to the budget.
        if (!int32(id, "an array") || !int32(length, "the array length")) return false;
        // The length has just been read, so it starts four bytes back.
        if (length < 0) return fail(ErrorKind::BadCount, "array length " + std::to_string(length) + " is negative", position_ - 4);
        Object array;
        array.kind = Object::Kind::Array;
        array.lengths = {length};
        if (!readElements(array, static_cast<std::size_t>(length), type, PrimitiveType::None, at, depth)) return false;
        return addObject(id, std::move(array), at, out);
    }

    bool readBinaryArray(std::size_t at, int depth, Value& out) {
        std::int32_t id = 0, rank = 0;
        std::uint8_t shape = 0;
        if (!int32(id, "an array") || !byte(shape, "an array's shape")) return false;
        // The shape is a single byte, so the error points one byte back. Shapes 3 to 5 are the
        // ones with lower bounds, read further down.
        if (shape > 5) return fail(ErrorKind::BadType, "array shape " + std::to_string(shape) + " is not defined", position_ - 1);
        // Each dimension needs a four-byte length, so the rank is held to a quarter of the bytes
        // left before the limit of 32 is applied.
        if (!count(rank, 4, "the array rank")) return false;
        if (rank == 0 || rank > 32) return fail(ErrorKind::BadCount, "array rank " + std::to_string(rank) + " is not 1 to 32", position_ - 4);
        Object array;
        array.kind = Object::Kind::Array;
        array.lengths.resize(static_cast<std::size_t>(rank));
        std::uint64_t total = 1;
        for (std::int32_t& length : array.lengths) {
            if (!int32(length, "an array length")) return false;
            if (length < 0) return fail(ErrorKind::BadCount, "array length " + std::to_string(length) + " is negative", position_ - 4);
            total = std::min<std::uint64_t>(total * static_cast<std::uint64_t>(length), std::uint64_t{1} << 40);
        }
        const bool withOffsets = shape >= 3;
        for (std::int32_t i = 0; withOffsets && i < rank; ++i) {
            // Lower bounds are read only to step over them; elements are stored by position,
            // counted from 0.
            std::int32_t lowerBound = 0;
            if (!int32(lowerBound, "an array's lower bound")) return false;
        }
        BinaryType type = BinaryType::Primitive;
        PrimitiveType primitive = PrimitiveType::None;
        std::string typeName;
        // The name of an element class is not kept, but reading it is needed to reach the
        // elements, and its library id is still noted for checkIds.
        if (!readTypeCode(type, "the array's element type") || !readAdditional(type, primitive, typeName)) return false;
        // Only primitive elements have a known smallest size. Other types may be covered by runs
        // of nulls, so for them the budget in readElements is the limit.
        if (type == BinaryType::Primitive && total > left() / MinimumSize(primitive)) {
            return fail(ErrorKind::BadCount, std::to_string(total) + " elements do not fit the " + std::to_string(left()) + " bytes left");
        }
        if (!readElements(array, static_cast<std::size_t>(total), type, primitive, at, depth)) return false;
        return addObject(id, std::move(array), at, out);
    }

    bool readElements(Object& array, std::size_t total, BinaryType type, PrimitiveType primitive, std::size_t at, int depth) {
        // The budget is charged before the resize, which is what allocates the elements.
        if (!takeElements(total, at)) return false;
        array.elements.resize(total);
        for (std::size_t i = 0; i < total;) {
            if (type == BinaryType::Primitive) {
                if (!readPrimitive(primitive, array.elements[i++])) return false;
                continue;
            }
            const std::size_t recordAt = position_;
            // The kind byte is read here rather than in readNext so that runs of nulls can be
            // caught. With five elements, a string, a run of three nulls and a reference move i to
            // 1, 4 and 5.
            std::uint8_t code = 0;
            if (!byte(code, "an array element")) return false;
            std::uint32_t nulls = 0;
            if (code == static_cast<std::uint8_t>(RecordKind::ObjectNullMultiple256)) {
                std::uint8_t run = 0;
                if (!byte(run, "a run of nulls")) return false;
                nulls = run;
            } else if (code == static_cast<std::uint8_t>(RecordKind::ObjectNullMultiple)) {
                std::int32_t run = 0;
                if (!int32(run, "a run of nulls")) return false;
                // Must come before the cast to unsigned, which would turn -1 into a run of over
                // four billion.
                if (run < 0) return fail(ErrorKind::BadCount, "a run of " + std::to_string(run) + " nulls", recordAt);
                nulls = static_cast<std::uint32_t>(run);
            } else {
                if (!readRecord(code, recordAt, depth + 1, array.elements[i], Place::Element)) return false;
                ++i;
                continue;
            }
            // i is below total inside the loop, so the difference cannot wrap. A run of 0 leaves i
            // where it is, but it has used up bytes, so the loop still ends.
            if (nulls > total - i) {
                return fail(ErrorKind::NullRunOverrun, "a run of " + std::to_string(nulls) + " nulls where " + std::to_string(total - i) + " elements are left", recordAt);
            }
            i += nulls; // the elements start null
        }
        return true;
    }

    bool checkIds() {
        // The uses are in the order they were read, so the error names the first unknown id in the
        // bytes and points at the record that uses it.
        for (const auto& [id, at] : references_) {
            if (!outcome_.message.objects.count(id)) return fail(ErrorKind::UnknownId, "a reference to id " + std::to_string(id) + ", which no object has", at);
        }
        for (const auto& [id, at] : libraryUses_) {
            if (!outcome_.message.libraries.count(id)) return fail(ErrorKind::UnknownId, "library id " + std::to_string(id) + " names no library", at);
        }
        return true;
    }

    // Depth-first over the references, without recursion; an object reached again while it
    // is still open closes a cycle.
    bool checkCycles() {
        // An id without a mark has not been visited. Open means it is on the stack now, Done that
        // everything it reaches has been followed.
        enum class Mark : std::uint8_t { Open, Done };
        std::unordered_map<std::int32_t, Mark> marks;
        struct Frame {
            std::int32_t id;
            const Object* object;
            std::size_t next;
        };
        std::vector<Frame> stack;
        const auto children = [](const Object& object) -> const std::vector<Value>& {
            // A string object has no elements, so its frame closes on the first look.
            return object.kind == Object::Kind::Class ? object.members : object.elements;
        };
        // Starts from every object, not just the root, so that a cycle the root does not reach is
        // found too. The map has no fixed order, so which object of a cycle the error names is not
        // settled.
        for (const auto& [start, startObject] : outcome_.message.objects) {
            if (marks.count(start)) continue;
            marks[start] = Mark::Open;
            stack.push_back({start, &startObject, 0});
            while (!stack.empty()) {
                Frame& frame = stack.back();
                const std::vector<Value>& values = children(*frame.object);
                if (frame.next == values.size()) {
                    marks[frame.id] = Mark::Done;
                    stack.pop_back();
                    continue;
                }
                // `next` advances before a child is pushed: the parent then resumes with its
                // following value, and push_back may move the frames, after which `frame` must not
                // be used.
                const Value& value = values[frame.next++];
                if (value.kind != Value::Kind::Reference) continue;
                const auto mark = marks.find(value.id);
                if (mark != marks.end() && mark->second == Mark::Open) {
                    return fail(ErrorKind::ReferenceCycle, "object " + std::to_string(value.id) + " reaches itself through references",
                                outcome_.message.objects.at(value.id).offset);
                }
                // Reaching a finished object again is ordinary sharing: if 1 refers to 2 and 3 and
                // both refer to 4, the second visit to 4 ends here.
                if (mark != marks.end()) continue;
                marks[value.id] = Mark::Open;
                // Relies on checkIds having found every referenced id in the table. The pointers
                // in the frames stay valid because the table does not change during the walk.
                stack.push_back({value.id, &outcome_.message.objects.at(value.id), 0});
            }
        }
        return true;
    }

    // An id to be checked after reading, with the offset an error should report, since position_
    // will have moved on by then.
    struct IdUse {
        std::int32_t id;
        std::size_t at;
    };

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    std::size_t elementBudget_;
    ReadOutcome outcome_;
    // Class layouts by the id of the object that declared them. They are needed only while
    // reading; each object keeps its own layout alive through a shared pointer.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassMetadata>> metadata_;
    std::vector<IdUse> references_;
    std::vector<IdUse> libraryUses_;
};

} // namespace

// The bytes have to live only as long as the call, since names and texts are copied into the
// outcome.
ReadOutcome Read(std::span<const std::uint8_t> bytes) {
    return Reader(bytes).run();
}

} // namespace engine::nrbf
