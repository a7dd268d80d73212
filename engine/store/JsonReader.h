#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A quick reader of well-formed JSON text that gives exactly the value nlohmann's parser
// gives, at a fraction of its cost on the long nested texts of a big save. It declines what
// it is not sure of (malformed text, a key given twice, a byte-order mark, a number beyond
// the 64-bit or double range, nesting past a few hundred levels): the caller then hands the
// text to nlohmann's parser, which reads it or says what is wrong in its own words.
class JsonReader {
public:
    using Json = nlohmann::ordered_json;

    // False when declined; `out` is then unspecified.
    static bool read(std::string_view text, Json& out);

    // A cursor over `text` for readers that know the layout they expect (a record's members
    // in order): each step skips whitespace first and says false where the text is not what
    // was asked for, or is declined as above.
    explicit JsonReader(std::string_view text);
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;
    ~JsonReader();

    bool take(char c);
    // A member named `name`, up to its colon.
    bool key(std::string_view name);
    // A string, number, true, false or null, with the kind the whole-text read gives it.
    bool scalar(Json& out);
    // Nothing but whitespace is left.
    bool atEnd();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
