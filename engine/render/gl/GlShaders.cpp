/*
 * Builds the GLSL texts of the renderer's passes by joining shared pieces with a body for each
 * pass. Mesh passes take their vertex stage from meshVertexWith and their fragment stage from
 * fragmentWith, so the varyings between them match by name and type. Sky, background and composite
 * instead share one full-screen triangle, and the overlay has its own pair. Scene colours are lit
 * first, then fogged where the pass has fog, and darkened by the vignette last. Uniform names are
 * the contract with the code that sets them: a misspelt one is silently skipped by GlProgram.
 */
#include "engine/render/gl/GlShaders.h"

namespace engine::render::GlShaders {

namespace {

// Locations 0 to 2 advance by vertex, 3 to 7 by instance, and the vertex array setup must use the
// same numbers. A mat4 attribute would take four locations anyway; here its columns are spelled
// out, with the translation in aModel3.
const char* kMeshInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uView;
uniform mat4 uProjection;
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
)";

// The darkened edges of every finished picture. Drawn straight to the window, each scene
// fragment carries them: alpha blending is linear, so darkening every layer alike darkens
// their blend as one pass over the picture would, and no such pass is needed. Off while the
// scene is drawn for the composite pass, which darkens its result instead.
const char* kVignette = R"(
uniform int uVignetteOn;
uniform vec2 uScreen;
vec3 vignette(vec3 color) {
    if (uVignetteOn == 0) return color;
    vec2 edge = gl_FragCoord.xy / uScreen - 0.5;
    return color * (1.0 - dot(edge, edge) * 0.35);
}
)";

// Linear fog by distance from the camera, as RenderSettings describes it.
const char* kFragmentCommon = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uColor;
uniform int uFogOn;
uniform vec4 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
vec3 applyFog(vec3 color) {
    if (uFogOn == 0) return color;
    float d = length(vWorld - uCameraPos);
    float f = uFogEnd > uFogStart ? clamp((d - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0) : step(uFogEnd, d);
    return mix(color, uFogColor.rgb, f);
}
)";

// GLSL needs a function declared before its call, so the helpers precede the body. With fog from
// 10 to 30, a fragment 20 away is half fog; if the end does not exceed the start, step() gives a
// hard edge instead of a division by zero. The vignette leaves the centre as it is and scales a
// corner by 1 - 0.5 * 0.35 = 0.825.
std::string fragmentWith(const char* body) { return std::string(kVignette) + kFragmentCommon + body; }

} // namespace

namespace {

// The shared vertex stage; `displace` may move the world position before projection.
std::string meshVertexWith(const char* declarations, const char* displace) {
    // The displacement runs before vWorld is stored, so fog and screen-space normals follow the
    // moved surface. vNormal is not normalized here: lit shading does that itself, while the
    // particle fragment reads it as a raw corner, so particle instances need a model matrix that
    // leaves normals unchanged.
    return std::string(kMeshInputs) + declarations + R"(
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
)" + displace + R"(
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vColor = aColor * aTint;
    gl_Position = uProjection * uView * world;
}
)";
}

} // namespace

std::string meshVertex() { return meshVertexWith("", ""); }

std::string waterVertex() {
    // vSurface keeps the height at rest, so the test for an eye above or below the water does not
    // flip as waves pass. The wave depends on world x and z, which lets neighbouring patches meet
    // without a seam. Its amplitudes add up to 0.32, the furthest the surface can leave its rest
    // height.
    return meshVertexWith(R"(
out float vSurface;
float wave(vec2 p) {
    return 0.14 * sin(p.x * 0.31 + uTime * 1.1) + 0.09 * sin(p.y * 0.47 - uTime * 1.3)
         + 0.05 * sin((p.x + p.y) * 0.83 + uTime * 1.9) + 0.04 * sin(p.x * 1.7 - p.y * 1.3 + uTime * 2.6);
}
)",
                          R"(
    vSurface = world.y;
    world.y += wave(world.xz);
)");
}

