#pragma once

namespace game {

// Graphics quality chosen in the settings or by the first start's frame-rate probe (0, 1 or
// 2), and whether that probe has run, kept in the preference store.
class Global {
public:
    static int Graphics();
    // Writes the store only when the value changes.
    static void SetGraphics(int value);
    static int GraphicsSet();
    static void SetGraphicsSet(int value);
};

} // namespace game
