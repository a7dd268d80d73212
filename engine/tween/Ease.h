#pragma once

namespace engine::tween {

// How a tween's progress maps onto its value. OutQuad is the default; "constant speed" is Linear.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InElastic, OutElastic, OutBack, InBack, OutBounce };

// The eased value of progress t in [0, 1]; 0 at 0 and 1 at 1 for every ease.
float evaluate(Ease ease, float t);

} // namespace engine::tween
