#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>

#include <memory>
#include <optional>

namespace game {

struct EquipmentPassport1;
class LakesUI;

// One row of the lakes screen: a location with its number, entry price and level mark,
// marked locked, done or available; pressing it pays the price and travels there.
class LakesItemUI final : public engine::Component {
public:
    using Descriptor = std::shared_ptr<const EquipmentPassport1>;

    // Which marks a row shows; both locked and done when a held lake is above the level.
    struct Marks {
        bool locked = false;
        bool done = false;
        bool available() const { return !locked && !done; }
    };

    engine::Handle<engine::ui::Text> title, num, price, level;
    engine::Handle<engine::Object> availiable, locked, done;
    engine::Handle<engine::ui::Button> btn;
    engine::Handle<LakesUI> lakesUi;
    engine::Handle<engine::ui::Image> rightBG, leftBG;
    Descriptor _passport1;
    glm::vec4 colorDoneRight{0.8862745f, 0.8352941f, 0.7372549f, 1.0f};
    glm::vec4 colorAvailRight{0.6039216f, 0.9529412f, 0.7647059f, 1.0f};
    glm::vec4 colorAvailiable{0.15686275f, 0.93333334f, 0.50980395f, 1.0f};
    glm::vec4 colorDone{0.8784314f, 0.7647059f, 0.5411765f, 1.0f};
    bool isAvailiable = false;

    // A location opened from a row. Class-wide: only the player travels, from whichever row.
    static inline engine::Event<const Descriptor&> OpenLocation;

    void Init(const Descriptor& pass, LakesUI& _lakesUi);
    void DisableAll();
    void Call();

    static Marks MarksFor(int userLevel, int minLevel, bool held, bool isFirstLocation);

private:
    struct Look {
        glm::vec4 row, sides, title, price;
    };
    void Paint(const Look& look);
    // The template's own colours, which a locked row keeps.
    std::optional<Look> lockedLook_;
};

} // namespace game
