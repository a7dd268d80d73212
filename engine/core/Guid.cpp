/*
 * Formats 128 random bits as version-4 GUID text and checks whether a text has that dashed shape.
 */
#include "engine/core/Guid.h"

#include "engine/core/Random.h"

#include <cctype>

namespace engine {

std::string newGuid(Random& random) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Braced initializers run left to right, so a seeded source fills both halves in the same
    // order each run.
    std::uint64_t bits[2] = {random.nextBits(), random.nextBits()};
    bits[0] = (bits[0] & ~0xF000ull) | 0x4000ull;                 // version 4
    bits[1] = (bits[1] & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull; // RFC 4122 variant
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        const std::uint64_t word = bits[i / 16];
        // Digit 12 is read with shift 60 - 48 = 12, the nibble set to 4 above.
        text += kHex[(word >> (60 - 4 * (i % 16))) & 0xF];
    }
    return text;
}

// Checks the shape only: upper-case digits and other versions pass too.
bool isGuidText(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

} // namespace engine
