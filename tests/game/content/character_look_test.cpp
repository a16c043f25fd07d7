// Renders the characters offscreen at phone size and checks what lands on screen. The DISABLED_
// tests are the viewers the art was judged with: run them with --gtest_also_run_disabled_tests and
// $PAWHAVEN_SHOTS set to save what they draw (docs/characters.md lists the variables they read).
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "content/characters/cat_body.h"
#include "content/characters/cat_skin.h"
#include "content/characters/characters.h"
#include "content/characters/family.h"
#include "content/props/props.h"
#include "engine/animation/animator.h"
#include "engine/render/blob_shadow.h"
#include "engine/resources/resources.h"
#include "game/content/stage_fixture.h"

namespace ph::testing {
namespace {

using namespace ph::content;

// Adds the character and prop templates to the offscreen stage. Each test then builds its own
// stage and camera, places characters on it and either reads pixels back or saves a picture.
class CharacterLookTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // registration would still run after it.
        if (IsSkipped()) return;
        RegisterCharacters();
        RegisterProps();
    }
};

// FAMILY indexes kFamilyPaths directly, so it has to be 0 or 1; unset or non-numeric text counts
// as 0.
TEST_F(CharacterLookTest, DISABLED_Lineup) {
    const int family = std::getenv("FAMILY") ? std::atoi(std::getenv("FAMILY")) : 0;
    BuildStage({0, 1.2f, 7.5f}, {0, 0.75f, 0}, 30.0f);
    // Steps of 0.62 put the first four members at -0.93, -0.31, 0.31 and 0.93, centred on the
    // point the camera looks at.
    float x = -0.93f;
    for (std::string_view member : kFamilyMembers) {
        GameObject* m =
            Instantiate(*Resources::Load(std::string(kFamilyPaths[family]) + "/" + std::string(member)));
        m->transform.localPosition = {x, 0, 0};
        x += 0.62f;
    }
    GameObject* cat = Instantiate(*Resources::Load(kCatPath));
    cat->transform.localPosition = {0.0f, 0, 1.2f};
    Frames(30);
    Shoot("lineup" + std::to_string(family) + ".png");
}

// A skin shows on screen: the fur colour where the body is drawn, the hat above the head (not sunk
// into it), the glasses in front of the eyes.
TEST_F(CharacterLookTest, SkinsShowWhereTheRecordSays) {
    BuildStage({0, 0.6f, 3.3f}, {0, 0.38f, 0}, 30.0f);
    GameObject* cat = BuildCat("Cat", CatSkinAt(0));
    auto* animator = cat->GetComponent<Animator>();
    animator->SetEnabled(false);  // hold the rest pose, so the points below stay put
    Frames(1);
    Transform* head = animator->GetBoneTransform(HumanBodyBones::Head);
    // The sample points are projected once and read again after every skin change, which holds
    // only while cat and camera stay still. The offsets are in world axes and start from a bone or
    // body part, so a change of proportions may mean retuning them.
    const glm::vec2 belly =
        OnScreen(cat->transform.FindDeep("Body")->position() + glm::vec3(0.12f, 0.05f, 0.1f));
    const glm::vec2 aboveHead = OnScreen(head->position() + glm::vec3(0, 0.26f, 0));
    const glm::vec2 eye = OnScreen(animator->GetBoneTransform(HumanBodyBones::RightEye)->position() +
                                   glm::vec3(0.026f, -0.028f, 0.05f));
    // The sum runs from 0 to 765, so a required drop of 200 is about 67 per channel.
    auto brightness = [](const Pixel& p) { return p.r + p.g + p.b; };

    Draw();
    // The first skin wears no hat, so this pixel shows the background. It is the reference for the
    // hat appearing and later for it being gone.
    const Pixel wall = At(aboveHead);
    const Pixel tabby = At(belly);
    EXPECT_GT(tabby.r, 180) << "orange fur: " << tabby;
    // Strong red alone would also pass for white fur; the lead over blue is what makes it orange.
    EXPECT_GT(tabby.r, tabby.b + 80) << "orange fur: " << tabby;

    ApplyCatSkin(cat, CatSkinAt(5));  // Tuxedo: black fur, a top hat
    Draw();
    EXPECT_LT(At(belly).r, 120) << "black fur: " << At(belly);
    EXPECT_LT(brightness(At(aboveHead)), brightness(wall) - 200)
        << "the hat stands above the head: " << At(aboveHead) << " against the wall " << wall;
    // Read before the next skin goes on, because the same pixel is compared again once the lenses
    // cover it.
    const Pixel bareEye = At(eye);

    ApplyCatSkin(cat, CatSkinAt(6));  // Siamese: sunglasses, no hat
    Draw();
    // Pixel channels run to 255 and Color to 1, hence the division. A hat left over from the last
    // skin would keep this spot dark and fail the match.
    EXPECT_TRUE(At(aboveHead).Near(Color(wall.r / 255.0f, wall.g / 255.0f, wall.b / 255.0f), 30))
        << "the hat went with the old skin: " << At(aboveHead);
    EXPECT_LT(brightness(At(eye)), brightness(bareEye) - 150)
        << "dark lenses in front of the eyes: " << At(eye) << " where the bare eye was " << bareEye;
}

