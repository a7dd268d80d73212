#pragma once

#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

struct EquipmentPassport1;

// A live item's place in the container tree. A parent owns its child nodes and a node owns
// its item, so dropping a node drops everything inside it; everything else keeps weak
// references and sees a dropped item as gone. Grouping nodes carry no item.
class EquipmentNode : public std::enable_shared_from_this<EquipmentNode> {
public:
    explicit EquipmentNode(std::string name) : name_(std::move(name)) {}
    EquipmentNode(const EquipmentNode&) = delete;
    EquipmentNode& operator=(const EquipmentNode&) = delete;

    // A node bound both ways to its item.
    static std::shared_ptr<EquipmentNode> Bind(std::string name, std::shared_ptr<EquipmentPassport1> item);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<EquipmentPassport1>& equipment() const { return equipment_; }

    EquipmentNode* parent() const { return parent_; }
    const std::vector<std::shared_ptr<EquipmentNode>>& children() const { return children_; }
    // Moves this node to the end of newParent's children; refused (false) when newParent is
    // this node or lies inside it, which would cut the subtree off in a loop.
    bool SetParent(EquipmentNode& newParent);
    // Takes the node out of the tree; it lives on only while the caller holds the result.
    std::shared_ptr<EquipmentNode> Detach();
    bool IsAncestorOf(const EquipmentNode& other) const;

    // Set while a loot container is removing itself.
    bool isDestroying = false;
    // The node's handler of the inventory change event, dropped with the node.
    engine::Subscription changeWatch;

private:
    std::string name_;
    std::shared_ptr<EquipmentPassport1> equipment_;
    EquipmentNode* parent_ = nullptr;
    std::vector<std::shared_ptr<EquipmentNode>> children_;
};

// The node of an item, or null when it has none.
EquipmentNode* NodeOf(const EquipmentPassport1* item);

} // namespace game
