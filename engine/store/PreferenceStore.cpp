/*
 * Keeps typed key/value preferences in memory and stores them as one JSON object with a section
 * per kind. Loading reads the file into a separate table, which replaces the live one if the root
 * parses as an object. A file that fails that test is moved aside, and one with some bad members
 * is copied aside while the good ones are used. Setters and deletes touch memory and raise
 * changed_; save() writes everything out. When the original could be neither read nor preserved,
 * fileProtected_ makes save() refuse until a later load clears it.
 */
#include "engine/store/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/store/JsonCodec.h"
#include "engine/store/JsonValue.h"

#include <array>
#include <chrono>
#include <type_traits>
#include <utility>

namespace engine {

namespace {
using Json = nlohmann::ordered_json;

// Indexed like PreferenceStore::Value's alternatives.
constexpr std::array<const char*, 3> kKindNames = {"ints", "floats", "strings"};
} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}

LoadResult PreferenceStore::load() {
    lastLoad_ = readFile();
    return lastLoad_;
}

LoadResult PreferenceStore::readFile() {
    // State is reset before reading, so every early return below leaves an empty store with
    // nothing pending.
    entries_.clear();
    fileProtected_ = false;
    changed_ = false;
    std::error_code error;
    const std::string text = StoreFile::read(file_, error);
    // A missing file is a normal first run: protection stays off, so save() may create it.
    if (error == std::errc::no_such_file_or_directory) return {LoadStatus::NoFile, {}, {}};
    if (error) {
        // Permissions or a folder in the way: the player's file may be fine, so it is not touched.
        fileProtected_ = true;
        std::string problem = "cannot read " + file_.string() + ": " + error.message();
        Log::error("preference store " + problem);
        return {LoadStatus::Unreadable, {}, std::move(problem)};
    }
    // Parsing fills a local table, so a failed parse leaves entries_ empty.
    Entries loaded;
    std::vector<std::string> dropped;
    ReadResult result = parse(text, loaded, dropped);
    if (!result.ok()) return moveAside(result.error);
    // This comes before keepCopy(), so the readable entries stay usable even when the copy fails
    // and saving is disabled.
    entries_ = std::move(loaded);
    return dropped.empty() ? LoadResult{} : keepCopy(text, dropped);
}

// Writes whether or not changed_ is set. On failure changed_ keeps its value, so pending edits
// still count as unsaved.
SaveResult PreferenceStore::save() {
    SaveResult result = fileProtected_
                            ? SaveResult{SaveError::WriteFailed, "the store " + file_.string() + " is kept untouched"}
                            : StoreFile::writeAtomic(file_, JsonValue::dump(toJson(), 2) + "\n");
    saveFailed_ = !result.ok();
    if (result.ok()) changed_ = false;
    return result;
}

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    return get(key, defaultValue);
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const { return get(key, defaultValue); }

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    // The default becomes a std::string because get() deduces V from it, and std::get_if needs the
    // exact alternative type of the variant.
    return get(key, std::string(defaultValue));
}

void PreferenceStore::setInt(std::string_view key, std::int32_t value) { set(key, value); }
void PreferenceStore::setFloat(std::string_view key, float value) { set(key, value); }
void PreferenceStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool PreferenceStore::hasKey(std::string_view key) const { return entries_.contains(key); }

void PreferenceStore::deleteKey(std::string_view key) {
    if (const auto found = entries_.find(key); found != entries_.end()) {
        entries_.erase(found);
        changed_ = true;
    }
}

void PreferenceStore::deleteAll() {
    // Clearing an empty store is no change, but an edit already pending must stay marked.
    changed_ = changed_ || !entries_.empty();
    entries_.clear();
}

Json PreferenceStore::toJson() const {
    auto root = Json::object();
    // All sections are created first, so an empty kind is still written as {} and the section
    // order is fixed.
    for (const char* kind : kKindNames) root[kind] = Json::object();
    for (const auto& [key, value] : entries_) {
        // The variant index picks the section: a float stored under "volume" has index 1 and goes
        // to root["floats"]["volume"].
        root[kKindNames[value.index()]][key] =
            std::visit([](const auto& v) { return Json(JsonCodec<std::decay_t<decltype(v)>>::write(v)); }, value);
    }
    return root;
}

