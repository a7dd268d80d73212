// The quick JSON reader and writer against nlohmann's: a text the quick reader takes is read
// by nlohmann as the same value, kinds of numbers included, and a value the quick writer takes
// is written byte for byte as nlohmann writes it, on one line and indented.
#include "engine/store/JsonReader.h"
#include "engine/store/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Json = nlohmann::ordered_json;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Json quick;
    const bool taken = engine::JsonReader::read(text, quick);
    const Json reference = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (reference.is_discarded()) {
        if (taken) std::abort();
        return 0;
    }
    if (taken && quick.dump() != reference.dump()) std::abort();
    for (const int indent : {-1, 0, 2}) {
        std::string written;
        if (engine::JsonWriter::write(reference, indent, written) && written != reference.dump(indent)) std::abort();
    }
    return 0;
}
