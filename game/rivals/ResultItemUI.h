#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace game {

// One participant in the result table: picture, name, catch and score.
class ResultItemUI final : public engine::Component {
public:
    engine::Handle<engine::ui::Image> img;
    engine::Handle<engine::ui::Text> fisherName;
    engine::Handle<engine::ui::Text> fishCnt;
    engine::Handle<engine::ui::Text> experience;

    void Init(const std::string& fishersPic, const std::string& fishersName, const std::string& fishsStats, float exp,
              float fishMass);
};

} // namespace game
