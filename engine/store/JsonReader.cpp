#include "engine/store/JsonReader.h"

#include "engine/store/JsonBytes.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {
using Json = JsonReader::Json;

// Deeper texts go to nlohmann's parser, which does not recurse.
constexpr int kDeepestNesting = 256;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Writes the code point at `write`, moving it past; at most 4 bytes.
void putUtf8(char*& write, std::uint32_t code) {
    if (code < 0x80) {
        *write++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *write++ = static_cast<char>(0xC0 | (code >> 6));
        *write++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *write++ = static_cast<char>(0xE0 | (code >> 12));
        *write++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *write++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *write++ = static_cast<char>(0xF0 | (code >> 18));
        *write++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *write++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *write++ = static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

class JsonReader::Impl {
public:
    explicit Impl(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool document(Json& out) {
        // A byte-order mark is nlohmann's to skip (or to refuse when it is broken).
        if (at_ != end_ && static_cast<unsigned char>(*at_) == 0xEF) return false;
        skipSpace();
        if (!value(out, 0)) return false;
        skipSpace();
        return at_ == end_;
    }

    // The cursor's steps (see JsonReader); each skips the whitespace before it.
    bool nextIs(char c) {
        skipSpace();
        return take(c);
    }

    bool key(std::string_view expected) {
        skipSpace();
        if (at_ == end_ || *at_ != '"') return false;
        // A name written plainly is compared where it stands; any other is decoded first.
        const std::size_t length = expected.size();
        const bool plain = json_bytes::skipPlain(expected.data(), expected.data() + length) == expected.data() + length;
        if (plain && static_cast<std::size_t>(end_ - at_) > length + 1 && at_[length + 1] == '"' &&
            std::string_view(at_ + 1, length) == expected) {
            at_ += length + 2;
        } else if (std::string name; !string(name) || name != expected) {
            return false;
        }
        return nextIs(':');
    }

    bool scalar(Json& out) {
        skipSpace();
        return at_ != end_ && *at_ != '{' && *at_ != '[' && value(out, 0);
    }

    bool atEnd() {
        skipSpace();
        return at_ == end_;
    }

private:
    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    bool take(char c) {
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    bool word(std::string_view expected) {
        if (static_cast<std::size_t>(end_ - at_) < expected.size() || std::string_view(at_, expected.size()) != expected) {
            return false;
        }
        at_ += expected.size();
        return true;
    }

    bool value(Json& out, int depth) {
        if (at_ == end_) return false;
        switch (*at_) {
        case '{':
            return object(out, depth);
        case '[':
            return array(out, depth);
        case '"': {
            std::string text;
            if (!string(text)) return false;
            out = std::move(text);
            return true;
        }
        case 't':
            out = true;
            return word("true");
        case 'f':
            out = false;
            return word("false");
        case 'n':
            out = nullptr;
            return word("null");
        default:
            return number(out);
        }
    }

    // Members wait on a stack shared by every level until their object is complete, then
    // move into it at its exact size: an object's map never grows, which would copy its keys.
    bool object(Json& out, int depth) {
        if (depth == kDeepestNesting) return false;
        ++at_;
        const std::size_t first = pending_.size();
        skipSpace();
        if (!take('}')) {
            do {
                skipSpace();
                std::string key;
                if (at_ == end_ || *at_ != '"' || !string(key)) return false;
                // A repeated key is settled by nlohmann's parser (or the caller's rule for repeats).
                for (std::size_t i = first; i < pending_.size(); ++i) {
                    if (pending_[i].first == key) return false;
                }
                skipSpace();
                if (!take(':')) return false;
                skipSpace();
                Json member;
                if (!value(member, depth + 1)) return false;
                pending_.emplace_back(std::move(key), std::move(member));
                skipSpace();
            } while (take(','));
            if (!take('}')) return false;
        }
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        members.reserve(pending_.size() - first);
        for (std::size_t i = first; i < pending_.size(); ++i) {
            members.emplace_back(std::move(pending_[i].first), std::move(pending_[i].second));
        }
        pending_.resize(first);
        return true;
    }

    bool array(Json& out, int depth) {
        if (depth == kDeepestNesting) return false;
        ++at_;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        skipSpace();
        if (take(']')) return true;
        do {
            skipSpace();
            if (!value(items.emplace_back(), depth + 1)) return false;
            skipSpace();
        } while (take(','));
        return take(']');
    }

    // nlohmann's kinds: an integer is unsigned unless it has a sign, and one that does not
    // fit 64 bits becomes a double there (here it is declined, so nlohmann decides).
    bool number(Json& out) {
        const char* start = at_;
        take('-');
        if (take('0')) {
        } else if (at_ != end_ && isDigit(*at_)) {
            skipDigits();
        } else {
            return false;
        }
        bool integral = true;
        if (take('.')) {
            integral = false;
            if (!skipDigits()) return false;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            integral = false;
            ++at_;
            if (!take('+')) take('-');
            if (!skipDigits()) return false;
        }
        if (!integral) return convert<double>(start, out);
        return *start == '-' ? convert<std::int64_t>(start, out) : convert<std::uint64_t>(start, out);
    }

    bool skipDigits() {
        const char* start = at_;
        while (at_ != end_ && isDigit(*at_)) ++at_;
        return at_ != start;
    }

    template <class Number>
    bool convert(const char* start, Json& out) {
        Number number{};
        const auto [stop, error] = std::from_chars(start, at_, number);
        if (error != std::errc() || stop != at_) return false;
        out = number;
        return true;
    }

    // The loops keep their places in locals: a write through a char pointer could otherwise
    // be any member.
    bool string(std::string& out) {
        constexpr std::size_t kLongestDecoded = 4; // one code point
        const char* at = at_ + 1;
        const char* const end = end_;
        out.clear();
        // A short string's own room to start; never more than the rest of the text (an
        // escape is never shorter than what it stands for).
        json_bytes::GrowingText text(out, 15, static_cast<std::size_t>(end - at));
        for (;;) {
            json_bytes::copyPlainInto(at, end, text, kLongestDecoded);
            if (at == end) return false;
            if (json_bytes::isPlain(static_cast<unsigned char>(*at))) continue; // out of room
            if (*at == '"') {
                at_ = at + 1;
                text.finish();
                return true;
            }
            if (*at == '\\') {
                if (end - at < 2) return false;
                if (const char named = unescaped(at[1]); named != 0) {
                    *text.write++ = named;
                    at += 2;
                    continue;
                }
                if (at[1] != 'u') return false;
                at_ = at + 2;
                if (!codePointEscape(text.write)) return false;
                at = at_;
                continue;
            }
            // A control character or a byte that is not well-formed UTF-8.
            const std::size_t length = json_bytes::utf8Length(at, end);
            if (length == 0) return false;
            text.write = std::copy(at, at + length, text.write);
            at += length;
        }
    }

    // What a one-letter escape stands for, or 0.
    static char unescaped(char letter) {
        switch (letter) {
        case '"': return '"';
        case '\\': return '\\';
        case '/': return '/';
        case 'b': return '\b';
        case 'f': return '\f';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        default: return 0;
        }
    }

    // The four hex digits after "\u" (and a second escape for a surrogate pair).
    bool codePointEscape(char*& write) {
        std::uint32_t code = 0;
        if (!hex4(code) || (code >= 0xDC00 && code <= 0xDFFF)) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!take('\\') || !take('u') || !hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        putUtf8(write, code);
        return true;
    }

    bool hex4(std::uint32_t& code) {
        if (end_ - at_ < 4) return false;
        const auto [stop, error] = std::from_chars(at_, at_ + 4, code, 16);
        if (error != std::errc() || stop != at_ + 4) return false;
        at_ += 4;
        return true;
    }

    const char* at_;
    const char* end_;
    std::vector<std::pair<std::string, Json>> pending_;
};

JsonReader::JsonReader(std::string_view text) : impl_(std::make_unique<Impl>(text)) {}

JsonReader::~JsonReader() = default;

bool JsonReader::read(std::string_view text, Json& out) { return Impl(text).document(out); }

bool JsonReader::take(char c) { return impl_->nextIs(c); }

bool JsonReader::key(std::string_view name) { return impl_->key(name); }

bool JsonReader::scalar(Json& out) { return impl_->scalar(out); }

bool JsonReader::atEnd() { return impl_->atEnd(); }

} // namespace engine
