#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace ph {
namespace {

// The values a seed gives are part of the game: a seeded run replays the same on every standard
// library and in the browser (this test also runs there, under node). Changing a number here changes
// every seeded replay.
TEST(RandomTest, SeedGivesTheSameSequenceEverywhere) {
    Random::InitState(42);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(Random::Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{42, 67, 76, 14, 26, 35}));
    std::vector<int> negatives;
    for (int i = 0; i < 4; ++i) negatives.push_back(Random::Range(-5, 3));
    EXPECT_EQ(negatives, (std::vector<int>{-1, -1, 1, -4}));

    const float floats[] = {-0.68801105f, -0.800050259f, -0.883832812f, -0.0815022588f};
    for (float expected : floats) EXPECT_FLOAT_EQ(Random::Range(-1.0f, 1.0f), expected);
    const float units[] = {0.866176188f, 0.333708614f, 0.601115048f};
    for (float expected : units) EXPECT_FLOAT_EQ(Random::value(), expected);
    EXPECT_EQ(Random::Range(-2147483647 - 1, 2147483647), -1533875353);  // the widest span
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random::InitState(7);
    EXPECT_EQ(Random::Range(5, 5), 5);  // empty ranges answer their lower end
    EXPECT_EQ(Random::Range(9, 3), 9);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int n = Random::Range(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4);
        sawLow |= n == -3;
        sawHigh |= n == 3;
        const float f = Random::Range(0.25f, 0.5f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.5f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
}

}  // namespace
}  // namespace ph