// Faceting and caustics are compiled in or out rather than switched by uniforms: a software
// rasterizer runs both sides of a branch, so an unused side still costs every pixel.
std::string litFragment(bool flatShading, bool caustics) {
    // uLightDir points away from the light, hence the minus in toLight. The highlight is tight: a
    // cosine of 0.9 to the 24th power leaves about 0.08. Caustics fall on upward faces below the
    // surface and fade with depth: with the surface at 0 and a fade of 10, a point at -4 gets 0.6
    // of the pattern.
    return std::string("#define FLAT_SHADING ") + (flatShading ? "1" : "0") + "\n#define CAUSTICS " + (caustics ? "1" : "0") + "\n" +
           fragmentWith(R"(
uniform float uGloss;
uniform sampler2D uCookie;
uniform float uCausticsTile;
uniform float uCausticsIntensity;
uniform float uCausticsSurface;
uniform float uCausticsFade;
void main() {
    vec3 toLight = -normalize(uLightDir);
    vec3 toEye = normalize(uCameraPos - vWorld);
#if FLAT_SHADING
    // One normal a triangle from the screen-space slope, turned to the viewer: the faceted
    // look without a copy of every corner.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    n *= sign(dot(n, toEye));
#else
    vec3 n = normalize(vNormal);
#endif
    vec3 albedo = vColor.rgb * uColor.rgb;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 color = albedo * (uAmbient + uLightColor * diffuse);
    // The 24th power by squaring, far cheaper than pow() on a CPU rasterizer.
    float s3 = max(dot(n, normalize(toLight + toEye)), 0.0);
    s3 = s3 * s3 * s3;
    float s12 = s3 * s3;
    s12 *= s12;
    color += uLightColor * (s12 * s12 * uGloss);
#if CAUSTICS
    if (vWorld.y < uCausticsSurface) {
        float depthFade = clamp(1.0 - (uCausticsSurface - vWorld.y) / uCausticsFade, 0.0, 1.0);
        float pattern = texture(uCookie, vWorld.xz / uCausticsTile).r;
        color += albedo * uLightColor * pattern * uCausticsIntensity * depthFade * max(n.y, 0.0);
    }
#endif
    fragColor = vec4(vignette(applyFog(color)), vColor.a * uColor.a);
}
)");
}

std::string unlitFragment() {
    // Fog and vignette change the colour only; alpha stays as vertex, tint and uColor give it, so
    // blending is unaffected by distance.
    return fragmentWith(R"(
void main() {
    vec4 c = vColor * uColor;
    fragColor = vec4(vignette(applyFog(c.rgb)), c.a);
}
)");
}

// A particle's billboard carries its corner (x, y in -1..1) in the normal: the fragment draws
// a soft round disc with a brighter rim, so bubbles read as bubbles and not as squares.
std::string particlesFragment() {
    // Corners of the quad lie at r = 1.41 and are discarded. Alpha is 0.4 at the centre, about
    // 0.84 at r = 0.75 and falls to 0 at r = 1, which makes the rim the densest part.
    return fragmentWith(R"(
void main() {
    float r = length(vNormal.xy);
    if (r > 1.0) discard;
    float disc = 1.0 - smoothstep(0.75, 1.0, r);
    float rim = smoothstep(0.45, 0.9, r) * 0.6 + 0.4;
    vec4 c = vColor * uColor;
    fragColor = vec4(vignette(applyFog(c.rgb * (0.8 + 0.4 * rim))), c.a * disc * rim);
}
)");
}

std::string waterFragment() {
    // The sign of n.y turns facets upward, since the derivative normal's direction depends on the
    // view. From above, a cosine of 0.5 to the eye gives fresnel 0.125 and alpha 0.839. The glint
    // needs near-perfect alignment: 0.999 to the 1500th is about 0.22, 0.99 practically nothing.
    // From below, the ripple is at full strength once n.y drops to 0.996, a tilt of about 5
    // degrees.
    return fragmentWith(R"(
in float vSurface;
// x^1500 by squaring (1024 + 256 + 128 + 64 + 16 + 8 + 4), far cheaper than pow() on a CPU rasterizer.
float power1500(float x) {
    float x4 = x * x;
    x4 *= x4;
    float x8 = x4 * x4;
    float x16 = x8 * x8;
    float x64 = x16 * x16;
    x64 *= x64;
    float x128 = x64 * x64;
    float x256 = x128 * x128;
    float x1024 = x256 * x256;
    x1024 *= x1024;
    return x1024 * x256 * x128 * x64 * x16 * x8 * x4;
}
uniform vec4 uRefrColor;
uniform vec4 uHorizonColor;
uniform vec4 uUnderColor;
void main() {
    // Facets from the screen-space slope of the waved surface: the low-poly look.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    n *= sign(n.y);
    vec3 toEye = normalize(uCameraPos - vWorld);
    vec3 toLight = -normalize(uLightDir);
    vec3 color;
    float alpha;
    if (uCameraPos.y >= vSurface) {
        float facing = 1.0 - max(dot(n, toEye), 0.0);
        float fresnel = facing * facing * facing;
        color = mix(uRefrColor.rgb, uHorizonColor.rgb, fresnel);
        color *= 0.8 + 0.35 * max(dot(n, toLight), 0.0);
        float glint = power1500(max(dot(n, normalize(toLight + toEye)), 0.0));
        color += uLightColor * glint * 0.6;
        alpha = mix(0.82, 0.97, fresnel);
    } else {
        // Seen from below: bright straight up (the window to the sky), dimmer at a slant; the
        // water's own colour shows through, so a lake's tint reaches the diver too.
        float up = max(-toEye.y, 0.0);
        float window = smoothstep(0.45, 0.9, up);
        vec3 under = mix(uUnderColor.rgb, uRefrColor.rgb, 0.6);
        color = mix(under, under * 1.6 + uLightColor * 0.3, window);
        // Tilted facets catch the light: the rippling seen from beneath.
        float ripple = clamp((1.0 - n.y) * 250.0, 0.0, 1.0);
        color += uLightColor * ripple * (0.08 + 0.3 * window);
        alpha = 0.95;
    }
    fragColor = vec4(vignette(applyFog(color)), alpha * uColor.a);
}
)");
}

