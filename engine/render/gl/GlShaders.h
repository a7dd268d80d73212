#pragma once

#include <string>

namespace engine::render::GlShaders {

// Shader texts without a #version line (see GlProgram). Mesh programs share one vertex
// stage: position, normal and colour per vertex; model matrix and tint per instance.
std::string meshVertex();
std::string waterVertex();
std::string litFragment(bool flatShading, bool caustics);
std::string unlitFragment();
std::string particlesFragment();
std::string waterFragment();
std::string skyVertex();
std::string skyFragment();
std::string backgroundFragment(); // uses skyVertex's full-screen triangle
std::string compositeFragment(); // uses skyVertex's full-screen triangle
std::string overlayVertex();
std::string overlayFragment();

} // namespace engine::render::GlShaders
