#pragma once

#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlProgram.h"

#include <epoxy/gl.h>
#include <map>
#include <memory>
#include <vector>

namespace engine::render {

// Draws frames with OpenGL 3.3 core (or GLES 3.0): opaque instanced batches, the sky,
// particles and lines, transparent batches, then the overlay quads. The scene goes straight
// to the window, its fragments darkening the picture's edges themselves; only with depth of
// field on is it drawn into an offscreen target for the composite pass to blur and darken
// into the window. When screenshots are wanted, each finished picture is copied before it is
// shown.
class GlBackend final : public RenderBackend {
public:
    // Needs a current GL context. False (with the reason logged) when the shaders fail.
    bool init();
    ~GlBackend() override;

    void draw(const RenderFrame& frame, const QuadBatch& overlay) override;
    bool screenshot(const std::filesystem::path& file) override;
    void keepFramesForScreenshots(bool keep) override { keepFrames_ = keep; }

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

    static void release(Target& target);
    void ensureSceneTarget();
    void ensureCaptureTarget();
    static void createBuffers(GpuMesh& gpu);
    GpuMesh& upload(const Mesh& mesh);
    void uploadFrameBuffers(const RenderFrame& frame);
    GLuint texture(const Texture* texture);
    GlProgram& programFor(const std::string& shader, const Material* material, const FrameUniforms& u);
    void setFrameUniforms(GlProgram& program, const FrameUniforms& u);
    void setMaterialUniforms(GlProgram& program, const Material* material);
    void setVignette(GlProgram& program);
    void drawBackground(const FrameUniforms& u);
    void drawSky(const FrameUniforms& u);
    void drawBatches(const std::vector<MeshBatch>& batches, const FrameUniforms& u, std::size_t& firstInstance);
    void drawDynamic(const std::vector<DynamicDraw>& draws, const FrameUniforms& u);
    void drawComposite(const FrameUniforms& u);
    void drawOverlay(const QuadBatch& overlay);
    void forgetUnusedMeshes();

    GlProgram lit_[2][2]; // [faceted][caustics]
    GlProgram unlit_;
    GlProgram particles_;
    GlProgram water_;
    GlProgram sky_;
    GlProgram background_;
    GlProgram composite_;
    GlProgram overlay_;
    GLuint emptyVao_ = 0;
    GLuint instanceBuffer_ = 0;
    GLuint overlayVao_ = 0;
    GLuint overlayBuffer_ = 0;
    GLuint whiteTexture_ = 0;
    std::map<std::uint64_t, GpuMesh> meshes_;
    GpuMesh dynamicMesh_; // this frame's particles and lines, one after another
    std::vector<Instance> frameInstances_;
    std::vector<Vertex> dynamicVertices_;
    std::vector<std::uint32_t> dynamicIndices_;
    std::map<std::uint64_t, GpuTexture> textures_;
    Target scene_;   // with depth of field on: the scene for the composite pass to read
    Target capture_; // with screenshots wanted: the last picture shown
    glm::ivec2 size_{0};
    glm::ivec2 sceneSize_{0};
    std::uint64_t sceneUsedFrame_ = 0;
    glm::ivec2 captureSize_{0};
    bool keepFrames_ = false;
    bool vignetteInScene_ = true;
    std::uint64_t frameNumber_ = 0;
};

} // namespace engine::render
