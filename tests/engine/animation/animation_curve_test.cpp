/*
 * Checks how a curve turns keys into a value at a given time, and how editing its keys changes
 * that value. A table of cases runs through one parameterised test, covering empty and single-key
 * curves, clamping outside the keys, tangents, steps and unsorted input. Two further tests add and
 * remove keys on a live curve and check its order, its return values and whether it still counts
 * as constant. A key is written as time, value, incoming slope and outgoing slope.
 */
#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animation_curve.h"

namespace ph {
namespace {

// One row of the table: the curve is evaluated at the given time and must come within 1e-5 of the
// expected value. The text also becomes the test's name, so each row needs its own wording.
struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

// Google Test finds this function through the type's namespace and uses it to print a row; without
// it a failure would show raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << c.what << " at " << c.time;
}

class CurveEvaluation : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluation, GivesTheValueAtTime) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

// An infinite outgoing slope marks a segment that holds its first value until the next key, so
// 0.99 still gives 1 and not nearly 7.
const float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, CurveEvaluation,
    ::testing::Values(
        CurveCase{"no keys", AnimationCurve{}, 0.3f, 0.0f},
        CurveCase{"one key holds everywhere", AnimationCurve{Keyframe{1, 4, 0, 0}}, -5.0f, 4.0f},
        CurveCase{"linear start", AnimationCurve::Linear(0, 2, 1, 4), 0.0f, 2.0f},
        CurveCase{"linear quarter", AnimationCurve::Linear(0, 2, 1, 4), 0.25f, 2.5f},
        CurveCase{"linear end", AnimationCurve::Linear(0, 2, 1, 4), 1.0f, 4.0f},
        CurveCase{"clamped before the first key", AnimationCurve::Linear(1, 2, 3, 4), 0.0f, 2.0f},
        CurveCase{"clamped after the last key", AnimationCurve::Linear(1, 2, 3, 4), 9.0f, 4.0f},
        CurveCase{"ease in-out midpoint is halfway", AnimationCurve::EaseInOut(0, 0, 2, 10), 1.0f, 5.0f},
        // Smoothstep 3s^2 - 2s^3 at s = 0.25: a slow start.
        CurveCase{"ease in-out starts slowly", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        // Hermite with slopes: h10 * dt * m0 + h01 * v1 at s = 0.5 is 0.125 * 2 * 4 + 0.5 * 1 = 1.5.
        CurveCase{"tangents shape the segment", AnimationCurve{Keyframe{0, 0, 0, 4}, Keyframe{2, 1, 0, 0}},
                  1.0f, 1.5f},
        CurveCase{"an infinite tangent steps", AnimationCurve{Keyframe{0, 1, 0, kInf}, Keyframe{1, 7, 0, 0}},
                  0.99f, 1.0f},
        CurveCase{"three keys pick the right segment",
                  AnimationCurve{Keyframe{0, 0, 1, 1}, Keyframe{1, 1, 1, -1}, Keyframe{2, 0, -1, -1}}, 1.5f,
                  0.5f},
        CurveCase{"unsorted keys are sorted", AnimationCurve{Keyframe{1, 4, 2, 2}, Keyframe{0, 2, 2, 2}},
                  0.5f, 3.0f},
        CurveCase{"a zero-length linear curve is its end value", AnimationCurve::Linear(1, 2, 1, 8), 1.0f,
                  8.0f},
        CurveCase{"keys of one value with flat tangents hold it",
                  AnimationCurve{Keyframe{0, 3, 0, 0}, Keyframe{1, 3, 0, 0}, Keyframe{2, 3, 0, 0}}, 1.5f,
                  3.0f},
        // 0.5 * 1 + 0.125 * 2 * 4 + 0.5 * 1: equal values, but the slope still lifts the middle.
        CurveCase{"keys of one value with a slope bulge",
                  AnimationCurve{Keyframe{0, 1, 0, 4}, Keyframe{2, 1, 0, 0}}, 1.0f, 2.0f}),
    [](const ::testing::TestParamInfo<CurveCase>& info) {
        // Google Test allows no spaces or punctuation in these names, so the text is joined in
        // capitalised words: "linear start" becomes "LinearStart" and "ease in-out midpoint is
        // halfway" becomes "EaseInOutMidpointIsHalfway".
        std::string name;
        bool upper = true;
        for (const char* p = info.param.what; *p; ++p) {
            // The cast matters because std::isalnum is undefined for negative char values.
            if (std::isalnum(static_cast<unsigned char>(*p))) {
                name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
                upper = false;
            } else {
                upper = true;
            }
        }
        return name;
    });

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesATakenTime) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 2);
    EXPECT_EQ(curve.AddKey(1.0f, 5.0f), 1);
    // The refused key leaves the curve as it was: still three keys, with 5 and not 9 in the
    // middle.
    EXPECT_EQ(curve.AddKey(1.0f, 9.0f), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.keys()[1].value, 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 5.0f);
    // With the middle key gone, the line from 0 to 2 is back, and its value at time 1 is 1.
    curve.RemoveKey(1);
    EXPECT_NEAR(curve.Evaluate(1.0f), 1.0f, 1e-5f);
}

TEST(AnimationCurve, AKeyAddedToAHeldCurveMovesItAndRemovingItHoldsAgain) {
    AnimationCurve curve = AnimationCurve::Constant(0, 2, 3);
    EXPECT_TRUE(curve.isConstant());
    curve.AddKey(1.0f, 5.0f);
    EXPECT_FALSE(curve.isConstant());
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 5.0f);
    // Time 0.5 has no key of its own, so a value above 3 shows that the segment is really
    // interpolated and the old held value is no longer returned.
    EXPECT_GT(curve.Evaluate(0.5f), 3.0f);
    // Constancy has to be worked out again on removal too, not just cleared when a key is added.
    curve.RemoveKey(1);
    EXPECT_TRUE(curve.isConstant());
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 3.0f);
}

}  // namespace
}  // namespace ph
