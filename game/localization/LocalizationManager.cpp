/*
 * Loads string tables in coroutines and publishes the result. SetLocale prepares the service,
 * selects a locale and loads its table; failures pass through OnLoadFailed, which keeps the table
 * in use, tries English or gives up. Each request takes a new number and compares it after
 * waiting, so a newer request makes older ones stop. The service is created in awake, which has to
 * come first.
 */
#include "game/localization/LocalizationManager.h"

#include "engine/core/Culture.h"
#include "engine/core/Log.h"

namespace game {

namespace {
// Waits on a task from a routine that may outlive the manager.
auto Finished(const std::shared_ptr<engine::LocalizationTask>& task) {
    // The lambda's copy of the pointer keeps the task alive for as long as the wait lasts.
    return engine::until([task] { return task->poll(); });
}
} // namespace

void LocalizationManager::awake() {
    // Without the claim no service is made, and SetLocale, InitializeLocalizer and SetVariable
    // then do nothing.
    if (!claimInstance(true)) return;
    service_ = std::make_unique<engine::StringTableService>(tablesFolder);
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key) const {
    if (!stringTable) return {};
    const std::string* text = stringTable->find(key);
    return text == nullptr ? std::string() : service_->resolve(*text);
}

void LocalizationManager::SetVariable(std::string varName, std::string value) {
    if (service_) service_->setGlobalVariable(std::move(varName), std::move(value));
}

engine::Routine LocalizationManager::SetLocale(Languages language) {
    engine::Handle<LocalizationManager> self(this);
    if (!service_) co_return;
    const std::uint64_t request = ++latestRequest_;
    const auto initialization = service_->initialize();
    co_await Finished(initialization);
    // The handle is tested first, because IsCurrent reads a member and the manager may be gone
    // after the wait.
    if (!self || !IsCurrent(request)) co_return;
    if (initialization->failed()) {
        co_await OnLoadFailed(request, "the string tables could not be listed: " + initialization->error());
        co_return;
    }
    const std::string_view displayName = LocaleDisplayName(language);
    activeLanguage = language;
    if (!service_->selectLocale(displayName)) {
        co_await OnLoadFailed(request, "no string table locale named \"" + std::string(displayName) + "\"");
        co_return;
    }
    co_await LoadSelectedTable(request);
}

engine::Routine LocalizationManager::InitializeLocalizer() {
    // Takes a new number too, so a SetLocale still waiting is dropped.
    if (service_) co_await LoadSelectedTable(++latestRequest_);
}

engine::Routine LocalizationManager::LoadSelectedTable(std::uint64_t request) {
    engine::Handle<LocalizationManager> self(this);
    const auto load = service_->loadTable(localizationTableName);
    co_await Finished(load);
    if (!self) co_return;
    // If request 1 finishes after request 2 was made, the latest number is 2 and the older table
    // is not published.
    if (!IsCurrent(request)) {
        engine::Log::debug("localization: a table load finished after a newer request; dropped");
        co_return;
    }
    if (load->failed()) {
        co_await OnLoadFailed(request, load->error());
        co_return;
    }
    Loaded(load->table());
}

engine::Routine LocalizationManager::OnLoadFailed(std::uint64_t request, std::string error) {
    engine::Log::error("localization: " + error);
    if (isLocalizerLoaded) co_return; // the table in use stays
    const std::string_view english = LocaleDisplayName(Languages::English);
    const auto& selected = service_->selectedLocale();
    // Stops the recursion: when English itself fails, it is not selected and loaded again.
    const bool triedEnglish = selected && selected->displayName == english;
    if (!triedEnglish && service_->initialized() && service_->selectLocale(english)) {
        engine::Log::warning("localization: falling back to the English table");
        activeLanguage = Languages::English;
        // The fallback keeps the failed request's number, so a newer request can still overtake
        // it.
        co_await LoadSelectedTable(request);
        co_return;
    }
    engine::Log::error("localization: no string table could be loaded; texts will be empty");
    Loaded(nullptr);
}

void LocalizationManager::Loaded(std::shared_ptr<const engine::StringTable> table) {
    // Culture, table and flag are set before the event, because listeners such as EasyLocalizer
    // read them at once. Without a table the culture stays as it was.
    if (table) engine::Culture::setCurrent(engine::Culture(table->localeCode()));
    stringTable = std::move(table);
    isLocalizerLoaded = true;
    onLoadedLocalizator.raise();
}

} // namespace game
