// Smoke and confetti in the game's room as a player sees them.
#include "content/characters/characters.h"
#include "content/gameplay/room.h"
#include "content/props/props.h"
#include "engine/effects/particle_presets.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "game/audio_env/shot_fixture.h"
#include "game/feeding/effect_manager.h"
#include "game/state/event_manager.h"

namespace ph::testing {
namespace {

// Sets up the furnished room with the cat and the event hub, so the tests can compare pixels read
// before and after an effect plays.
class RoomShotTest : public ShotTest {
protected:
    void SetUp() override {
        ShotTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it has to be checked
        // here before anything is built.
        if (IsSkipped()) return;
        content::RegisterCharacters();
        content::RegisterProps();
        room = content::BuildRoom();
        GameObject::Create("EventManager")->AddComponent<EventManager>();
        cat = Instantiate(*Resources::Load(content::kCatPath));
        cat->transform.localPosition = {-0.35f, 0.0f, 0.5f};
        cat->transform.SetEulerAngles({0, 195, 0});
    }
    // Where a screen point of the main camera lands, in pixels.
    glm::vec2 OnScreen(glm::vec3 world) const {
        // The result indexes the frame read back by At, so a world point can be turned into the
        // pixel to sample.
        return glm::vec2(room.camera->GetComponent<Camera>()->WorldToScreenPoint(world));
    }

    content::Room room;
    GameObject* cat = nullptr;
};

TEST_F(RoomShotTest, ASmokePuffBillowsWhereTheSockLands) {
    GameObject* effects = GameObject::Create("Effects");
    // Inactive while it is wired, so that the manager wakes with its emitter already set.
    effects->SetActive(false);
    ParticleSystem* smoke = CreateParticleSystem(ParticlePreset::Smoke, "Smoke", &effects->transform);
    effects->AddComponent<EffectManager>()->smokeParticles = Handle<ParticleSystem>(smoke);
    effects->SetActive(true);
    GameObject* sock = Instantiate(*Resources::Load("Props/Sock"));
    const glm::vec3 landing{0.55f, 0.0f, 0.2f};
    sock->transform.localPosition = landing;
    Frames(2);
    Read();
    const glm::vec2 puff = OnScreen(landing + glm::vec3(0, 0.6f, 0));
    // The wall colour is taken before the puff, at the same pixel that is sampled afterwards, so
    // the smoke accounts for the difference.
    const Rgb wall = At(static_cast<int>(puff.x), static_cast<int>(puff.y));

    EventManager::instance->InvokePlaySmokeParticles(landing);
    Frames(22);
    Shot("effects-smoke.png");
    const Rgb cloud = At(static_cast<int>(puff.x), static_cast<int>(puff.y));
    EXPECT_GT(smoke->particleCount(), 10);
    // White smoke over the warm wall: the cream turns to a near neutral white-grey.
    EXPECT_LT(cloud.r - cloud.b, (wall.r - wall.b) / 2)
        << "wall " << wall.r << "," << wall.g << "," << wall.b;
    // Brightness is checked as well, since a dark grey would also pass the neutral test.
    EXPECT_GT(cloud.luma(), 180);
}

TEST_F(RoomShotTest, ConfettiBurstsInTheGamesColoursAndSettles) {
    ParticleSystem* confetti = CreateParticleSystem(ParticlePreset::Confetti, "Confetti");
    confetti->transform()->localPosition = {0.1f, 0.3f, 0.6f};
    Frames(2);
    Read();
    const int before = MeanLuma(0, 0, kWidth, kHeight);
    confetti->Play();
    Frames(36);
    Shot("effects-confetti.png");
    // The count is exact: it fails if the burst size changes or if a piece expires within these 36
    // frames.
    EXPECT_EQ(confetti->particleCount(), 90);
    // Gold, green, red-orange and blue pieces all show somewhere over the upper half of the room.
    bool gold = false, green = false, red = false, blue = false;
    // Scans the first two thirds of the rows at every second pixel each way; one match is enough
    // for a colour. Gold and red both need strong red, and the green channel keeps them apart: 161
    // to 199 against below 130.
    for (int y = 0; y < kHeight * 2 / 3; y += 2) {
        for (int x = 0; x < kWidth; x += 2) {
            const Rgb p = At(x, y);
            gold = gold || (p.r > 220 && p.g > 160 && p.g < 200 && p.b < 110);
            green = green || (p.g > 170 && p.r < 140 && p.b < 140);
            red = red || (p.r > 220 && p.g < 130 && p.b < 120);
            blue = blue || (p.b > 220 && p.r < 140 && p.g > 150);
        }
    }
    EXPECT_TRUE(gold && green && red && blue) << gold << green << red << blue;
    Frames(60 * 4);
    EXPECT_FALSE(confetti->isPlaying());
    Read();
    // With the burst over, the average brightness must return to within 2 of its starting value,
    // so leftover pieces would show.
    EXPECT_NEAR(MeanLuma(0, 0, kWidth, kHeight), before, 2);
}

}  // namespace
}  // namespace ph::testing
