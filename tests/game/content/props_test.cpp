// The held items: every name builds a visible prop, and the drink uses the liquid material.
#include <gtest/gtest.h>

#include "content/props/props.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime_fixture.h"

namespace ph::testing {
namespace {

using namespace ph::content;

class PropsTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The props are registered before a test body runs, because every test here looks them up
        // by path through Resources.
        RegisterProps();
    }
};

TEST_F(PropsTest, EveryPropBuildsAVisibleObjectOfItsName) {
    for (std::string_view name : kPropNames) {
        const std::string path = "Props/" + std::string(name);
        const Prefab* prefab = Resources::Load(path);
        // A missing prefab ends the whole test here, since the next line dereferences it; the
        // EXPECT checks further down let the remaining names run.
        ASSERT_NE(prefab, nullptr) << path;
        GameObject* prop = Instantiate(*prefab);
        EXPECT_EQ(prop->name, name);
        const auto renderers = prop->GetComponentsInChildren<MeshRenderer>();
        EXPECT_GE(renderers.size(), 2u) << path << " is more than one blob";
        for (MeshRenderer* r : renderers) EXPECT_NE(r->mesh, nullptr) << path;
    }
    // The loop shows that each listed name loads. The equal count adds the other direction: a prop
    // registered under this folder but absent from kPropNames fails the test.
    EXPECT_EQ(Resources::PathsUnder("Props/").size(), kPropNames.size());
}

TEST_F(PropsTest, TheGlassHoldsALiquid) {
    GameObject* glass = Instantiate(*Resources::Load("Props/LiquidGlass"));
    Material& liquid =
        glass->transform.Find("Liquid")->gameObject()->GetComponent<MeshRenderer>()->material();
    EXPECT_EQ(liquid.shader, "Liquid");
    for (const char* property : {"_FillAmount", "_Colour", "_TopColor"})
        EXPECT_TRUE(liquid.HasProperty(property)) << property;
    // Both bounds are strict, so a glass authored completely empty (0) or completely full (1)
    // fails.
    EXPECT_GT(liquid.GetFloat("_FillAmount"), 0.0f);
    EXPECT_LT(liquid.GetFloat("_FillAmount"), 1.0f);
    // The glass around it is see-through, so the liquid shows.
    Material& pane = glass->transform.Find("Glass")->gameObject()->GetComponent<MeshRenderer>()->material();
    EXPECT_LT(pane.color().a, 1.0f);
}

}  // namespace
}  // namespace ph::testing
