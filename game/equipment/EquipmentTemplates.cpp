#include "game/equipment/EquipmentTemplates.h"

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "game/equipment/EquipmentCatalog.h"

namespace game {

void RegisterItemTemplates(engine::Templates& templates, const EquipmentCatalog& catalog) {
    for (const EquipmentCatalog::Descriptor& descriptor : catalog.eqRes) {
        const std::string& path = descriptor->prefab;
        if (path.empty() || templates.has(path)) continue;
        // A path "a/b/Fins1" gives "Fins1". With no slash, npos + 1 wraps to 0 and the whole path
        // is the name.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        templates.add(path, [name](engine::World& world, engine::Object* parent) { return world.create(name, parent); });
    }
}

} // namespace game
