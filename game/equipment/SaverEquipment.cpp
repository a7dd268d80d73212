/*
 * Records items by id in structure_ and turns the player-owned ones into the JSON text kept in
 * PlayerInfo. SaveEquipmentFromScene walks the scene tree and then the diver's, settles ids and
 * parent links, records the items through EquipmentChanged and writes once at the end through
 * SaveStruct. entryIndex_ mirrors the places in structure_ and must change with it. Each entry
 * caches its encoded text, which RefreshText renews before use. Until OnStart supplies the
 * context, nothing is written.
 */
#include "game/equipment/SaverEquipment.h"

#include "engine/core/Engine.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/RecordTable.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/progress/PlayerInfo.h"
#include "game/services/AndroidSDK.h"
#include "game/services/PlatformSDKs.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Three decimals, ties to even (the default rounding mode).
float Round3(float value) { return static_cast<float>(std::nearbyint(static_cast<double>(value) * 1000.0) / 1000.0); }

// For example 1.23456 becomes 1234.56, then 1235, then 1.235, so a drift to 1.23459 still saves
// the same number.
SerializableVector3 Rounded(const glm::vec3& v) { return {Round3(v.x), Round3(v.y), Round3(v.z)}; }

constexpr std::string_view kTreeOpening = "{\"objects\":[";
constexpr std::string_view kTreeClosing = "]}";

// `entry` with `live` for its item's state is what `written` holds, field by field: no copy of
// the record is made for an unchanged entry, which is nearly every one on each save.
bool WrittenAsIs(const EquipmentPassSer& written, const EquipmentPassSer& entry, const EqPassSerializable& live) {
    return written.equipmentType == entry.equipmentType && written.id == entry.id && written.scene == entry.scene &&
           written.isPlayerOwn == entry.isPlayerOwn && written.eqSer == live;
}

} // namespace

void SaverEquipment::OnStart(Context context) {
    context_ = std::move(context);
    structure_.clear();
    entryIndex_.clear();
}

// The pointer holds only until structure_ next grows or loses an entry.
SaverEquipment::Entry* SaverEquipment::FindEntry(const std::string& id) {
    const auto found = entryIndex_.find(id);
    return found == entryIndex_.end() ? nullptr : &structure_[found->second];
}

void SaverEquipment::EquipmentChanged(const Item& item, bool saveStructure, bool isPlayerOwn) {
    if (!item || item->equipmentType == EquipmentType::Hand) return;
    // SavedTreeReader takes a player-owned entry whatever its scene, so a fixed scene is stored
    // for it and a level swap does not change its text.
    const SceneNames scene = isPlayerOwn || !context_.currentScene ? SceneNames::Level1 : context_.currentScene();
    if (Entry* found = FindEntry(item->eqSer.id)) {
        found->item = item;
        // text and textOf stay as they are: RefreshText compares textOf with the new state and
        // encodes again if they differ.
        found->saved.eqSer = item->eqSer;
        found->saved.isPlayerOwn = isPlayerOwn;
        found->saved.scene = scene;
        found->saved.equipmentType = static_cast<int>(item->equipmentType);
    } else {
        entryIndex_.emplace(item->eqSer.id, structure_.size());
        structure_.push_back({item, {static_cast<int>(item->equipmentType), item->eqSer.id, scene, isPlayerOwn, item->eqSer}, {}, {}});
    }
    if (saveStructure) SaveStruct();
}

void SaverEquipment::DeleteItem(const Item& item) {
    if (!item) return;
    if (const Entry* found = FindEntry(item->eqSer.id)) {
        structure_.erase(structure_.begin() + (found - structure_.data()));
        // Erasing moves the later entries down one place, so after place 1 goes the old place 2
        // becomes 1, and the index has to be built anew.
        entryIndex_.clear();
        for (std::size_t i = 0; i < structure_.size(); ++i) entryIndex_.emplace(structure_[i].saved.id, i);
    }
    SaveStruct();
}

EquipPassStruct SaverEquipment::PlayerStruct() const {
    EquipPassStruct out;
    for (const Entry& entry : structure_) {
        if (!entry.saved.isPlayerOwn) continue;
        EquipmentPassSer saved = entry.saved;
        // The live state, changed or not through an event, is what is kept.
        if (const Item item = entry.item.lock()) saved.eqSer = item->eqSer;
        out.objects.push_back(std::move(saved));
    }
    return out;
}

// Works on a const entry because only the mutable text and textOf change. An empty text means the
// entry was never encoded.
void SaverEquipment::RefreshText(const Entry& entry) {
    const Item item = entry.item.lock();
    const EqPassSerializable& live = item ? item->eqSer : entry.saved.eqSer;
    if (entry.text.empty() || !WrittenAsIs(entry.textOf, entry.saved, live)) {
        EquipmentPassSer saved = entry.saved;
        saved.eqSer = live;
        entry.text = engine::toJsonText(saved);
        entry.textOf = std::move(saved);
    }
}

std::string SaverEquipment::PlayerStructText() const {
    std::string text;
    text.reserve(lastTextSize_);
    text += kTreeOpening;
    bool first = true;
    for (const Entry& entry : structure_) {
        if (!entry.saved.isPlayerOwn) continue;
        RefreshText(entry);
        if (!first) text += ',';
        first = false;
        text += entry.text;
    }
    text += kTreeClosing;
    lastTextSize_ = text.size();
    return text;
}

