// Draws the interface's demo canvas on the CPU and writes it, with the glyph atlas, as PNG
// files, so text and controls can be looked at without a GPU:
//   ui_preview CONTENT_DIR OUT_DIR [WIDTH HEIGHT]
// Writes OUT_DIR/demo_canvas.png, demo_text.png (its upper-left quarter at full size) and
// glyph_atlas.png.
#include "engine/core/Engine.h"
#include "engine/ui/DemoCanvas.h"
#include "engine/ui/UiModule.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

using engine::ui::AtlasImage;
using engine::ui::UiVertex;

struct Canvas8 {
    int width;
    int height;
    std::vector<float> rgb; // linear blend in display values, row 0 at the top
};

glm::vec4 sample(const AtlasImage& image, glm::vec2 uv) {
    // Bilinear, as the renderer's samplers will be.
    const float x = uv.x * image.width - 0.5f;
    const float y = uv.y * image.height - 0.5f;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0;
    const float fy = y - y0;
    glm::vec4 out{0.0f};
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            const int px = std::clamp(x0 + dx, 0, image.width - 1);
            const int py = std::clamp(y0 + dy, 0, image.height - 1);
            const std::uint8_t* p = image.at(px, py);
            const glm::vec4 texel = image.channels == 1 ? glm::vec4(1, 1, 1, p[0] / 255.0f)
                                                        : glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
            out += texel * ((dx ? fx : 1 - fx) * (dy ? fy : 1 - fy));
        }
    }
    return out;
}

float edge(glm::vec2 p, glm::vec2 q, glm::vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); }

// A pixel centre on an edge shared by two triangles belongs to one of them only (the
// top-left rule), so shared edges are not blended twice.
bool inside(float w, glm::vec2 from, glm::vec2 to) {
    if (w != 0.0f) return w > 0.0f;
    const glm::vec2 d = to - from;
    return d.y < 0.0f || (d.y == 0.0f && d.x > 0.0f);
}

void drawTriangle(Canvas8& target, const AtlasImage& texture, const UiVertex& a, const UiVertex& bIn, const UiVertex& cIn) {
    // Counter-clockwise order, so inside means positive edge values.
    const bool flip = edge(a.position, bIn.position, cIn.position) < 0.0f;
    const UiVertex& b = flip ? cIn : bIn;
    const UiVertex& c = flip ? bIn : cIn;
    const float area = edge(a.position, b.position, c.position);
    if (std::abs(area) < 1e-8f) return;
    const glm::vec2 lo = glm::min(glm::min(a.position, b.position), c.position);
    const glm::vec2 hi = glm::max(glm::max(a.position, b.position), c.position);
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
    const int x1 = std::min(target.width - 1, static_cast<int>(std::ceil(hi.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
    const int y1 = std::min(target.height - 1, static_cast<int>(std::ceil(hi.y)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p{x + 0.5f, y + 0.5f};
            const float wa = edge(b.position, c.position, p) / area;
            const float wb = edge(c.position, a.position, p) / area;
            const float wc = edge(a.position, b.position, p) / area;
            if (!inside(wa, b.position, c.position) || !inside(wb, c.position, a.position) || !inside(wc, a.position, b.position)) continue;
            const glm::vec2 uv = a.uv * wa + b.uv * wb + c.uv * wc;
            const glm::vec4 colour = (a.color * wa + b.color * wb + c.color * wc) * sample(texture, uv);
            // Screen y is up; the image's row 0 is the top.
            float* px = &target.rgb[(static_cast<std::size_t>(target.height - 1 - y) * target.width + x) * 3];
            for (int k = 0; k < 3; ++k) px[k] = px[k] * (1 - colour.a) + colour[k] * colour.a;
        }
    }
}

bool writePng(const std::filesystem::path& file, int w, int h, int channels, const std::vector<std::uint8_t>& pixels) {
    return stbi_write_png(file.string().c_str(), w, h, channels, pixels.data(), w * channels) != 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::cerr << "usage: ui_preview CONTENT_DIR OUT_DIR [WIDTH HEIGHT]\n";
        return 2;
    }
    const std::filesystem::path out = argv[2];
    const int width = argc == 5 ? std::atoi(argv[3]) : 1920;
    const int height = argc == 5 ? std::atoi(argv[4]) : 1080;
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        std::cerr << "ui_preview: bad size\n";
        return 2;
    }
    engine::Engine engine;
    engine::ui::UiModule ui(engine, argv[1]);
    ui.setScreen({width, height});
    engine::ui::buildDemoCanvas(engine.world());
    engine.runFrame(0.02);

    Canvas8 image{width, height, std::vector<float>(static_cast<std::size_t>(width) * height * 3, 0.0f)};
    for (const engine::ui::Canvas* canvas : ui.canvases()) {
        const engine::ui::DrawList& list = canvas->drawList();
        for (const engine::ui::UiBatch& batch : list.batches) {
            const AtlasImage& texture = batch.texture == engine::ui::UiTexture::Glyphs ? ui.fonts().atlas().image() : ui.sprites().image();
            for (std::uint32_t i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
                drawTriangle(image, texture, list.vertices[list.indices[i]], list.vertices[list.indices[i + 1]], list.vertices[list.indices[i + 2]]);
            }
        }
        std::cout << canvas->object().name() << ": " << list.batches.size() << " batches, " << list.indices.size() / 3 << " triangles\n";
    }
    std::vector<std::uint8_t> bytes(image.rgb.size());
    std::transform(image.rgb.begin(), image.rgb.end(), bytes.begin(), [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); });
    std::filesystem::create_directories(out);
    bool ok = writePng(out / "demo_canvas.png", width, height, 3, bytes);
    // The upper-left quarter at full size, where the six languages are, for judging text.
    const int cropW = width / 2;
    const int cropH = height / 2;
    std::vector<std::uint8_t> crop;
    for (int y = 0; y < cropH; ++y) {
        const auto row = bytes.begin() + static_cast<std::ptrdiff_t>(y) * width * 3;
        crop.insert(crop.end(), row, row + cropW * 3);
    }
    ok = writePng(out / "demo_text.png", cropW, cropH, 3, crop) && ok;

    // The glyph atlas, cropped to the rows in use.
    const AtlasImage& atlas = ui.fonts().atlas().image();
    int used = 1;
    for (int y = 0; y < atlas.height; ++y) {
        for (int x = 0; x < atlas.width; ++x) {
            if (*atlas.at(x, y)) used = y + 1;
        }
    }
    const std::vector<std::uint8_t> rows(atlas.pixels.begin(), atlas.pixels.begin() + static_cast<std::ptrdiff_t>(used) * atlas.width);
    ok = writePng(out / "glyph_atlas.png", atlas.width, used, 1, rows) && ok;
    if (!ok) {
        std::cerr << "ui_preview: cannot write into " << out << '\n';
        return 1;
    }
    return 0;
}
