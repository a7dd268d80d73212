#pragma once

#include "game/equipment/EquipPassStruct.h"
#include "game/flow/SceneNames.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace game {

class EquipmentNode;
class PlayerInfo;
struct EquipmentPassport1;

// Keeps every item seen since start with its state, and writes the diver's part of it into
// the player record as the saved equipment tree.
class SaverEquipment {
public:
    using Item = std::shared_ptr<EquipmentPassport1>;
    static constexpr const char* kPreviousRecordKey = "PLAYER_DATA_prev";

    // Where the tree is written, the current level scene and the diver, asked for at each
    // write so a level swap or a record read later is seen.
    struct Context {
        std::function<PlayerInfo*()> playerInfo;
        std::function<SceneNames()> currentScene;
        std::function<Item()> person;
        std::function<std::shared_ptr<EquipmentNode>()> sceneNode;
    };

    void OnStart(Context context);

    void SaveEquipmentFromScene();
    void EquipmentChanged(const Item& item, bool saveStructure, bool isPlayerOwn);
    void DeleteItem(const Item& item);
    void SaveStruct();
    // The next write first keeps the stored record under kPreviousRecordKey: the tree just
    // read lost or moved entries, and the text before that must not be overwritten unseen.
    void KeepPreviousRecordBeforeNextWrite() { keepPreviousRecord_ = true; }

    // The saved entries with their live states (an entry's state is the item's own).
    struct Entry {
        std::weak_ptr<EquipmentPassport1> item;
        EquipmentPassSer saved; // saved.eqSer: the item's state when last recorded
        // The entry's JSON text as last written, and the state it was written from.
        mutable std::string text;
        mutable EquipmentPassSer textOf;
    };
    const std::vector<Entry>& structure() const { return structure_; }
    EquipPassStruct PlayerStruct() const;
    // The JSON text of PlayerStruct(); an entry unchanged since the last write reuses its text,
    // so a change costs one entry's encoding rather than the whole tree's.
    std::string PlayerStructText() const;
    // PlayerStructText() == text, found out piece by piece without putting the text together.
    bool PlayerStructIs(std::string_view text) const;
    // The player's entries when `text` is exactly what they encode to, so a level swap need not
    // parse the tree this process wrote itself; absent otherwise.
    std::optional<std::vector<EquipmentPassSer>> PlayerEntriesWritten(const std::string& text) const;

private:
    void Visit(EquipmentNode& node, const EquipmentNode* parent, bool isPlayerOwn,
               std::vector<std::pair<Item, bool>>& visited);

    Entry* FindEntry(const std::string& id);

    Context context_;
    std::vector<Entry> structure_;
    std::unordered_map<std::string, std::size_t> entryIndex_; // id -> place in structure_
    mutable std::size_t lastTextSize_ = 0; // room taken at once for the next text
    // Brings a player entry's kept text up to its live state.
    static void RefreshText(const Entry& entry);
    std::unordered_set<std::string> saveID_;
    bool keepPreviousRecord_ = false;
};

} // namespace game
