#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Byte scanning shared by the JSON reader and writer.
namespace engine::json_bytes {

// A string byte that stands for itself in JSON text: printable ASCII but the quote and the
// backslash. Others are control characters to escape or the start of a UTF-8 sequence.
inline constexpr auto kPlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int byte = 0x20; byte < 0x80; ++byte) plain[static_cast<std::size_t>(byte)] = byte != '"' && byte != '\\';
    return plain;
}();
inline bool isPlain(unsigned char byte) { return kPlainBytes[byte]; }

// Where the machine is little-endian, the plain-byte tests below go eight bytes a step.
inline constexpr bool kWordSteps = std::endian::native == std::endian::little;

// The eight bytes at `at` with the high bit set in each byte that is not plain. The lowest
// flagged byte is exact (a false flag can only follow a true one); `at` has 8 bytes.
inline std::uint64_t notPlainFlags(const char* at) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    const std::uint64_t quote = word ^ (kOnes * '"');
    const std::uint64_t backslash = word ^ (kOnes * '\\');
    return (((word - kOnes * 0x20) & ~word) | ((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) | word) &
           kHighs;
}

// Short runs (between the escapes of a text nested in a text) go byte by byte; longer
// ones eight bytes a step.
inline constexpr int kByteSteps = 8;

// The first byte at or after `at` that is not plain, or `end`.
inline const char* skipPlain(const char* at, const char* end) {
    for (int i = 0; i < kByteSteps; ++i, ++at) {
        if (at == end || !isPlain(static_cast<unsigned char>(*at))) return at;
    }
    if constexpr (kWordSteps) {
        while (end - at >= 8) {
            if (const std::uint64_t flags = notPlainFlags(at); flags != 0) return at + std::countr_zero(flags) / 8;
            at += 8;
        }
    }
    while (at != end && isPlain(static_cast<unsigned char>(*at))) ++at;
    return at;
}

// Copies the plain bytes from `at` to `write` up to the first byte that is not plain (or
// `end`), moving both past them. `write` must have room for end - at bytes.
inline void copyPlain(const char*& at, const char* end, char*& write) {
    for (int i = 0; i < kByteSteps; ++i) {
        if (at == end || !isPlain(static_cast<unsigned char>(*at))) return;
        *write++ = *at++;
    }
    if constexpr (kWordSteps) {
        while (end - at >= 8) {
            std::memcpy(write, at, 8);
            const std::uint64_t flags = notPlainFlags(at);
            const std::size_t plain = flags == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(flags) / 8);
            at += plain;
            write += plain;
            if (plain < 8) return;
        }
    }
    while (at != end && isPlain(static_cast<unsigned char>(*at))) *write++ = *at++;
}

// The length of the well-formed UTF-8 sequence starting at `at` (no overlong forms,
// surrogates or code points past U+10FFFF, as nlohmann takes it), or 0.
inline std::size_t utf8Length(const char* at, const char* end) {
    const auto lead = static_cast<unsigned char>(*at);
    std::size_t following = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        following = 1;
    } else if (lead == 0xE0) {
        following = 2;
        low = 0xA0;
    } else if (lead == 0xED) {
        following = 2;
        high = 0x9F;
    } else if (lead >= 0xE1 && lead <= 0xEF) {
        following = 2;
    } else if (lead == 0xF0) {
        following = 3;
        low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        following = 3;
    } else if (lead == 0xF4) {
        following = 3;
        high = 0x8F;
    } else {
        return 0;
    }
    if (static_cast<std::size_t>(end - at) <= following) return 0;
    for (std::size_t i = 1; i <= following; ++i) {
        const auto byte = static_cast<unsigned char>(at[i]);
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return 0;
    }
    return following + 1;
}

// Text written at a raw position into a string that grows as needed (doubling, but never
// past `largest`, what the whole text can come to when that is known). Appends to what the
// string holds; finish() trims it to what was written, abandon() restores it.
class GrowingText {
public:
    GrowingText(std::string& text, std::size_t expected, std::size_t largest = SIZE_MAX)
        : text_(text), start_(text.size()), largest_(largest) {
        text_.resize(start_ + expected);
        write = text_.data() + start_;
    }

    std::size_t room() const { return static_cast<std::size_t>(text_.data() + text_.size() - write); }
    void reserve(std::size_t bytes) {
        if (room() >= bytes) return;
        const auto used = static_cast<std::size_t>(write - text_.data());
        text_.resize(std::max(std::min(text_.size() * 2, largest_), used + bytes));
        write = text_.data() + used;
    }
    // A long text gives back the room its last doubling left unused.
    void finish() {
        text_.resize(static_cast<std::size_t>(write - text_.data()));
        if (text_.capacity() - text_.size() > std::max<std::size_t>(text_.size() / 8, 4096)) text_.shrink_to_fit();
    }
    void abandon() { text_.resize(start_); }

    char* write;

private:
    std::string& text_;
    std::size_t start_;
    std::size_t largest_;
};

// Copies the plain bytes from `at` into `text` up to the first byte that is not plain or
// `end`, leaving room for `spare` bytes after them; a long run may stop short (at a plain
// byte), to be continued.
inline void copyPlainInto(const char*& at, const char* end, GrowingText& text, std::size_t spare) {
    // A little room at a time: the text doubles when a long run fills it.
    constexpr std::size_t kStep = 8;
    text.reserve(std::min(static_cast<std::size_t>(end - at), kStep) + spare);
    const char* stop = at + std::min(static_cast<std::size_t>(end - at), text.room() - spare);
    copyPlain(at, stop, text.write);
}

} // namespace engine::json_bytes
