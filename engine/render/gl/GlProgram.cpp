/*
 * Turns a pair of shader texts into a linked OpenGL program and sets its uniforms by name. Each
 * stage gets the version prefix and is compiled by itself, then both are linked. The set overloads
 * look names up through a cache in the object and write to the program in use, so use() must come
 * before them.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/core/Log.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace engine::render {

namespace {

GLuint compile(GLenum kind, const std::string& source, const std::string& name) {
    const GLuint shader = glCreateShader(kind);
    // GLSL wants #version ahead of other code, so the prefix goes first, even before the #define
    // lines litFragment starts with.
    const std::string text = std::string(GlProgram::versionPrefix()) + source;
    const char* data = text.c_str();
    glShaderSource(shader, 1, &data, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero. At least one zeroed char is kept, so an empty
    // log still reads as an empty string.
    std::vector<char> message(static_cast<std::size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, message.data());
    Log::error("shader \"" + name + "\" (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile: " + message.data());
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

const char* GlProgram::versionPrefix() {
    // GLES fragment shaders have no default float precision, so the prefix sets one there.
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

bool GlProgram::build(const std::string& name, const std::string& vertex, const std::string& fragment) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, name);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, name);
    // Checked only after both stages were compiled, so one run logs the errors of both; the stage
    // that did compile is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // An attached shader is only marked by this and goes away with the program, which the
    // destructor deletes, also after a failed link.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char message[1024] = {};
        glGetProgramInfoLog(id_, sizeof message, nullptr, message);
        Log::error("shader \"" + name + "\" does not link: " + message);
        return false;
    }
    return true;
}

GLint GlProgram::location(const char* name) {
    const auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const GLint at = glGetUniformLocation(id_, name);
    // A missing uniform's -1 is cached too, so later sets of that name skip the driver query.
    locations_.emplace(name, at);
    return at;
}

void GlProgram::set(const char* name, int value) {
    if (const GLint at = location(name); at >= 0) glUniform1i(at, value);
}
void GlProgram::set(const char* name, float value) {
    if (const GLint at = location(name); at >= 0) glUniform1f(at, value);
}
void GlProgram::set(const char* name, const glm::vec2& value) {
    if (const GLint at = location(name); at >= 0) glUniform2fv(at, 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, const glm::vec3& value) {
    if (const GLint at = location(name); at >= 0) glUniform3fv(at, 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, const glm::vec4& value) {
    if (const GLint at = location(name); at >= 0) glUniform4fv(at, 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, const glm::mat4& value) {
    // GL_FALSE because glm stores matrices by column, as GLSL expects.
    if (const GLint at = location(name); at >= 0) glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace engine::render
