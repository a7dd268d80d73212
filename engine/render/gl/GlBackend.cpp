/*
 * Draws a prepared frame with OpenGL: opaque batches, sky or background, dynamic geometry,
 * transparent batches and finally the overlay. With depth of field the scene goes to an offscreen
 * target, which a composite pass then brings to the window before the overlay. Meshes and textures
 * are copied to the GPU on first use and again when their version changes, and meshes unused for
 * long are freed. `init` must succeed before the first draw, and the context must be current for
 * each call, the destructor included. Passes hand GL state on to one another, so their order
 * matters.
 */
#include "engine/render/gl/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/gl/GlShaders.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace engine::render {

namespace {

constexpr GLuint kInstanceFirstAttribute = 3; // four columns of the model matrix, then the tint
constexpr std::uint64_t kMeshKeepFrames = 600; // GPU copies of meshes (and the offscreen scene) unused this long are freed

// Records the layout in the bound vertex array, reading from the buffer bound to GL_ARRAY_BUFFER
// at this moment, so both must be bound first. It takes locations 0 to 2; instance data begins at
// 3.
void describeVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
}

// The bound vertex array reads its instances from `first` on in the buffer.
void pointInstances(GLuint buffer, std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (GLuint i = 0; i < 5; ++i) {
        const GLuint at = kInstanceFirstAttribute + i;
        glEnableVertexAttribArray(at);
        // The byte offset selects the batch's first instance, so the draw itself needs no base
        // instance. An instance is 80 bytes (a 64-byte matrix and a 16-byte tint): with `first`
        // 10, the tint at i = 4 starts at 10 * 80 + 4 * 16 = 864.
        glVertexAttribPointer(at, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(first * sizeof(Instance) + i * sizeof(glm::vec4)));
        // Advances once per instance instead of once per vertex.
        glVertexAttribDivisor(at, 1);
    }
}

// Dynamic geometry is already in world space: identity model, no tint.
void setConstantInstance() {
    for (GLuint i = 0; i < 4; ++i) {
        // With its array off, an attribute takes the constant set below for every vertex. That
        // constant belongs to the context, not to the vertex array, so it is set again before each
        // dynamic draw.
        glDisableVertexAttribArray(kInstanceFirstAttribute + i);
        glm::vec4 column(0.0f);
        column[static_cast<int>(i)] = 1.0f;
        glVertexAttrib4fv(kInstanceFirstAttribute + i, glm::value_ptr(column));
    }
    glDisableVertexAttribArray(kInstanceFirstAttribute + 4);
    glVertexAttrib4f(kInstanceFirstAttribute + 4, 1, 1, 1, 1);
}

// Makes a texture without mipmaps for rendering into, so `filter` must be a plain one, not a
// mipmap filter. Clamping keeps samples past an edge from wrapping round to the opposite side. The
// texture stays bound on the active unit, and the caller owns it.
GLuint makeTargetTexture(glm::ivec2 size, GLint internalFormat, GLenum format, GLenum type, GLint filter) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, size.x, size.y, 0, format, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

} // namespace

// Once one program fails, the short-circuit skips the remaining builds and the function returns
// before it makes any buffer, vertex array or texture.
bool GlBackend::init() {
    using namespace GlShaders;
    bool built = true;
    // Four lit variants, indexed by flat shading and then caustics; `programFor` picks with the
    // same two indices.
    for (int flat = 0; flat < 2; ++flat) {
        for (int caustics = 0; caustics < 2; ++caustics) built = built && lit_[flat][caustics].build("lit", meshVertex(), litFragment(flat, caustics));
    }
    built = built && unlit_.build("unlit", meshVertex(), unlitFragment()) &&
                       particles_.build("particles", meshVertex(), particlesFragment()) &&
                       water_.build("FX/Water", waterVertex(), waterFragment()) && sky_.build("sky", skyVertex(), skyFragment()) &&
                       composite_.build("composite", skyVertex(), compositeFragment()) &&
                       overlay_.build("overlay", overlayVertex(), overlayFragment());
    if (!built) return false;
    // For full-screen passes that draw three vertices with no vertex data. A core profile refuses
    // to draw without a bound vertex array, even an empty one.
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayBuffer_);
    // The vertex array remembers `overlayBuffer_` from the pointer calls below, so `drawOverlay`
    // can refill that buffer each frame without describing the layout again.
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    glBindVertexArray(0);
    // One opaque white texel, bound wherever a draw has no texture: multiplying by it changes
    // nothing.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with only this one level the texture would
    // count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// GL ignores the name 0 when deleting, so objects that were never created need no test here.
