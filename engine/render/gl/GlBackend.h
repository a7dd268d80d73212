#pragma once

#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlProgram.h"

#include <epoxy/gl.h>
#include <map>
#include <memory>

namespace engine::render {

// Draws frames with OpenGL 3.3 core (or GLES 3.0): the sky, opaque instanced batches,
// transparent batches, particles and lines into an offscreen scene target; then the
// composite (depth-of-field blur when on) and the overlay quads into the final target,
// which is copied to the window and kept for screenshots.
class GlBackend final : public RenderBackend {
public:
    // Needs a current GL context. False (with the reason logged) when the shaders fail.
    bool init();
    ~GlBackend() override;

    void draw(const RenderFrame& frame, const QuadBatch& overlay) override;
    bool screenshot(const std::filesystem::path& file) override;

private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        std::uint64_t version = ~0ull;
        GLsizei indexCount = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    struct GpuTexture {
        GLuint id = 0;
        std::uint64_t version = ~0ull;
    };
    struct Target {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;
    };

    void ensureTargets(glm::ivec2 size);
    void releaseTargets();
    GpuMesh& upload(const Mesh& mesh, bool dynamic);
    GLuint texture(const Texture* texture);
    GlProgram& programFor(const std::string& shader);
    void setFrameUniforms(GlProgram& program, const FrameUniforms& u);
    void setMaterialUniforms(GlProgram& program, const Material* material);
    void drawSky(const FrameUniforms& u);
    void drawBatches(const std::vector<MeshBatch>& batches, const FrameUniforms& u);
    void drawDynamic(const std::vector<DynamicDraw>& draws, const FrameUniforms& u);
    void drawComposite(const FrameUniforms& u);
    void drawOverlay(const QuadBatch& overlay);
    void forgetUnusedMeshes();

    GlProgram lit_;
    GlProgram unlit_;
    GlProgram particles_;
    GlProgram water_;
    GlProgram sky_;
    GlProgram composite_;
    GlProgram overlay_;
    GLuint emptyVao_ = 0;
    GLuint instanceBuffer_ = 0;
    GLuint overlayVao_ = 0;
    GLuint overlayBuffer_ = 0;
    GLuint whiteTexture_ = 0;
    std::map<std::uint64_t, GpuMesh> meshes_;
    GpuMesh dynamicMesh_;
    std::map<std::uint64_t, GpuTexture> textures_;
    Target scene_;
    Target final_;
    glm::ivec2 size_{0};
    std::uint64_t frameNumber_ = 0;
};

} // namespace engine::render
