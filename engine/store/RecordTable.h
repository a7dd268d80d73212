#pragma once

#include "engine/store/JsonCodec.h"
#include "engine/store/JsonReader.h"
#include "engine/store/JsonValue.h"
#include "engine/store/JsonWriter.h"
#include "engine/store/ReadResult.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// One saved member of record T: its JSON name and how to write, read and
// default it. Built by field() so the member's kind is checked once, here.
template <class T>
struct RecordField {
    std::string name;
    std::function<nlohmann::ordered_json(const T&)> write;
    std::function<void(const T&, std::string& text)> append;
    std::function<bool(JsonReader&, T&)> readText;
    // value is null when the member is absent from the JSON.
    std::function<ReadResult(const nlohmann::ordered_json* value, T&, const std::string& path)> read;
};

// The single declaration of a saved record's members, used both ways: a
// member is written and read under the same name, in declaration order.
// Unknown members are skipped and missing ones take the table's default, so
// saves from older and newer builds keep loading.
template <class T>
class RecordTable {
public:
    RecordTable(std::initializer_list<RecordField<T>> fields) : fields_(fields) {
        for (const RecordField<T>& f : fields_) {
            std::string key;
            JsonWriter::appendString(f.name, key);
            keys_.push_back(key + ':');
        }
    }

    // Members are added at the end, not looked up first: the table names each once.
    nlohmann::ordered_json write(const T& record) const {
        auto json = nlohmann::ordered_json::object();
        auto& members = json.get_ref<nlohmann::ordered_json::object_t&>();
        members.reserve(fields_.size());
        for (const RecordField<T>& f : fields_) members.emplace_back(f.name, f.write(record));
        return json;
    }

    // The text JsonValue::dump gives of write(record), without building the JSON value.
    void append(const T& record, std::string& text) const {
        text += '{';
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (i > 0) text += ',';
            text += keys_[i];
            fields_[i].append(record, text);
        }
        text += '}';
    }

    ReadResult read(const nlohmann::ordered_json& json, T& record, const std::string& path) const {
        if (!json.is_object()) return ReadResult::mismatch(path, "object", json);
        const auto& members = json.get_ref<const nlohmann::ordered_json::object_t&>();
        // One buffer for every member's path (JsonValue::memberPath's form).
        std::string memberPath = path.empty() ? std::string() : path + '.';
        const std::size_t parentLength = memberPath.size();
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            const RecordField<T>& f = fields_[i];
            // What this table wrote has its members in the table's order: looked at first.
            const nlohmann::ordered_json* value = nullptr;
            if (i < members.size() && (members.begin() + i)->first == f.name) {
                value = &(members.begin() + i)->second;
            } else if (const auto found = json.find(f.name); found != json.end()) {
                value = &*found;
            }
            memberPath.resize(parentLength);
            memberPath += f.name;
            ReadResult result = f.read(value, record, memberPath);
            if (!result.ok()) return result;
        }
        return {};
    }

    // Reads the members straight from text laid out as write() lays them out: every member,
    // in order, and no other. False for any other text, which read() then takes through its
    // JSON value (defaults, unknown members and error messages are read()'s).
    bool readText(JsonReader& reader, T& record) const {
        if (!reader.take('{')) return false;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (i > 0 && !reader.take(',')) return false;
            if (!reader.key(fields_[i].name) || !fields_[i].readText(reader, record)) return false;
        }
        return reader.take('}');
    }

private:
    std::vector<RecordField<T>> fields_;
    std::vector<std::string> keys_; // each field's name as a JSON key, with its colon
};

// A record declares its table as `static const RecordTable<T>& fields()`.
template <class T>
concept Record = requires {
    { T::fields() } -> std::convertible_to<const RecordTable<T>&>;
};

template <Record R>
struct JsonCodec<R> {
    static nlohmann::ordered_json write(const R& record) { return R::fields().write(record); }

    static void append(const R& record, std::string& text) { R::fields().append(record, text); }

    static bool readText(JsonReader& reader, R& out) { return R::fields().readText(reader, out); }

    static ReadResult read(const nlohmann::ordered_json& json, R& out, const std::string& path) {
        return R::fields().read(json, out, path);
    }
};

template <class T, class M>
RecordField<T> field(std::string name, M T::*member, std::type_identity_t<M> defaultValue) {
    static_assert(JsonCodable<M>, "this member kind has no JsonCodec");
    return {std::move(name),
            [member](const T& record) { return nlohmann::ordered_json(JsonCodec<M>::write(record.*member)); },
            [member](const T& record, std::string& text) { JsonCodec<M>::append(record.*member, text); },
            [member](JsonReader& reader, T& record) { return JsonCodec<M>::readText(reader, record.*member); },
            [member, defaultValue](const nlohmann::ordered_json* value, T& record, const std::string& path) {
                if (value == nullptr) {
                    record.*member = defaultValue;
                    return ReadResult{};
                }
                return JsonCodec<M>::read(*value, record.*member, path);
            }};
}

// A member declared without a default gets its kind's: zero, empty, or for a
// nested record its own table's defaults, as if it had been read from {}.
template <class M>
M kindDefault() {
    M value{};
    if constexpr (Record<M>) M::fields().read(nlohmann::ordered_json::object(), value, "");
    return value;
}

template <class T, class M>
RecordField<T> field(std::string name, M T::*member) {
    return field(std::move(name), member, kindDefault<M>());
}

template <Record T>
nlohmann::ordered_json toJson(const T& record) {
    return JsonCodec<T>::write(record);
}

// On error the record is left as it was, never half read.
template <Record T>
ReadResult fromJson(const nlohmann::ordered_json& json, T& record) {
    T staged = record;
    ReadResult result = JsonCodec<T>::read(json, staged, "");
    if (result.ok()) record = std::move(staged);
    return result;
}

template <Record T>
std::string toJsonText(const T& record) {
    std::string text;
    JsonCodec<T>::append(record, text);
    return text;
}

// The whole of `text` read by the table's readText; false leaves `record` unspecified.
template <Record T>
bool readRecordText(std::string_view text, T& record) {
    JsonReader reader(text);
    return JsonCodec<T>::readText(reader, record) && reader.atEnd();
}

// A text this game wrote is read straight into the record; any other through its JSON value.
template <Record T>
ReadResult fromJsonText(std::string_view text, T& record) {
    if (T staged = record; readRecordText(text, staged)) {
        record = std::move(staged);
        return {};
    }
    nlohmann::ordered_json json;
    ReadResult result = JsonValue::parse(text, json);
    return result.ok() ? fromJson(json, record) : result;
}

} // namespace engine