GlBackend::~GlBackend() {
    release(scene_);
    release(capture_);
    for (auto& [id, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    glDeleteVertexArrays(1, &dynamicMesh_.vao);
    glDeleteBuffers(1, &dynamicMesh_.vertexBuffer);
    glDeleteBuffers(1, &dynamicMesh_.indexBuffer);
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &overlayBuffer_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &overlayVao_);
}

// Resetting the names matters as much as deleting them: the ensure functions take a set
// framebuffer name to mean the target still exists.
void GlBackend::release(Target& target) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.color);
    glDeleteTextures(1, &target.depth);
    target = Target{};
}

// Keeps the target while the size stays the same and rebuilds it otherwise. A rebuild leaves the
// new framebuffer bound, so `draw` binds the one it wants afterwards.
void GlBackend::ensureSceneTarget() {
    if (sceneSize_ == size_ && scene_.framebuffer) return;
    release(scene_);
    sceneSize_ = size_;
    scene_.color = makeTargetTexture(size_, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
    // Depth is a texture because the composite pass samples it. Nearest filtering keeps the depths
    // of two separate surfaces from being averaged into one that belongs to neither.
    scene_.depth = makeTargetTexture(size_, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_NEAREST);
    glGenFramebuffers(1, &scene_.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scene_.color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, scene_.depth, 0);
    // An incomplete target is only logged; drawing goes on with it.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::error("the offscreen render target is incomplete");
}

// Colour only, since the copy made in `draw` takes nothing but colour. Source and target have the
// same size, so nothing is rescaled.
void GlBackend::ensureCaptureTarget() {
    if (captureSize_ == size_ && capture_.framebuffer) return;
    release(capture_);
    captureSize_ = size_;
    capture_.color = makeTargetTexture(size_, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_NEAREST);
    glGenFramebuffers(1, &capture_.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, capture_.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, capture_.color, 0);
}

// The vertex array must be bound first: it records the attribute pointers and also the index
// buffer binding. It is still bound on return.
void GlBackend::createBuffers(GpuMesh& gpu) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    describeVertexLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
}

// Returns with the mesh's vertex array bound, which `drawBatches` needs for its instance pointers
// and its draw. Vertices and indices are sent again only when the mesh's version differs from the
// copied one, so edits to a mesh need `changed()` to show.
GlBackend::GpuMesh& GlBackend::upload(const Mesh& mesh) {
    GpuMesh& gpu = meshes_[mesh.id()];
    if (!gpu.vao) createBuffers(gpu);
    glBindVertexArray(gpu.vao);
    gpu.lastUsedFrame = frameNumber_;
    if (gpu.version != mesh.version()) {
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(), GL_STATIC_DRAW);
        // Goes to the index buffer remembered by the vertex array bound above; with another one
        // bound it would overwrite that mesh's indices.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                     GL_STATIC_DRAW);
        gpu.version = mesh.version();
        gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    }
    return gpu;
}

