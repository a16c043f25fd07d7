/*
 * Checks that activating an EnvironmentColorManager copies the entry of levelDataList chosen by
 * UserPrefs::currentLevel into two materials, a colour into one and a texture offset into the
 * other. The fixture leaves the object inactive once it is wired up, so a test sets currentLevel
 * first and then calls SetActive(true) to trigger the copy. The materials are shared state that
 * outlasts a deactivation, which is what the tests read back.
 */
#include <memory>

#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "game/audio_env/env_fixture.h"
#include "game/audio_env/environment_color_manager.h"
#include "game/state/event_manager.h"

namespace ph::testing {
namespace {

class EnvironmentTest : public EnvTest {
protected:
    void SetUp() override {
        EnvTest::SetUp();
        walls = Material::Create("Lit", Color::Hex("#FFFFFF"));
        floor = Material::Create("Lit", Color::Hex("#FFFFFF"));
        environment = GameObject::Create("Environment");
        environment->SetActive(false);
        manager = environment->AddComponent<EnvironmentColorManager>();
        manager->colorMaterial = walls;
        manager->textureOffsetMaterial = floor;
        manager->levelDataList = {{Color::Hex("#F3D9B1"), {0.0f, 0.0f}},
                                  {Color::Hex("#CFE3D2"), {0.25f, 0.5f}},
                                  {Color::Hex("#E8C8D8"), {0.5f, 0.0f}}};
    }

    std::shared_ptr<Material> walls, floor;
    GameObject* environment = nullptr;
    EnvironmentColorManager* manager = nullptr;
};

TEST_F(EnvironmentTest, EachActivationAppliesTheEntryOfTheCurrentLevelToTheSharedMaterials) {
    UserPrefs::currentLevel = 0;
    environment->SetActive(true);
    EXPECT_EQ(manager->levelNumber, 0);
    EXPECT_EQ(walls->color(), Color::Hex("#F3D9B1"));
    EXPECT_EQ(floor->mainTextureOffset, glm::vec2(0.0f, 0.0f));

    environment->SetActive(false);
    UserPrefs::currentLevel = 1;
    EXPECT_EQ(walls->color(), Color::Hex("#F3D9B1"));  // nothing changes until it is activated again
    environment->SetActive(true);
    EXPECT_EQ(manager->levelNumber, 1);
    EXPECT_EQ(walls->color(), Color::Hex("#CFE3D2"));
    EXPECT_EQ(floor->mainTextureOffset, glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(floor->color(), Color::Hex("#FFFFFF"));  // each material takes only its own part
}

TEST_F(EnvironmentTest, ALevelWithoutAnEntryKeepsTheLastLookAndSaysSo) {
    UserPrefs::currentLevel = 2;
    environment->SetActive(true);
    environment->SetActive(false);
    // The list has entries 0 to 2, so 7 lies past its end: the walls must keep the colour of level
    // 2, and the log must hold exactly one message about it.
    UserPrefs::currentLevel = 7;
    environment->SetActive(true);
    EXPECT_EQ(walls->color(), Color::Hex("#E8C8D8"));
    EXPECT_EQ(Debug::CountContaining("no look authored for level 7"), 1u);
}

TEST_F(EnvironmentTest, SkyToNormalIsHeardOnlyWhileActiveAndChangesNothing) {
    // The event is static and may already have handlers, so the test compares against a starting
    // count rather than against 0 and 1.
    const std::size_t before = EventManager::OnSettingSkyToNormal.handlerCount();
    environment->SetActive(true);
    EXPECT_EQ(EventManager::OnSettingSkyToNormal.handlerCount(), before + 1);
    const Color sky = RenderSettings::ambientSkyColor;
    EventManager::OnSettingSkyToNormal.Raise();
    // The level is not set in this test, so expecting the first entry's colour relies on
    // currentLevel starting at 0.
    EXPECT_EQ(walls->color(), Color::Hex("#F3D9B1"));
    EXPECT_EQ(RenderSettings::ambientSkyColor, sky);
    environment->SetActive(false);
    EXPECT_EQ(EventManager::OnSettingSkyToNormal.handlerCount(), before);
}

}  // namespace
}  // namespace ph::testing
