/*
 * Links items into a tree by strong pointers downward and plain pointers upward.
 */
#include "game/equipment/EquipmentNode.h"

#include "game/equipment/EquipmentPassport1.h"

#include <algorithm>

namespace game {

std::shared_ptr<EquipmentNode> EquipmentNode::Bind(std::string name, std::shared_ptr<EquipmentPassport1> item) {
    auto node = std::make_shared<EquipmentNode>(std::move(name));
    node->equipment_ = std::move(item);
    // The link back is weak, so node and item don't keep each other alive.
    if (node->equipment_) node->equipment_->virtualGO = node;
    return node;
}

bool EquipmentNode::SetParent(EquipmentNode& newParent) {
    // Tested before Detach, so a refused move leaves the tree untouched.
    if (&newParent == this || IsAncestorOf(newParent)) return false;
    std::shared_ptr<EquipmentNode> self = Detach();
    newParent.children_.push_back(std::move(self));
    parent_ = &newParent;
    return true;
}

std::shared_ptr<EquipmentNode> EquipmentNode::Detach() {
    // Taken before the erase, since the parent's entry may be the last owner.
    std::shared_ptr<EquipmentNode> self = shared_from_this();
    if (parent_) {
        std::erase(parent_->children_, self);
        parent_ = nullptr;
    }
    return self;
}

bool EquipmentNode::IsAncestorOf(const EquipmentNode& other) const {
    for (const EquipmentNode* n = other.parent_; n; n = n->parent_) {
        if (n == this) return true;
    }
    return false;
}

EquipmentNode* NodeOf(const EquipmentPassport1* item) {
    if (!item) return nullptr;
    // The pointer doesn't own the node; it holds only while the tree does.
    return item->virtualGO.lock().get();
}

} // namespace game