// Each buffer written once a frame, before any draw reads it: rewriting a buffer that queued
// draws still read would make a software rasterizer finish them first, every time.
void GlBackend::uploadFrameBuffers(const RenderFrame& frame) {
    // Opaque instances first, then transparent, in batch order. `drawBatches` steps through the
    // buffer in exactly this order, so the two must change together.
    frameInstances_.clear();
    for (const std::vector<MeshBatch>* batches : {&frame.opaque, &frame.transparent}) {
        for (const MeshBatch& batch : *batches) frameInstances_.insert(frameInstances_.end(), batch.instances.begin(), batch.instances.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frameInstances_.size() * sizeof(Instance)), frameInstances_.data(), GL_STREAM_DRAW);

    dynamicVertices_.clear();
    dynamicIndices_.clear();
    for (const DynamicDraw& draw : frame.dynamic) {
        // Indices of each draw count from its own first vertex, so they are moved up by the
        // vertices already gathered. If the first draw has 100 vertices, index 0 of the second
        // becomes 100.
        const auto base = static_cast<std::uint32_t>(dynamicVertices_.size());
        dynamicVertices_.insert(dynamicVertices_.end(), draw.geometry.vertices.begin(), draw.geometry.vertices.end());
        for (const std::uint32_t index : draw.geometry.indices) dynamicIndices_.push_back(base + index);
    }
    // Older contents may stay in the buffers; `drawDynamic` issues no call for a draw without
    // indices, so they are not read.
    if (dynamicIndices_.empty()) return;
    if (!dynamicMesh_.vao) createBuffers(dynamicMesh_);
    glBindVertexArray(dynamicMesh_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicMesh_.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicVertices_.size() * sizeof(Vertex)), dynamicVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicIndices_.size() * sizeof(std::uint32_t)), dynamicIndices_.data(),
                 GL_STREAM_DRAW);
}

