#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's random source. One shared generator is seeded from --seed; parts that keep
// their own sequence take a private generator seeded from a draw of the shared one.
class Random {
public:
    explicit Random(std::uint64_t seed) : generator_(seed) {}

    // Integer in [min, max); returns min when the range is empty.
    int range(int min, int max);
    // Float in [min, max], both ends included.
    float range(float min, float max);
    // Float in [0, 1].
    float value() { return range(0.0f, 1.0f); }
    std::uint64_t nextBits() { return generator_(); }
    Random fork() { return Random(generator_()); }

private:
    std::mt19937_64 generator_;
};

} // namespace engine
