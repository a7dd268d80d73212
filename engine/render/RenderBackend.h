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
    // The last drawn frame as PNG; false when it cannot be written (or was not kept).
    virtual bool screenshot(const std::filesystem::path& file) = 0;
    // Whether each drawn frame is kept for a screenshot: a window's picture may be gone once
    // shown, so a backend drawing to one copies it first.
    virtual void keepFramesForScreenshots(bool /*keep*/) {}
};

} // namespace engine::render