// Both families and the cat in one picture (docs/characters.png): family two on a step at the back.
TEST_F(CharacterLookTest, DISABLED_FamilyPortrait) {
    BuildStage({0, 1.9f, 8.4f}, {0, 1.05f, 0}, 29.0f);
    GameObject* step = CreatePrimitive(PrimitiveType::Cube, "Step", nullptr, Color::Hex("#B07A4E"));
    step->transform.localPosition = {0, 0.2f, -1.0f};
    // The step is 0.4 high and centred at 0.2, so its top lies at 0.4, the height at which family
    // two stands.
    step->transform.localScale = {3.2f, 0.4f, 1.0f};
    const int order[] = {3, 0, 1, 2};  // Grandma, Father, Mother, Kid, from the left of the picture
    for (int family = 0; family < 2; ++family) {
        // The camera looks back along -Z, so +X is on the picture's left: Grandma stands at 0.96,
        // Father at 0.32, Mother at -0.32 and the kid at -0.96.
        float x = 0.96f;
        for (int m : order) {
            GameObject* member = Instantiate(
                *Resources::Load(std::string(kFamilyPaths[family]) + "/" + std::string(kFamilyMembers[m])));
            member->transform.localPosition = {x, family == 1 ? 0.4f : 0.0f, family == 1 ? -1.0f : 0.15f};
            // The shadow's ground has to follow the surface stood on, here the top of the step and
            // not the floor.
            if (family == 1) member->GetComponent<BlobShadow>()->groundHeight = 0.4f;
            member->GetComponent<Animator>()->Play(m == 2 ? "Wave" : "Idle", 0, 0.2f);
            x -= 0.64f;
        }
    }
    GameObject* cat = Instantiate(*Resources::Load(kCatPath));
    cat->transform.localPosition = {0.0f, 0, 1.3f};
    Frames(40);
    Shoot("characters.png");
}

// Puts two skins on each shelf, the even index on the picture's left. Integer division gives the
// row: skins 0 and 1 stand at height 4, skins 8 and 9 at height 0.
TEST_F(CharacterLookTest, DISABLED_SkinShelves) {
    BuildStage({0, 2.3f, 14.0f}, {0, 2.3f, 0}, 22.0f);
    for (int i = 0; i < kCatSkinCount; ++i) {
        const float x = (i % 2) ? -0.52f : 0.52f;
        const float y = 4.0f - 1.0f * static_cast<float>(i / 2);
        GameObject* shelf = CreatePrimitive(PrimitiveType::Cube, "Shelf", nullptr, Color::Hex("#B07A4E"));
        // Half the shelf's 0.06 thickness is taken off, so its top is exactly at y, where the
        // cat's feet and shadow go.
        shelf->transform.localPosition = {x, y - 0.03f, 0};
        shelf->transform.localScale = {0.95f, 0.06f, 0.8f};
        GameObject* cat = BuildCat("Cat", CatSkinAt(i));
        cat->transform.localPosition = {x, y, 0};
        cat->GetComponent<BlobShadow>()->groundHeight = y;
    }
    Frames(20);
    Shoot("skins.png");
}