std::string skyVertex() {
    // Vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), one triangle covering the screen
    // without a vertex buffer. Depth lands exactly on the far plane, so the depth test must accept
    // equal values to fill pixels still at the clear depth of 1.
    return R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
}

std::string skyFragment() {
    // The view's translation must be left out of the matrix, or the sky would shift as the camera
    // moves. Adding 0.15 to dir.y bounds the stretching of clouds near the horizon, where they
    // also fade out. The noise weights sum to 1, so the cloud threshold of 0.55 works on a 0 to 1
    // range. The sun's powers add up as 512 + 256 + 128 + 4 and 8 + 2.
    return std::string(kVignette) + R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProjection; // of the view without its translation
uniform vec4 uZenith;
uniform vec4 uHorizon;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}
void main() {
    vec4 w = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(w.xyz / w.w);
    float h = clamp(dir.y, 0.0, 1.0);
    vec3 color = mix(uHorizon.rgb, uZenith.rgb, pow(h, 0.55));
    if (dir.y > 0.02) {
        vec2 p = dir.xz / (dir.y + 0.15) * 2.2;
        float clouds = noise(p) * 0.6 + noise(p * 2.3) * 0.3 + noise(p * 5.1) * 0.1;
        clouds = smoothstep(0.55, 0.85, clouds) * smoothstep(0.02, 0.25, dir.y);
        color = mix(color, vec3(1.0, 0.99, 0.96), clouds * 0.85);
    } else {
        color = mix(uHorizon.rgb, uHorizon.rgb * 0.9, clamp(-dir.y * 4.0, 0.0, 1.0));
    }
    // The sun's disc (900th power) and glow (10th), by squaring: far cheaper than pow() on a
    // CPU rasterizer.
    float sun2 = max(dot(dir, -normalize(uLightDir)), 0.0);
    sun2 *= sun2;
    float sun4 = sun2 * sun2;
    float sun8 = sun4 * sun4;
    float sun128 = sun8 * sun8; // 16
    sun128 *= sun128;           // 32
    sun128 *= sun128;           // 64
    sun128 *= sun128;
    float sun256 = sun128 * sun128;
    float sun512 = sun256 * sun256;
    color += uLightColor * (sun512 * sun256 * sun128 * sun4 * 3.0 + sun8 * sun2 * 0.12);
    fragColor = vec4(vignette(color), 1.0);
}
)";
}

// A solid background where nothing covers the screen (drawn after the opaque scene, as the sky).
std::string backgroundFragment() {
    // The alpha of uBackground is ignored: the output is opaque.
    return std::string(kVignette) + R"(
out vec4 fragColor;
uniform vec4 uBackground;
void main() { fragColor = vec4(vignette(uBackground.rgb), 1.0); }
)";
}

std::string compositeFragment() {
    // linearDepth undoes a perspective projection, so uNear and uFar must be those the scene was
    // drawn with: z = -1 gives uNear, z = 1 gives uFar. With focus 10 and range 4, depth 17 is 3
    // past the sharp zone and gets 0.75 of uMaxBlur, measured in texels. Eight taps at 45 degree
    // steps plus the centre make the 9 in the division; blurs up to a quarter texel skip them.
    return std::string(kVignette) + R"(
in vec2 vNdc;
out vec4 fragColor;
uniform sampler2D uScene;
uniform sampler2D uDepth;
uniform vec2 uTexel;
uniform int uDofOn;
uniform float uFocus;
uniform float uRange;
uniform float uMaxBlur;
uniform float uNear;
uniform float uFar;
float linearDepth(vec2 uv) {
    float z = texture(uDepth, uv).r * 2.0 - 1.0;
    return 2.0 * uNear * uFar / (uFar + uNear - z * (uFar - uNear));
}
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    vec3 color = texture(uScene, uv).rgb;
    if (uDofOn != 0) {
        float away = abs(linearDepth(uv) - uFocus) - uRange;
        float blur = clamp(away / max(uRange, 0.001), 0.0, 1.0) * uMaxBlur;
        if (blur > 0.25) {
            vec3 sum = color;
            for (int i = 0; i < 8; ++i) {
                float a = float(i) * 0.7853982;
                sum += texture(uScene, uv + vec2(cos(a), sin(a)) * uTexel * blur).rgb;
            }
            color = sum / 9.0;
        }
    }
    fragColor = vec4(vignette(color), 1.0);
}
)";
}

std::string overlayVertex() {
    // Positions are pixels with the origin at the bottom left: on an 800 by 600 screen, (400, 150)
    // becomes (0, -0.5). UiPass::addWorld produces the same convention.
    return R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

std::string overlayFragment() {
    // Neither fog nor vignette applies here, so the overlay keeps its own colours. A white texture
    // leaves just the vertex colour.
    return R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";
}

} // namespace engine::render::GlShaders
