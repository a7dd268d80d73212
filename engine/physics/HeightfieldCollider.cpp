/*
 * Turns a grid of heights into a Bullet terrain shape and answers height queries on the same
 * samples. makeShape checks the public fields and copies them into samples_ with its size and
 * height range; heightAt and shapeOrigin then read that copy, so edited heights show only after
 * the next makeShape. cellSize is the exception, read afresh at each call.
 */
#include "engine/physics/HeightfieldCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Clamping lets heightAt ask for the neighbour one past the last column or row.
float HeightfieldCollider::sample(int x, int z) const {
    x = std::clamp(x, 0, sampleColumns_ - 1);
    z = std::clamp(z, 0, sampleRows_ - 1);
    return samples_[static_cast<std::size_t>(z * sampleColumns_ + x)];
}

// Blends the four surrounding samples, along x first and then along z. With cellSize 2, x = 3 and
// z = 0 give gx = 1.5, halfway between columns 1 and 2 of row 0: heights 4 and 6 there yield 5.
float HeightfieldCollider::heightAt(float x, float z) const {
    if (samples_.empty() || cellSize <= 0.0f) return 0.0f;
    const float gx = x / cellSize;
    const float gz = z / cellSize;
    if (gx < 0 || gz < 0 || gx > static_cast<float>(sampleColumns_ - 1) || gz > static_cast<float>(sampleRows_ - 1)) {
        return 0.0f;
    }
    const int x0 = static_cast<int>(std::floor(gx));
    const int z0 = static_cast<int>(std::floor(gz));
    const float fx = gx - static_cast<float>(x0);
    const float fz = gz - static_cast<float>(z0);
    const float near = sample(x0, z0) + (sample(x0 + 1, z0) - sample(x0, z0)) * fx;
    const float far = sample(x0, z0 + 1) + (sample(x0 + 1, z0 + 1) - sample(x0, z0 + 1)) * fx;
    return near + (far - near) * fz;
}

std::unique_ptr<btCollisionShape> HeightfieldCollider::makeShape() {
    // Negative counts become 0 before the cast, which would otherwise wrap them to huge sizes.
    const std::size_t wanted = static_cast<std::size_t>(std::max(columns, 0)) * static_cast<std::size_t>(std::max(rows, 0));
    if (columns < 2 || rows < 2 || heights.size() != wanted) {
        // No heights yet is a field still being set up; wrong ones are a fault to report.
        if (!heights.empty()) {
            Log::warning("heightfield on \"" + object().name() +
                         "\" needs columns * rows heights, at least 2 x 2; it stays flat until given them");
        }
        sampleColumns_ = 2;
        sampleRows_ = 2;
        samples_.assign(4, 0.0f);
    } else {
        sampleColumns_ = columns;
        sampleRows_ = rows;
        samples_ = heights;
    }
    const auto [lo, hi] = std::minmax_element(samples_.begin(), samples_.end());
    minHeight_ = *lo;
    // Keeps the height range from being empty on a flat field: all heights at 5 give 5 to 5.001.
    maxHeight_ = std::max(*hi, *lo + 1e-3f);
    // Bullet reads the samples in place rather than copying them, so samples_ must outlive the
    // shape. The 1 makes Y the up axis.
    return std::make_unique<btHeightfieldTerrainShape>(sampleColumns_, sampleRows_, samples_.data(), minHeight_, maxHeight_,
                                                       1, false);
}

// The shape is built with samples one unit apart, so cellSize stretches X and Z; heights are
// already in local units.
glm::vec3 HeightfieldCollider::shapeScale(const glm::vec3& lossyScale) const {
    return lossyScale * glm::vec3(cellSize, 1.0f, cellSize);
}

// Bullet centres the grid on its bounds; our grid starts at the origin.
glm::vec3 HeightfieldCollider::shapeOrigin() const {
    // Five columns 2 apart span 8, so the centre lies at x = 4.
    return {static_cast<float>(sampleColumns_ - 1) * cellSize * 0.5f, (minHeight_ + maxHeight_) * 0.5f,
            static_cast<float>(sampleRows_ - 1) * cellSize * 0.5f};
}

} // namespace engine
