#include "engine/core/random.h"

#include <limits>
#include <random>

namespace ph {
namespace {
// std::mt19937's output is fixed by the standard; the std distributions are not (libstdc++ and libc++
// turn the same bits into different numbers). The two mappings below are ours, so a seed gives the
// same game on every standard library, the browser build included.
std::mt19937& Generator() {
    static std::mt19937 generator(12345u);
    return generator;
}

// Uniform in [0, bound) without modulo bias: draws below 2^32 mod bound are thrown away.
std::uint32_t Below(std::uint32_t bound) {
    const std::uint32_t rejectBelow = static_cast<std::uint32_t>(-bound) % bound;
    for (;;) {
        const std::uint32_t draw = static_cast<std::uint32_t>(Generator()());
        if (draw >= rejectBelow) return draw % bound;
    }
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches both ends.
    const float unit = static_cast<float>(Generator()() >> 8) / static_cast<float>((1u << 24) - 1u);
    const float value = minInclusive + unit * (maxInclusive - minInclusive);
    return value < maxInclusive ? value : maxInclusive;
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

}  // namespace ph
