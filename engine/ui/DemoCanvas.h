#pragma once

namespace engine {
class Object;
class World;
} // namespace engine

namespace engine::ui {

// A screen-space canvas showing every control and text in the six interface languages,
// for looking at the interface as a whole (the window test, the preview tool).
Object* buildDemoCanvas(World& world);

} // namespace engine::ui
