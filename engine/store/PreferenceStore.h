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
#include <vector>

namespace engine {

enum class LoadStatus {
    Loaded,
    NoFile,     // first run: the store starts empty
    MovedAside, // the file was unusable; it was kept as movedTo and the store starts empty
    MoveFailed, // the file was unusable and could not be moved; it is left as it was
    Salvaged,   // some members were unreadable and dropped; a byte-exact copy was kept as movedTo
    Unreadable, // the file exists but cannot be read; it is left alone and never written
};

struct LoadResult {
    LoadStatus status = LoadStatus::Loaded;
    std::filesystem::path movedTo;
    std::string message; // why the file was unusable, or what was dropped from it

    // The player lost something, or may have: the game says so.
    bool damaged() const {
        return status == LoadStatus::MovedAside || status == LoadStatus::MoveFailed || status == LoadStatus::Salvaged;
    }
};

// The game's key-value preferences, kept in memory and saved as one file:
// {"ints": {...}, "floats": {...}, "strings": {...}}, keys sorted. A key holds
// one kind at a time; setting it as another kind replaces it. Setting a key to what it
// already holds is no change; StoreWriter decides when a change reaches the file.
class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path file);

    // Replaces the entries with the file's. Members that cannot be read (a wrong type, a key
    // given twice) are dropped and the rest kept, with a byte-exact copy of the file beside
    // it; a file that is not a JSON object at all is moved aside, never overwritten. A file
    // that cannot be read is left alone and the store will not write over it.
    LoadResult load();
    const LoadResult& lastLoad() const { return lastLoad_; }
    // Writes the whole store at once; the result says why it failed, and the old file stays.
    SaveResult save();
    // Entries differ from what was last loaded or saved.
    bool changed() const { return changed_; }
    // The last save did not reach the file.
    bool saveFailed() const { return saveFailed_; }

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

    // Fails only when nothing can be read; each dropped member adds a line to `dropped`.
    static ReadResult parse(std::string_view text, Entries& out, std::vector<std::string>& dropped);
    template <std::size_t Kind>
    static void readKind(const nlohmann::ordered_json& root, Entries& out, std::vector<std::string>& dropped);
    LoadResult readFile();
    LoadResult moveAside(std::string problem);
    LoadResult keepCopy(const std::string& bytes, const std::vector<std::string>& dropped);

    std::filesystem::path file_;
    Entries entries_;
    LoadResult lastLoad_;
    // An unusable or unreadable file that is still in place is never written over.
    bool fileProtected_ = false;
    bool changed_ = false;
    bool saveFailed_ = false;
};

} // namespace engine
