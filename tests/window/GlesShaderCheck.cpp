// Builds every shader of the renderer in an OpenGL ES 3.0 context, as a phone would, so the
// shared shader texts stay within GLES 3.0. Run on a virtual display.

#include "engine/core/Log.h"
#include "engine/render/gl/GlBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <iostream>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "gles_shader_check: no display: " << SDL_GetError() << '\n';
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("gles check", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context || epoxy_is_desktop_gl()) {
        std::cerr << "gles_shader_check: cannot create an OpenGL ES 3.0 context: " << SDL_GetError() << '\n';
        return 1;
    }
    std::cout << "context: " << glGetString(GL_VERSION) << '\n';
    bool built = false;
    {
        engine::render::GlBackend backend;
        built = backend.init();
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    if (!built) std::cerr << "gles_shader_check: the shaders do not build under GLES 3.0\n";
    return built ? 0 : 1;
}
