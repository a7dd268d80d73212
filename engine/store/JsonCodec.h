#pragma once

#include "engine/store/JsonReader.h"
#include "engine/store/JsonValue.h"
#include "engine/store/JsonWriter.h"
#include "engine/store/ReadResult.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// How one C++ member kind is written to and read from JSON, and written straight to JSON
// text (`append`, the one-line text JsonValue::dump gives of `write`) and read straight from
// it (`readText`, true only where `read` of the text's JSON value would give the same and
// succeed; false sends the caller to `read`). Specialised
// below for the scalar kinds, enumerations and vectors, and in
// RecordTable.h for records; a kind without a specialisation has no
// write(), which JsonCodable reports at the table declaration.
template <class M>
struct JsonCodec {};

template <class M>
concept JsonCodable = requires(const M& value, const nlohmann::ordered_json& json, M& out, std::string& text,
                                JsonReader& reader) {
    { JsonCodec<M>::write(value) } -> std::convertible_to<nlohmann::ordered_json>;
    JsonCodec<M>::append(value, text);
    { JsonCodec<M>::readText(reader, out) } -> std::same_as<bool>;
    { JsonCodec<M>::read(json, out, std::string()) } -> std::same_as<ReadResult>;
};

// A scalar member read from text through the same conversion as from its JSON value.
template <class M>
bool readScalarText(JsonReader& reader, M& out) {
    nlohmann::ordered_json value;
    return reader.scalar(value) && JsonCodec<M>::read(value, out, std::string()).ok();
}

template <>
struct JsonCodec<bool> {
    static nlohmann::ordered_json write(bool value);
    static void append(bool value, std::string& text);
    static ReadResult read(const nlohmann::ordered_json& json, bool& out, const std::string& path);
    static bool readText(JsonReader& reader, bool& out) { return readScalarText(reader, out); }
};

template <>
struct JsonCodec<float> {
    static nlohmann::ordered_json write(float value);
    static void append(float value, std::string& text);
    static ReadResult read(const nlohmann::ordered_json& json, float& out, const std::string& path);
    static bool readText(JsonReader& reader, float& out) { return readScalarText(reader, out); }
};

template <>
struct JsonCodec<double> {
    static nlohmann::ordered_json write(double value);
    static void append(double value, std::string& text);
    static ReadResult read(const nlohmann::ordered_json& json, double& out, const std::string& path);
    static bool readText(JsonReader& reader, double& out) { return readScalarText(reader, out); }
};

template <>
struct JsonCodec<std::string> {
    static nlohmann::ordered_json write(const std::string& value);
    static void append(const std::string& value, std::string& text);
    static ReadResult read(const nlohmann::ordered_json& json, std::string& out, const std::string& path);
    static bool readText(JsonReader& reader, std::string& out);
};

// Any integer that fits in int64_t; bool has its own codec.
template <class M>
concept JsonInteger = std::integral<M> && !std::same_as<M, bool> &&
                      std::in_range<std::int64_t>(std::numeric_limits<M>::max());

template <JsonInteger M>
struct JsonCodec<M> {
    static nlohmann::ordered_json write(M value) { return value; }

    static void append(M value, std::string& text) {
        if constexpr (std::is_signed_v<M>) {
            JsonWriter::appendNumber(static_cast<std::int64_t>(value), text);
        } else {
            JsonWriter::appendNumber(static_cast<std::uint64_t>(value), text);
        }
    }

    static ReadResult read(const nlohmann::ordered_json& json, M& out, const std::string& path) {
        std::int64_t wide = 0;
        ReadResult result = JsonValue::readInteger(json, std::numeric_limits<M>::min(),
                                                   std::numeric_limits<M>::max(), wide, path);
        if (result.ok()) out = static_cast<M>(wide);
        return result;
    }

    static bool readText(JsonReader& reader, M& out) { return readScalarText(reader, out); }
};

// Enumerations are saved as their numbers so renaming an enumerator keeps old saves readable.
template <class E>
    requires std::is_enum_v<E>
struct JsonCodec<E> {
    using Number = std::underlying_type_t<E>;

    static nlohmann::ordered_json write(E value) { return JsonCodec<Number>::write(static_cast<Number>(value)); }

    static void append(E value, std::string& text) { JsonCodec<Number>::append(static_cast<Number>(value), text); }

    static ReadResult read(const nlohmann::ordered_json& json, E& out, const std::string& path) {
        Number number{};
        ReadResult result = JsonCodec<Number>::read(json, number, path);
        if (result.ok()) out = static_cast<E>(number);
        return result;
    }

    static bool readText(JsonReader& reader, E& out) { return readScalarText(reader, out); }
};

template <JsonCodable E>
struct JsonCodec<std::vector<E>> {
    static nlohmann::ordered_json write(const std::vector<E>& items) {
        auto array = nlohmann::ordered_json::array();
        for (const E& item : items) array.push_back(JsonCodec<E>::write(item));
        return array;
    }

    static void append(const std::vector<E>& items, std::string& text) {
        text += '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) text += ',';
            JsonCodec<E>::append(items[i], text);
        }
        text += ']';
    }

    static ReadResult read(const nlohmann::ordered_json& json, std::vector<E>& out, const std::string& path) {
        if (!json.is_array()) return ReadResult::mismatch(path, "array", json);
        std::vector<E> items;
        items.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            // Read into a fresh element: std::vector<bool> hands out proxies, not bool&.
            E item{};
            ReadResult result = JsonCodec<E>::read(json[i], item, JsonValue::elementPath(path, i));
            if (!result.ok()) return result;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return {};
    }

    static bool readText(JsonReader& reader, std::vector<E>& out) {
        if (!reader.take('[')) return false;
        std::vector<E> items;
        if (!reader.take(']')) {
            do {
                E item{};
                if (!JsonCodec<E>::readText(reader, item)) return false;
                items.push_back(std::move(item));
            } while (reader.take(','));
            if (!reader.take(']')) return false;
        }
        out = std::move(items);
        return true;
    }
};

} // namespace engine
