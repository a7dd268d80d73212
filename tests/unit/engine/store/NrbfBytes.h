#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// Hand-written messages of the binary record format, piece by piece, for the reader's tests.
namespace nrbf_bytes {

using Bytes = std::vector<std::uint8_t>;

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes B(std::initializer_list<int> bytes) {
    Bytes out;
    for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

// An Int32, little-endian.
inline Bytes I32(std::int32_t value) {
    const auto raw = static_cast<std::uint32_t>(value);
    return B({static_cast<int>(raw & 0xFF), static_cast<int>((raw >> 8) & 0xFF), static_cast<int>((raw >> 16) & 0xFF),
              static_cast<int>(raw >> 24)});
}

// A length-prefixed string: the length in 7-bit groups, low group first, then the UTF-8.
inline Bytes Text(std::string_view text) {
    Bytes out;
    auto length = static_cast<std::uint32_t>(text.size());
    do {
        const auto part = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        out.push_back(length ? part | 0x80 : part);
    } while (length);
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// Header: record 0, root id, header id -1, version 1.0.
inline Bytes Header(std::int32_t root = 1) { return B({0x00}) + I32(root) + I32(-1) + I32(1) + I32(0); }
inline Bytes End() { return B({0x0B}); }

inline constexpr std::string_view kAssembly = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kList =
    "System.Collections.Generic.List`1[[TutorialData, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";

// Two tasks as a standard binary formatter writes a TutorialDataList, record by record:
//   "Shoot 4 fish"  cnt 4  rewarded 20  equipmentType null    equipmentCategory "Fishes"
//   "Shoot a carp"  cnt 0  rewarded 15  equipmentType "Carp"  equipmentCategory "Fishes" (a reference)
inline Bytes GoldenTwoTasks() {
    return Header(1)                                       // 00 | root 1 | header -1 | 1 | 0
           + B({0x0C}) + I32(2) + Text(kAssembly)          // BinaryLibrary id 2
           + B({0x05}) + I32(1) + Text("TutorialDataList") // ClassWithMembersAndTypes id 1
           + I32(1) + Text("TutorialTask")                 //   1 member
           + B({0x03}) + Text(kList)                       //   SystemClass, its type name
           + I32(2)                                        //   library 2
           + B({0x09}) + I32(3)                            //   TutorialTask: MemberReference 3
           + B({0x04}) + I32(3) + Text(kList)              // SystemClassWithMembersAndTypes id 3
           + I32(3) + Text("_items") + Text("_size") + Text("_version")
           + B({0x04, 0x00, 0x00})                         //   Class, Primitive, Primitive
           + Text("TutorialData[]") + I32(2)               //   _items: ClassTypeInfo, library 2
           + B({0x08, 0x08})                               //   _size, _version: Int32
           + B({0x09}) + I32(4)                            //   _items: MemberReference 4
           + I32(2) + I32(2)                               //   _size 2, _version 2
           + B({0x07}) + I32(4) + B({0x00}) + I32(1)       // BinaryArray id 4, Single, rank 1
           + I32(4)                                        //   length 4 (the list's capacity)
           + B({0x04}) + Text("TutorialData") + I32(2)     //   element type Class, library 2
           + B({0x09}) + I32(5) + B({0x09}) + I32(6)       //   MemberReference 5, 6
           + B({0x0D, 0x02})                               //   ObjectNullMultiple256: 2 nulls
           + B({0x05}) + I32(5) + Text("TutorialData")     // ClassWithMembersAndTypes id 5
           + I32(5) + Text("name") + Text("cnt") + Text("rewarded") + Text("equipmentType") + Text("equipmentCategory")
           + B({0x01, 0x00, 0x00, 0x01, 0x01})             //   String, Primitive, Primitive, String, String
           + B({0x08, 0x08})                               //   cnt, rewarded: Int32
           + I32(2)                                        //   library 2
           + B({0x06}) + I32(7) + Text("Shoot 4 fish")     //   name: BinaryObjectString 7
           + I32(4) + I32(20)                              //   cnt 4, rewarded 20
           + B({0x0A})                                     //   equipmentType: ObjectNull
           + B({0x06}) + I32(8) + Text("Fishes")           //   equipmentCategory: BinaryObjectString 8
           + B({0x01}) + I32(6) + I32(5)                   // ClassWithId id 6, metadata of 5
           + B({0x06}) + I32(9) + Text("Shoot a carp")     //   name
           + I32(0) + I32(15)                              //   cnt 0, rewarded 15
           + B({0x06}) + I32(10) + Text("Carp")            //   equipmentType
           + B({0x09}) + I32(8)                            //   equipmentCategory: MemberReference 8
           + End();                                        // MessageEnd
}

} // namespace nrbf_bytes
