// A material's values as the shaders get them: gathered when a property changes.
#include <gtest/gtest.h>

#include "engine/engine_test.h"
#include "engine/render/material.h"

namespace ph::testing {
namespace {

using MaterialTest = EngineTest;

TEST_F(MaterialTest, ValuesFollowEveryChangeAndStartFromTheDefaults) {
    Material m;
    // Untouched: white, the soft-toy rim and gloss, no emission, nine stripes a metre when striped.
    EXPECT_EQ(m.values().color, glm::vec4(1.0f));
    EXPECT_EQ(m.values().surface, glm::vec4(0.35f, 0.25f, 0.0f, 9.0f));
    EXPECT_EQ(m.values().stripes.w, 0.0f);
    EXPECT_FALSE(m.values().hasTopColor);

    struct Case {
        const char* name;
        float value;
        float (*read)(const MaterialValues&);
    };
    const Case floats[] = {
        {"_Rim", 0.6f, [](const MaterialValues& v) { return v.surface.x; }},
        {"_Gloss", 0.1f, [](const MaterialValues& v) { return v.surface.y; }},
        {"_Emission", 0.4f, [](const MaterialValues& v) { return v.surface.z; }},
        {"_StripeScale", 3.0f, [](const MaterialValues& v) { return v.surface.w; }},
        {"_Stripes", 0.8f, [](const MaterialValues& v) { return v.stripes.w; }},
        {"_FillAmount", 0.7f, [](const MaterialValues& v) { return v.fillAmount; }},
        // The axis is rounded to the nearest of x, y, z.
        {"_StripeAxis", 1.2f, [](const MaterialValues& v) { return static_cast<float>(v.stripeAxis); }},
    };
    for (const Case& c : floats) {
        m.SetFloat(c.name, c.value);
        const float expected = std::string_view(c.name) == "_StripeAxis" ? 1.0f : c.value;
        EXPECT_FLOAT_EQ(c.read(m.values()), expected) << c.name;
        m.SetFloat(c.name, c.value + 0.1f);  // set again: the same entry changes
        EXPECT_FLOAT_EQ(m.GetFloat(c.name), c.value + 0.1f) << c.name;
    }
    m.SetColor(Color(0.1f, 0.2f, 0.3f, 0.5f));
    m.SetColor("_StripeColor", Color(0.5f, 0.4f, 0.3f));
    m.SetColor("_TopColor", Color(0.9f, 0.8f, 0.7f));
    EXPECT_EQ(m.values().color, glm::vec4(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(m.color().a, 0.5f);
    EXPECT_EQ(glm::vec3(m.values().stripes), glm::vec3(0.5f, 0.4f, 0.3f));
    EXPECT_TRUE(m.values().hasTopColor);
    EXPECT_FALSE(m.values().hasHorizonColor);

    // A copy starts with the same values and changes alone.
    auto copy = m.Clone();
    EXPECT_EQ(copy->values().color, m.values().color);
    copy->SetColor(Color::White());
    EXPECT_EQ(m.values().color.a, 0.5f);
}

}  // namespace
}  // namespace ph::testing
