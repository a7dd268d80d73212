#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// A grid of heights over the object's XZ plane: `columns` samples along X and `rows` along
// Z, `cellSize` apart, starting at the object's origin. heights[z * columns + x].
class HeightfieldCollider : public Collider {
public:
    int columns = 2;
    int rows = 2;
    float cellSize = 1.0f;
    std::vector<float> heights;

    // Height of the surface above local (x, z), or 0 outside the grid.
    float heightAt(float x, float z) const;

protected:
    std::unique_ptr<btCollisionShape> makeShape() override;
    glm::vec3 shapeScale(const glm::vec3& lossyScale) const override;
    glm::vec3 shapeOrigin() const override;

private:
    float sample(int x, int z) const;
    // What the shape reads, kept apart so that edits wait for rebuild().
    std::vector<float> samples_;
    int sampleColumns_ = 2;
    int sampleRows_ = 2;
    float minHeight_ = 0.0f;
    float maxHeight_ = 0.0f;
};

} // namespace engine