// A kind that does not match yields the default, as if the key were absent.
template <class V>
V PreferenceStore::get(std::string_view key, V defaultValue) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return defaultValue;
    const V* value = std::get_if<V>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void PreferenceStore::set(std::string_view key, Value value) {
    if (const auto found = entries_.find(key); found != entries_.end()) {
        // Variants of different kinds compare unequal, so setting float 1.0 over int 1 replaces
        // the entry and moves the key from "ints" to "floats" at the next save.
        if (found->second == value) return;
        found->second = std::move(value);
    } else {
        entries_.emplace(std::string(key), std::move(value));
    }
    changed_ = true;
}

// A missing kind is an empty one, so tools may seed only the kinds they need.
ReadResult PreferenceStore::parse(std::string_view text, Entries& out, std::vector<std::string>& dropped) {
    Json root;
    std::vector<std::string> repeated;
    ReadResult result = JsonValue::parseFirstOfEachKey(text, root, repeated);
    // Valid JSON with another root, such as an array, fails the whole file; problems below the
    // root merely add to dropped.
    if (result.ok() && !root.is_object()) result = ReadResult::mismatch("", "object", root);
    if (!result.ok()) return result;
    for (const std::string& path : repeated) dropped.push_back(path + ": key given again; the first value is kept");
    // The order decides which kind wins a shared key: {"ints":{"a":1},"floats":{"a":2.5}} keeps
    // the int 1 and reports the float as dropped.
    readKind<0>(root, out, dropped);
    readKind<1>(root, out, dropped);
    readKind<2>(root, out, dropped);
    // Success here does not mean nothing was lost; the caller must also look at dropped.
    return {};
}

template <std::size_t Kind>
void PreferenceStore::readKind(const Json& root, Entries& out, std::vector<std::string>& dropped) {
    using Kinded = std::variant_alternative_t<Kind, Value>;
    const std::string name = kKindNames[Kind];
    const auto member = root.find(name);
    if (member == root.end()) return;
    if (!member->is_object()) {
        // A section of the wrong type is dropped whole, and the other kinds are still read.
        dropped.push_back(ReadResult::mismatch(name, "object", *member).error);
        return;
    }
    for (const auto& item : member->items()) {
        const std::string path = JsonValue::memberPath(name, item.key());
        Kinded value{};
        if (ReadResult result = JsonCodec<Kinded>::read(item.value(), value, path); !result.ok()) {
            // emplace leaves an existing entry alone, so its false result reveals a key already
            // taken by an earlier kind.
            dropped.push_back(std::move(result.error));
        } else if (!out.emplace(item.key(), std::move(value)).second) {
            // One key, one kind: a file that says otherwise was not written by us.
            dropped.push_back(path + ": key is also stored as another kind");
        }
    }
}

LoadResult PreferenceStore::moveAside(std::string problem) {
    std::error_code error;
    const auto movedTo = StoreFile::moveAside(file_, std::chrono::system_clock::now(), error);
    // Built before problem is moved into the result, since both outcomes log it.
    const std::string what = "preference store " + file_.string() + " is unusable (" + problem + ")";
    if (error) {
        Log::error(what + " and could not be moved aside (" + error.message() + "); starting empty, saving disabled");
        // The bad file is still at its original path, where a save would overwrite it.
        fileProtected_ = true;
        return {LoadStatus::MoveFailed, {}, std::move(problem)};
    }
    Log::warning(what + "; kept as " + movedTo.string() + ", starting empty");
    return {LoadStatus::MovedAside, movedTo, std::move(problem)};
}

// The file stays where it is until the first save replaces it with what could be read, so a
// crash before then loses nothing; the copy keeps the dropped members for whoever mends it.
LoadResult PreferenceStore::keepCopy(const std::string& bytes, const std::vector<std::string>& dropped) {
    std::string problem;
    for (const std::string& line : dropped) {
        Log::warning("preference store " + file_.string() + ": dropped " + line);
        problem += (problem.empty() ? "" : "; ") + line;
    }
    std::error_code error;
    const auto copy = StoreFile::keepCopy(file_, bytes, std::chrono::system_clock::now(), error);
    if (error) {
        Log::error("preference store " + file_.string() + " could not be copied aside (" + error.message() +
                   "); it is kept untouched, saving disabled");
        fileProtected_ = true;
        return {LoadStatus::MoveFailed, {}, std::move(problem)};
    }
    Log::warning("preference store " + file_.string() + " was partly unreadable; the original is kept as " +
                 copy.string());
    // Set after readFile() cleared it, because memory now differs from the file on disk.
    changed_ = true; // the readable part replaces the file at the next save
    return {LoadStatus::Salvaged, copy, std::move(problem)};
}

} // namespace engine
