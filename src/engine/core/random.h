#pragma once
// Seeded random numbers for game code. One generator per run, seeded by --seed (or a test).
#include <cstdint>

namespace ph {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value();
};

}  // namespace ph
