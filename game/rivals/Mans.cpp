/*
 * Compares two standings by score in hundredths: 1.5 against 1.25 gives 25.
 */
#include "game/rivals/Mans.h"

namespace game {

int Mans::CompareTo(const Mans* other) const {
    if (!other) return 1;
    return static_cast<int>(fishExperience * 100.0f - other->fishExperience * 100.0f);
}

} // namespace game