// Leaves the texture bound on the active unit, so callers choose the unit first. The cache goes by
// texture id and sends the pixels again only when the version has changed.
GLuint GlBackend::texture(const Texture* source) {
    if (!source) {
        // Bound all the same: a shader samples its texture even where it then ignores it,
        // and the interface's large atlases left bound from the last frame cost far more.
        glBindTexture(GL_TEXTURE_2D, whiteTexture_);
        return whiteTexture_;
    }
    GpuTexture& gpu = textures_[source->id()];
    if (!gpu.id) {
        glGenTextures(1, &gpu.id);
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    if (gpu.version != source->version()) {
        if (source->format() == TextureFormat::Alpha8) {
            // One byte a pixel, read as white with that alpha.
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
            // Rows are packed without padding. With the default alignment of 4, a 5-pixel row of
            // single bytes would be read as 8 bytes and the picture would shear, so it is 1 for
            // this upload and then set back.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, source->width(), source->height(), 0, GL_RED, GL_UNSIGNED_BYTE, source->data());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, source->width(), source->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, source->data());
        }
        gpu.version = source->version();
    }
    return gpu.id;
}

// A name that matches none of the three special shaders gets a lit program, so an unknown one
// still draws. Without a material the smooth variant is used.
GlProgram& GlBackend::programFor(const std::string& shader, const Material* material, const FrameUniforms& u) {
    if (shader == "FX/Water") return water_;
    if (shader == "Particles") return particles_;
    if (shader == "Unlit") return unlit_;
    const bool flat = material && material->getFloat("_FlatShading") != 0;
    return lit_[flat ? 1 : 0][u.causticsOn ? 1 : 0];
}

// Called for every batch, after the program is made current, because each GL program keeps uniform
// values of its own.
void GlBackend::setFrameUniforms(GlProgram& p, const FrameUniforms& u) {
    p.set("uView", u.view);
    p.set("uProjection", u.projection);
    p.set("uTime", u.time);
    p.set("uCameraPos", u.cameraPosition);
    p.set("uLightDir", u.lightDirection);
    p.set("uLightColor", u.lightColor);
    p.set("uAmbient", u.ambientColor);
    p.set("uFogOn", u.fog.enabled ? 1 : 0);
    p.set("uFogColor", u.fog.color);
    p.set("uFogStart", u.fog.start);
    p.set("uFogEnd", u.fog.end);
    p.set("uCausticsTile", u.causticsTileSize);
    p.set("uCausticsIntensity", u.causticsIntensity);
    p.set("uCausticsSurface", u.causticsSurface);
    p.set("uCausticsFade", u.causticsFadeDepth);
    p.set("uCookie", 0);
    setVignette(p);
    // The cookie goes on unit 0, matching `uCookie`. Without one, `texture` binds the white texel
    // there.
    glActiveTexture(GL_TEXTURE0);
    texture(u.causticsCookie);
}

// The edges must darken only once: in the scene shaders when drawing straight to the window, or in
// the composite pass when the scene is offscreen.
void GlBackend::setVignette(GlProgram& p) {
    p.set("uVignetteOn", vignetteInScene_ ? 1 : 0);
    p.set("uScreen", glm::vec2(size_));
}

// Without a material, colour falls back to white and gloss to 0.2, and the three water colours are
// not set.
void GlBackend::setMaterialUniforms(GlProgram& p, const Material* m) {
    p.set("uColor", m ? m->color("_Color") : glm::vec4(1.0f));
    p.set("uGloss", m ? m->getFloat("_Glossiness", 0.2f) : 0.2f);
    if (!m) return;
    p.set("uRefrColor", m->color("_RefrColor", glm::vec4(0.1f, 0.45f, 0.55f, 1.0f)));
    p.set("uHorizonColor", m->color("_HorizonColor", glm::vec4(0.6f, 0.8f, 0.9f, 1.0f)));
    p.set("uUnderColor", m->color("_UnderColor", glm::vec4(0.1f, 0.5f, 0.6f, 1.0f)));
}

void GlBackend::drawBackground(const FrameUniforms& u) {
    glDepthMask(GL_FALSE);
    background_.use();
    setVignette(background_);
    background_.set("uBackground", u.background);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void GlBackend::drawSky(const FrameUniforms& u) {
    // The sky must leave the depth buffer alone, as later passes test against the opaque scene.
    glDepthMask(GL_FALSE);
    sky_.use();
    setVignette(sky_);
    // Dropping the camera's translation leaves only its turning, so the sky stays put as the
    // camera moves. The inverse then leads from screen positions back to view directions.
    const glm::mat4 rotationOnly = glm::mat4(glm::mat3(u.view));
    sky_.set("uInverseViewProjection", glm::inverse(u.projection * rotationOnly));
    sky_.set("uZenith", u.skyZenith);
    sky_.set("uHorizon", u.skyHorizon);
    sky_.set("uLightDir", u.lightDirection);
    sky_.set("uLightColor", u.lightColor);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Every batch needs a mesh and a material, as both are dereferenced. `firstInstance` is passed by
// reference so the transparent call goes on where the opaque one stopped.
void GlBackend::drawBatches(const std::vector<MeshBatch>& batches, const FrameUniforms& u, std::size_t& firstInstance) {
    for (const MeshBatch& batch : batches) {
        GlProgram& program = programFor(batch.material->shader(), batch.material, u);
        program.use();
        setFrameUniforms(program, u);
        setMaterialUniforms(program, batch.material);
        // Must come before `pointInstances`, which writes into whichever vertex array is bound.
        const GpuMesh& gpu = upload(*batch.mesh);
        pointInstances(instanceBuffer_, firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.instances.size()));
        // After batches of 3 and 2 instances the next one starts at instance 5.
        firstInstance += batch.instances.size();
    }
}

void GlBackend::drawDynamic(const std::vector<DynamicDraw>& draws, const FrameUniforms& u) {
    // All draws share one index buffer; this counts the indices of those before. After a draw of
    // 36 indices the next begins at byte 36 * 4 = 144.
    std::size_t firstIndex = 0;
    for (const DynamicDraw& draw : draws) {
        GlProgram& program = programFor(draw.shader, draw.material, u);
        program.use();
        setFrameUniforms(program, u);
        setMaterialUniforms(program, draw.material);
        glBindVertexArray(dynamicMesh_.vao);
        setConstantInstance();
        const auto count = static_cast<GLsizei>(draw.geometry.indices.size());
        // Also covers a frame with no dynamic indices at all, where the shared buffers may not
        // exist yet.
        if (count > 0) {
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(firstIndex * sizeof(std::uint32_t)));
        }
        firstIndex += draw.geometry.indices.size();
    }
}

// Runs only when the scene was drawn offscreen, and replaces the whole window picture, so neither
// depth test nor blending may be on.
void GlBackend::drawComposite(const FrameUniforms& u) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    composite_.use();
    // Set directly rather than through `setVignette`, which would turn it off here because the
    // scene is offscreen.
    composite_.set("uVignetteOn", 1);
    composite_.set("uScreen", glm::vec2(size_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.color);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, scene_.depth);
    // Back to unit 0, since `texture` binds on whichever unit is active.
    glActiveTexture(GL_TEXTURE0);
    composite_.set("uScene", 0);
    composite_.set("uDepth", 1);
    // The size of one pixel in texture coordinates, 1/1280 across for a window 1280 wide.
    composite_.set("uTexel", glm::vec2(1.0f) / glm::vec2(size_));
    composite_.set("uDofOn", u.depthOfFieldOn ? 1 : 0);
    composite_.set("uFocus", u.focusDistance);
    composite_.set("uRange", u.focusRange);
    composite_.set("uMaxBlur", u.maxBlurPixels);
    composite_.set("uNear", u.nearClip);
    composite_.set("uFar", u.farClip);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlBackend::drawOverlay(const QuadBatch& overlay) {
    if (overlay.empty()) return;
    glEnable(GL_BLEND);
    // Straight alpha over the opaque scene; the target's alpha stays opaque, so screenshots
    // of a translucent panel are not see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    overlay_.use();
    overlay_.set("uScreen", glm::vec2(size_));
    overlay_.set("uTexture", 0);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    const auto& vertices = overlay.vertices();
    // The whole batch is uploaded once; the runs below draw ranges of it, in order, so later quads
    // cover earlier ones.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)), vertices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const QuadBatch::Run& run : overlay.runs()) {
        // A triangle whose corners are all wholly transparent leaves every pixel as it was
        // (a hidden fade or flash over the whole screen): its pixels are not worth blending.
        // The seen ones are drawn in unbroken spans (GLES 3 has no multi-draw).
        const auto hidden = [&](std::size_t i) {
            return vertices[i].color.a <= 0 && vertices[i + 1].color.a <= 0 && vertices[i + 2].color.a <= 0;
        };
        const std::size_t end = run.firstVertex + run.vertexCount;
        bool bound = false;
        // Steps by whole triangles. In a run of 12 vertices from 0 with only the second triangle
        // hidden, it draws vertices 0 to 2, skips 3 to 5 and draws 6 to 11 in one call.
        for (std::size_t i = run.firstVertex; i + 2 < end;) {
            if (hidden(i)) {
                i += 3;
                continue;
            }
            const std::size_t first = i;
            while (i + 2 < end && !hidden(i)) i += 3;
            // Bound only at the first visible span, so a wholly hidden run neither binds nor
            // uploads its texture.
            if (!bound) glBindTexture(GL_TEXTURE_2D, texture(run.texture.get()));
            bound = true;
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(i - first));
        }
    }
    glDisable(GL_BLEND);
}

