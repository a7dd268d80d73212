#pragma once

#include "engine/render/QuadBatch.h"
#include "engine/render/RenderFrame.h"

#include <filesystem>

namespace engine::render {

// Draws prepared frames on a GPU. Headless runs have none; everything up to the frame
// (cameras, batches, fog, statistics) works the same without it.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void draw(const RenderFrame& frame, const QuadBatch& overlay) = 0;
    // The last drawn frame as PNG; false when it cannot be written.
    virtual bool screenshot(const std::filesystem::path& file) = 0;
};

} // namespace engine::render
