/*
 * Reads the locale list and a locale's table from JSON files, and fills {name} placeholders in
 * texts. Both reads run as the work of a LocalizationTask, so the disk is touched only when that
 * task is polled, and a failed read leaves its reason in the task. The order is to poll the
 * initialize task to its end, then selectLocale, then loadTable, because selection searches the
 * list the first task fills. Global variables and resolve do not depend on that order.
 */
#include "engine/localization/StringTableService.h"

#include "engine/core/Log.h"
#include "engine/store/JsonValue.h"
#include "engine/store/StoreFile.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
using Json = nlohmann::ordered_json;

// Reads a JSON object file; on failure the task carries the reason.
std::optional<Json> ReadObject(const std::filesystem::path& file, LocalizationTask& task) {
    std::error_code error;
    const std::string text = StoreFile::read(file, error);
    if (error) {
        task.fail(file.string() + ": " + error.message());
        return std::nullopt;
    }
    Json json;
    const ReadResult parsed = JsonValue::parse(text, json);
    if (!parsed.ok()) {
        task.fail(file.string() + ": " + parsed.error);
        return std::nullopt;
    }
    if (!json.is_object()) {
        task.fail(file.string() + ": not a JSON object");
        return std::nullopt;
    }
    return json;
}

const std::string* StringMember(const Json& json, const char* name) {
    const auto found = json.find(name);
    // The result points into json itself, so it must not be used after that document is gone.
    return found != json.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
}
} // namespace

StringTableService::StringTableService(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::shared_ptr<LocalizationTask> StringTableService::initialize() {
    if (!initialization_) {
        // The work captures this, so the service must still exist when the task is polled. The
        // task is kept even if it fails, and a second call then returns the same error.
        initialization_ = std::make_shared<LocalizationTask>([this](LocalizationTask& task) { readLocales(task); });
    }
    return initialization_;
}

void StringTableService::readLocales(LocalizationTask& task) {
    const std::filesystem::path file = folder_ / "locales.json";
    const std::optional<Json> json = ReadObject(file, task);
    if (!json) return;
    const auto list = json->find("locales");
    if (list == json->end() || !list->is_array()) {
        task.fail(file.string() + ": \"locales\" must be an array");
        return;
    }
    // Gathered aside and moved in once the whole array has passed, so a bad entry leaves locales_
    // and initialized_ as they were.
    std::vector<Locale> locales;
    for (const Json& entry : *list) {
        const std::string* code = entry.is_object() ? StringMember(entry, "code") : nullptr;
        const std::string* name = entry.is_object() ? StringMember(entry, "name") : nullptr;
        if (code == nullptr || name == nullptr) {
            task.fail(file.string() + ": every locale needs a text \"code\" and \"name\"");
            return;
        }
        locales.push_back({*code, *name});
    }
    locales_ = std::move(locales);
    initialized_ = true;
}

bool StringTableService::selectLocale(std::string_view displayName) {
    for (const Locale& locale : locales_) {
        if (locale.displayName == displayName) {
            selected_ = locale;
            return true;
        }
    }
    return false;
}

std::shared_ptr<LocalizationTask> StringTableService::loadTable(std::string tableName) {
    if (!selected_) {
        // Refusal also comes as a task, so a caller handles it through poll and failed like a file
        // error.
        auto task = std::make_shared<LocalizationTask>([](LocalizationTask& t) { t.fail("no locale is selected"); });
        return task;
    }
    // The work holds its own copy of the locale, so selecting another one before the poll does not
    // change which file is read or which code the table gets.
    const Locale locale = *selected_;
    const std::filesystem::path file = folder_ / (locale.code + ".json");
    return std::make_shared<LocalizationTask>(
        [file, tableName = std::move(tableName), locale](LocalizationTask& task) { readTable(file, tableName, locale, task); });
}

void StringTableService::readTable(const std::filesystem::path& file, const std::string& tableName, const Locale& locale,
                                   LocalizationTask& task) {
    const std::optional<Json> json = ReadObject(file, task);
    if (!json) return;
    const std::string* name = StringMember(*json, "table");
    if (name == nullptr || *name != tableName) {
        task.fail(file.string() + ": holds no table named \"" + tableName + "\"");
        return;
    }
    const auto entries = json->find("entries");
    if (entries == json->end() || !entries->is_object()) {
        task.fail(file.string() + ": \"entries\" must be an object");
        return;
    }
    StringTable::Entries texts;
    for (const auto& item : entries->items()) {
        if (!item.value().is_string()) {
            task.fail(file.string() + ": entry \"" + item.key() + "\" is not a text");
            return;
        }
        // Folded here, in file order, so the clash can be reported: "Close" and then "CLOSE" both
        // become "close", and the second emplace returns false.
        if (!texts.emplace(StringTable::lowerAscii(item.key()), item.value().get<std::string>()).second) {
            Log::warning(file.string() + ": key \"" + item.key() + "\" appears twice (keys ignore case); the first is kept");
        }
    }
    task.setTable(std::make_shared<const StringTable>(tableName, locale.code, std::move(texts)));
}

void StringTableService::setGlobalVariable(std::string name, std::string value) {
    globals_.insert_or_assign(std::move(name), std::move(value));
}

std::string StringTableService::resolve(std::string_view text) const {
    if (globals_.empty() || text.find('{') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        // An opening brace with no closing one ends the loop, and the append after it copies the
        // rest unchanged.
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        // With name set to "Ana", "Hi {name}!" has open 3 and close 8, so the 4 characters from 4
        // are looked up; "Hi " and "Ana" are appended and the scan resumes at 9.
        const auto value = globals_.find(text.substr(open + 1, close - open - 1));
        out.append(text.substr(at, open - at));
        // An unknown name stays as written, so a missing variable is visible rather than blank.
        if (value != globals_.end()) {
            // The inserted value is not scanned again, so braces inside it stay as text.
            out.append(value->second);
        } else {
            out.append(text.substr(open, close - open + 1));
        }
        at = close + 1;
    }
    out.append(text.substr(at));
    return out;
}

} // namespace engine