// A mesh last drawn in frame 100 survives frame 700, where the difference is exactly 600, and is
// freed in frame 701. If it is drawn again later, `upload` builds it anew.
void GlBackend::forgetUnusedMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frameNumber_ - it->second.lastUsedFrame > kMeshKeepFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vertexBuffer);
            glDeleteBuffers(1, &it->second.indexBuffer);
            // Erasing invalidates the iterator, so the loop goes on from the one returned.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlBackend::draw(const RenderFrame& frame, const QuadBatch& overlay) {
    // Counted even for a frame skipped below; the ages of meshes and of the offscreen scene are
    // measured in these numbers.
    ++frameNumber_;
    // A window without area has nothing to draw to, and targets of that size would be unusable.
    if (frame.screenSize.x <= 0 || frame.screenSize.y <= 0) return;
    size_ = frame.screenSize;
    const FrameUniforms& u = frame.uniforms;
    // The blur reads the scene's colour and depth, so only then is it drawn offscreen.
    const bool composite = frame.hasCamera && u.depthOfFieldOn;
    // Set before any pass runs, as each scene program reads it through `setVignette`.
    vignetteInScene_ = !composite;
    if (composite) {
        ensureSceneTarget();
        sceneUsedFrame_ = frameNumber_;
    } else if (scene_.framebuffer && frameNumber_ - sceneUsedFrame_ > kMeshKeepFrames) {
        // Depth of field has been off for over 600 frames, so the memory is given back; a short
        // pause keeps the target.
        release(scene_);
    }
    glViewport(0, 0, size_.x, size_.y);
    // Bound only now, because making the offscreen target changes the binding.
    glBindFramebuffer(GL_FRAMEBUFFER, composite ? scene_.framebuffer : 0);
    // Straight to the window a solid background is drawn after the opaque scene, with the
    // darkened edges; offscreen the composite pass darkens the cleared colour too.
    const bool solidBackground = frame.hasCamera && u.clearMode == ClearMode::SolidColor;
    const glm::vec4 clear = solidBackground && composite ? u.background : glm::vec4(0, 0, 0, 1);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // Clearing depth obeys the depth mask, so every pass that turns the mask off has to turn it on
    // again, or the next frame would keep old depths.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    if (frame.hasCamera) {
        // Fills the buffers before the first draw, in the order that `firstInstance` then follows
        // from 0.
        uploadFrameBuffers(frame);
        std::size_t firstInstance = 0;
        glEnable(GL_DEPTH_TEST);
        // Depth is cleared to 1, and this test lets a fragment at exactly 1 through where GL_LESS
        // would reject it.
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        drawBatches(frame.opaque, u, firstInstance);
        // The sky (or background) after the opaque scene fills only the pixels nothing covered.
        if (u.clearMode == ClearMode::Sky) drawSky(u);
        else if (solidBackground && !composite) drawBackground(u);
        glEnable(GL_BLEND);
        // The picture's alpha stays opaque, in a window as in screenshots.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        // Blended surfaces are still hidden by opaque ones in front but leave no depth, so they do
        // not cut out what is drawn after them.
        glDepthMask(GL_FALSE);
        // Particles before the water, so the surface covers what drifts beneath it.
        drawDynamic(frame.dynamic, u);
        drawBatches(frame.transparent, u, firstInstance);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    if (composite) drawComposite(u);
    // After the composite pass, so the interface is neither blurred nor darkened at the edges.
    drawOverlay(overlay);
    glBindVertexArray(0);
    if (keepFrames_) {
        ensureCaptureTarget();
        // Copied once the overlay is in the picture and before the window is shown, when its
        // contents may be lost.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, capture_.framebuffer);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    forgetUnusedMeshes();
}

bool GlBackend::screenshot(const std::filesystem::path& file) {
    // Fails until a frame has been drawn with keeping switched on.
    if (!capture_.framebuffer) return false;
    // Uses the size of the kept picture, which may differ from the current one; 1280 x 720 takes
    // 3,686,400 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(captureSize_.x) * captureSize_.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, capture_.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, captureSize_.x, captureSize_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return writePng(file, captureSize_.x, captureSize_.y, pixels, true);
}

} // namespace engine::render
