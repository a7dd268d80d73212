#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <map>
#include <string>

namespace engine::render {

// A linked shader program. Sources carry no #version line: the prefix for desktop GL 3.3
// or GLES 3.0 is put in front, so one text serves both.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Logs the compiler's message and returns false on failure.
    bool build(const std::string& name, const std::string& vertex, const std::string& fragment);
    void use() const { glUseProgram(id_); }

    // Uniforms the program does not have are skipped, so passes can share one setter.
    void set(const char* name, int value);
    void set(const char* name, float value);
    void set(const char* name, const glm::vec2& value);
    void set(const char* name, const glm::vec3& value);
    void set(const char* name, const glm::vec4& value);
    void set(const char* name, const glm::mat4& value);

    static const char* versionPrefix();

private:
    GLint location(const char* name);

    GLuint id_ = 0;
    std::map<std::string, GLint> locations_;
};

} // namespace engine::render
