#pragma once

#include "engine/core/Handle.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace game {

// The texts the tournament's panels write.
struct RivalsText {
    // The key's text in the current language, or the key itself without tables.
    static std::string Localized(const char* key);
    static void Set(const engine::Handle<engine::ui::Text>& text, std::string value);
};

} // namespace game