// SKIN picks the record, CLIP the state, AT the moment in seconds and YAW the turn in degrees. A
// SKIN out of range shows the first skin, as CatSkinAt falls back to it.
TEST_F(CharacterLookTest, DISABLED_CatCloseUp) {
    const int skin = std::getenv("SKIN") ? std::atoi(std::getenv("SKIN")) : 0;
    const char* clip = std::getenv("CLIP");
    const float at = std::getenv("AT") ? static_cast<float>(std::atof(std::getenv("AT"))) : 0.5f;
    const float yaw = std::getenv("YAW") ? static_cast<float>(std::atof(std::getenv("YAW"))) : 0.0f;
    BuildStage({0, 0.6f, 3.3f}, {0, 0.38f, 0}, 30.0f);
    GameObject* cat = BuildCat("Cat", CatSkinAt(skin));
    cat->transform.SetLocalEulerAngles({0, yaw, 0});
    if (clip) {
        auto* animator = cat->GetComponent<Animator>();
        const std::string name = clip;
        // Eat and Dead last only as long as their flags, so the flag is set; played directly with
        // the flag off, the controller would head back to Idle.
        if (name == "Eat")
            animator->SetBool("isEating", true);
        else if (name == "Dead")
            animator->SetBool("isDead", true);
        else
            animator->Play(clip, 0, 0.0f);
    }
    // AT counts at 60 frames a second: 0.5 gives 31 frames. The extra one means that AT=0 still
    // runs a frame before the shot.
    Frames(static_cast<int>(at * 60.0f) + 1);
    Shoot(std::string("cat_") + (clip ? clip : "rest") + "_" + std::to_string(skin) + ".png");
}

// AT and YAW must start with a number here, since std::stof throws on other text.
TEST_F(CharacterLookTest, DISABLED_MemberPose) {
    auto env = [](const char* name, const char* fallback) {
        const char* v = std::getenv(name);
        return std::string(v ? v : fallback);
    };
    const std::string member = env("MEMBER", "CutscenesData/family1/Mother");
    const std::string clip = env("CLIP", "Idle");
    const std::string item = env("ITEM", "");
    const float at = std::stof(env("AT", "0.5"));
    const float yaw = std::stof(env("YAW", "0"));
    BuildStage({0, 1.0f, 4.6f}, {0, 0.75f, 0}, 30.0f);
    GameObject* m = Instantiate(*Resources::Load(member));
    m->transform.SetLocalEulerAngles({0, yaw, 0});
    auto* animator = m->GetComponent<Animator>();
    if (!item.empty()) {
        // The pose is local to the right hand bone, so the prop is made as that bone's child
        // before position, rotation and scale are set.
        const HeldPose pose = HeldPoseFor(item);
        GameObject* prop = Instantiate(*Resources::Load("Props/" + item),
                                       animator->GetBoneTransform(HumanBodyBones::RightHand));
        prop->transform.localPosition = pose.position;
        prop->transform.SetLocalEulerAngles(pose.euler);
        prop->transform.localScale = pose.scale;
    }
    if (clip == "Sit" || clip == "SitEat" || clip == "SitRead") {
        GameObject* chair = CreatePrimitive(PrimitiveType::Cube, "Chair", nullptr, Color::Hex("#8A5A3C"));
        chair->transform.localPosition = {0, 0.17f, -0.1f};
        chair->transform.localScale = {0.5f, 0.34f, 0.45f};
    }
    // Flags are worked out from the clip name and can combine: SitEat sets isSitting and isEating,
    // SitRead sets isSitting and isReading. Idle sets none of them.
    for (const char* flag : {"isWalking", "isSitting", "isReading", "isEating", "isDead"}) {
        const std::string f(flag);
        const bool on =
            (f == "isWalking" && clip == "Walk") || (f == "isSitting" && clip.rfind("Sit", 0) == 0) ||
            (f == "isReading" && clip.find("Read") != std::string::npos) ||
            (f == "isEating" && clip.find("Eat") != std::string::npos) || (f == "isDead" && clip == "Dead");
        animator->SetBool(flag, on);
    }
    // These clips have no flag to hold them, so they are started directly, from their beginning.
    if (clip == "Wave" || clip == "Laugh" || clip == "Scold" || clip == "Hug" || clip == "Happy" ||
        clip == "Sad" || clip == "WritingOnBoard") {
        animator->Play(clip, 0, 0.0f);
    }
    Frames(static_cast<int>(at * 60.0f) + 1);
    // Keeps what follows the last slash, so the default gives Mother_Idle.png. Without a slash,
    // rfind returns npos, adding 1 wraps to 0 and the whole name is kept.
    std::string file = member.substr(member.rfind('/') + 1) + "_" + clip + ".png";
    Shoot(file);
}

}  // namespace
}  // namespace ph::testing
