#pragma once

namespace game {

// Graphics quality chosen in the settings (0, 1 or 2), kept in the preference store.
class Global {
public:
    static int Graphics();
    static void SetGraphics(int value);
};

} // namespace game