// Walks the text with `at`: for entry texts A and B it expects the 12-character opening, A, a
// comma, B and the closing, and stops at the first difference.
bool SaverEquipment::PlayerStructIs(std::string_view text) const {
    if (!text.starts_with(kTreeOpening)) return false;
    std::size_t at = kTreeOpening.size();
    bool first = true;
    for (const Entry& entry : structure_) {
        if (!entry.saved.isPlayerOwn) continue;
        RefreshText(entry);
        if (!first && (at >= text.size() || text[at++] != ',')) return false;
        first = false;
        // `at` cannot be past the end here, where compare would throw, because it moves only over
        // characters already matched. A text cut short compares unequal.
        if (text.compare(at, entry.text.size(), entry.text) != 0) return false;
        at += entry.text.size();
    }
    return text.substr(at) == kTreeClosing;
}

std::optional<std::vector<EquipmentPassSer>> SaverEquipment::PlayerEntriesWritten(const std::string& text) const {
    // With nothing recorded the answer is absent even for an empty tree's text; with only scene
    // items recorded, that text gives an empty list.
    if (structure_.empty() || text != PlayerStructText()) return std::nullopt;
    // PlayerStructText just brought every player entry's textOf up to date.
    std::vector<EquipmentPassSer> entries;
    for (const Entry& entry : structure_) {
        if (entry.saved.isPlayerOwn) entries.push_back(entry.textOf);
    }
    return entries;
}

void SaverEquipment::SaveStruct() {
    PlayerInfo* info = context_.playerInfo ? context_.playerInfo() : nullptr;
    if (!info) return;
    // An unchanged tree is not written again, so a start with nothing new leaves the store alone.
    if (PlayerStructIs(info->PlayersData())) return;
    std::string text = PlayerStructText();
    // Reached only when the tree differs, so the request waits through saves that change nothing.
    if (keepPreviousRecord_) {
        keepPreviousRecord_ = false;
        if (engine::PreferenceStore* store = engine::prefs()) {
            // The start has saved its experience point by now: the text as loaded is the original.
            const PlatformSDKs* platform = PlatformSDKs::Instance();
            store->setString(kPreviousRecordKey,
                             platform ? platform->recordAsLoaded : store->getString(AndroidSDK::kPlayerDataKey));
            engine::Log::warning(std::string("equipment: the saved tree was repaired; the record before it is kept as ") +
                                 kPreviousRecordKey);
        }
    }
    info->SetPlayersData(std::move(text));
}

// A parent is handled before its children, so a child copies the parent's final id even when that
// id was just replaced. Directly under a node without an item, parentStr becomes empty.
void SaverEquipment::Visit(EquipmentNode& node, const EquipmentNode* parent, bool isPlayerOwn,
                           std::vector<std::pair<Item, bool>>& visited) {
    if (const Item& item = node.equipment()) {
        const Item& parentItem = parent ? parent->equipment() : nullptr;
        item->eqSer.parentStr = parentItem ? parentItem->eqSer.id : std::string();
        // The first item met with an id keeps it and a later one gets a new id, since entryIndex_
        // holds one entry for an id.
        if (item->eqSer.id.empty() || saveID_.contains(item->eqSer.id)) {
            engine::Random& random = engine::Engine::current().random();
            item->eqSer.id = engine::newGuid(random);
        }
        saveID_.insert(item->eqSer.id);
        visited.emplace_back(item, isPlayerOwn);
    }
    for (const auto& child : node.children()) Visit(*child, &node, isPlayerOwn, visited);
}

void SaverEquipment::SaveEquipmentFromScene() {
    // Ids of the last pass must go, or every item would look like a duplicate and get a new id.
    saveID_.clear();
    const std::shared_ptr<EquipmentNode> sceneNode = context_.sceneNode ? context_.sceneNode() : nullptr;
    if (!sceneNode) return;
    std::vector<std::pair<Item, bool>> visited;
    Visit(*sceneNode, nullptr, false, visited);
    const Item person = context_.person ? context_.person() : nullptr;
    // The diver's tree must lie outside the scene tree: an item met in both would count as a
    // duplicate of itself.
    if (EquipmentNode* personNode = NodeOf(person.get())) Visit(*personNode, nullptr, true, visited);
    // The pass sees the whole diver: what it does not meet there is no longer the player's
    // (a loot container that removed itself, say) and must not be written again.
    if (person) {
        // EquipmentChanged below sets the mark again for items met in the diver's tree. Without a
        // person the marks stay, so such a save keeps the diver's items.
        for (Entry& entry : structure_) entry.saved.isPlayerOwn = false;
    }
    const std::string& sceneId = sceneNode->equipment() ? sceneNode->equipment()->eqSer.id : std::string();
    for (const auto& [item, isPlayerOwn] : visited) {
        const engine::Object* object = item->gO.get();
        // This waits until both walks are done and the parent links are settled. Only active items
        // directly under the scene take a fresh position; one inside a container keeps its old
        // one.
        if (item->eqSer.parentStr == sceneId && item->eqSer.isActive && object) {
            item->eqSer.pos = Rounded(object->transform().position());
            item->eqSer.rot = Rounded(object->transform().eulerAngles());
        }
        EquipmentChanged(item, false, isPlayerOwn);
    }
    SaveStruct();
}

} // namespace game
