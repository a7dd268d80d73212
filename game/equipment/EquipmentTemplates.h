#pragma once

namespace engine {
class Templates;
}

namespace game {

class EquipmentCatalog;

// Registers a template at every model path the catalog names that has none yet: a named
// empty object that the item's own visuals are added to once they exist.
void RegisterItemTemplates(engine::Templates& templates, const EquipmentCatalog& catalog);

} // namespace game
