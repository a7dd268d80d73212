#pragma once

#include "engine/store/ReadResult.h"
#include "engine/store/StoreFile.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class LoadStatus {
    Loaded,
    NoFile,     // first run: the store starts empty
    MovedAside, // the file was unusable; it was kept as movedTo and the store starts empty
    MoveFailed, // the file was unusable and could not be moved; it is left as it was
};

struct LoadResult {
    LoadStatus status = LoadStatus::Loaded;
    std::filesystem::path movedTo;
    std::string message; // why the file was unusable
};

// The game's key-value preferences, kept in memory and saved as one file:
// {"ints": {...}, "floats": {...}, "strings": {...}}, keys sorted. A key holds
// one kind at a time; setting it as another kind replaces it. Setting a key to what it
// already holds is no change; StoreWriter decides when a change reaches the file.
class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path file);

    // Replaces the entries with the file's. An unusable file is moved aside, never overwritten.
    LoadResult load();
    // Writes the whole store at once; the result says why it failed, and the old file stays.
    SaveResult save();
    // Entries differ from what was last loaded or saved.
    bool changed() const { return changed_; }

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    nlohmann::ordered_json toJson() const;
    const std::filesystem::path& file() const { return file_; }

private:
    // Alternatives in the order of the file's members.
    using Value = std::variant<std::int32_t, float, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    template <class V>
    V get(std::string_view key, V defaultValue) const;
    void set(std::string_view key, Value value);

    static ReadResult parse(std::string_view text, Entries& out);
    template <std::size_t Kind>
    static ReadResult readKind(const nlohmann::ordered_json& root, Entries& out);
    LoadResult moveAside(std::string problem);

    std::filesystem::path file_;
    Entries entries_;
    // An unusable file that could not be moved aside is never written over.
    bool fileProtected_ = false;
    bool changed_ = false;
};

} // namespace engine
