/*
 * Builds the family's fifteen clips from pose keys and wires them into one controller. Each clip
 * function names bones as HumanSkeleton does and spreads its keys over its own length, while small
 * helpers supply what several clips share, such as breathing, seated legs and the eating arm.
 * MakeLibrary collects the clips, declares the parameters, then adds states and transitions, in
 * that order because a state looks its clip up by name. The result is built once, on first use,
 * and the public functions at the end hand out parts of that shared library.
 */
#include "content/characters/human_animations.h"

#include "content/characters/clip_builder.h"
#include "content/characters/clip_library.h"
#include "content/characters/human_body.h"
#include "content/characters/pose_keys.h"
#include "content/characters/skeleton.h"
#include "engine/animation/animator_controller.h"

namespace ph::content {
namespace {

using Keys = std::vector<PoseKey>;
using P = AnimatorControllerParameterType;
using C = AnimatorConditionMode;

// Arms hang a little away from the body at rest, so hands do not sink into the hips.
constexpr glm::vec3 kLeftArmRest{0, 0, -4};
// Mirrors the left arm: the opposite sign rolls this one outwards too. One-shot clips start and
// end the upper arms on these angles instead of zero, which keeps them close to Idle's pose when
// the states blend.
constexpr glm::vec3 kRightArmRest{0, 0, 4};

// Breathing and blinking, which every standing or sitting clip carries so nobody freezes.
void Breathe(ClipBuilder& c, float length, bool withSpine = true) {
    // Head and arms are left to the caller. Both eyes blink at the same moment, 70% of the way
    // through: 2.8 seconds into a clip of 4.
    if (withSpine) c.Rotate("Spine", Swing(length, 1, {0, 0, 0}, {1.2f, 0, 0}));
    c.Rotate("Chest", Swing(length, 1, {0, 0, 0}, {-1.0f, 0, 0}, 0.25f));
    c.Scale("LeftEye", Blink(length, length * 0.7f), KeyShape::Linear);
    c.Scale("RightEye", Blink(length, length * 0.7f), KeyShape::Linear);
}

std::shared_ptr<AnimationClip> Idle() {
    const float L = 4.0f;
    // The second argument is true for poses that go on until a flag changes, and false for the
    // one-shots and Dead, which play through once.
    ClipBuilder c("Idle", true, HumanSkeleton());
    Breathe(c, L);
    c.Rotate("Head", Swing(L, 1, {0, 0, 0}, {1.5f, 6.0f, 2.0f}, 0.25f));
    c.Rotate("LeftUpperArm", Swing(L, 1, kLeftArmRest, {1.5f, 0, -1.5f}));
    c.Rotate("RightUpperArm", Swing(L, 1, kRightArmRest, {1.5f, 0, 1.5f}));
    // Two equal keys, at the start and the end, hold a bone still for the whole clip; here the
    // elbows stay bent by 8 degrees.
    c.Rotate("LeftLowerArm", {{0, {-8, 0, 0}}, {L, {-8, 0, 0}}});
    c.Rotate("RightLowerArm", {{0, {-8, 0, 0}}, {L, {-8, 0, 0}}});
    c.Move("Body", Swing(L, 2, {0, 0, 0}, {0, 0.004f, 0}));
    return c.Build();
}

std::shared_ptr<AnimationClip> Walk() {
    const float L = 1.0f;
    ClipBuilder c("Walk", true, HumanSkeleton());
    // One loop is a full stride of two steps. Left and right limbs get the same swing with
    // opposite signs, and each arm goes against the leg on its own side: -26 for the left leg, 22
    // for the left arm.
    c.Rotate("LeftUpperLeg", Swing(L, 1, {0, 0, 0}, {-26, 0, 0}));
    c.Rotate("RightUpperLeg", Swing(L, 1, {0, 0, 0}, {26, 0, 0}));
    // Knees bend while the foot swings through, straight when it takes the weight.
    c.Rotate(
        "LeftLowerLeg",
        {{0, {8, 0, 0}}, {0.25f, {8, 0, 0}}, {0.6f, {45, 0, 0}}, {0.85f, {12, 0, 0}}, {1.0f, {8, 0, 0}}});
    // These are the left knee's keys moved by half a cycle: its bend of 45 at 0.6 comes at 0.1
    // here, its 12 at 0.85 comes at 0.35. The shift puts the loop point in the middle of a bend,
    // so the first and last keys both say 30 to join without a jump.
    c.Rotate("RightLowerLeg", {{0, {30, 0, 0}},
                               {0.1f, {45, 0, 0}},
                               {0.35f, {12, 0, 0}},
                               {0.5f, {8, 0, 0}},
                               {0.75f, {8, 0, 0}},
                               {1.0f, {30, 0, 0}}});
    c.Rotate("LeftFoot", Swing(L, 1, {0, 0, 0}, {10, 0, 0}));
    c.Rotate("RightFoot", Swing(L, 1, {0, 0, 0}, {-10, 0, 0}));
    c.Rotate("LeftUpperArm", Swing(L, 1, kLeftArmRest, {22, 0, 0}));
    c.Rotate("RightUpperArm", Swing(L, 1, kRightArmRest, {-22, 0, 0}));
    c.Rotate("LeftLowerArm", Swing(L, 1, {-20, 0, 0}, {-10, 0, 0}));
    c.Rotate("RightLowerArm", Swing(L, 1, {-20, 0, 0}, {10, 0, 0}));
    // Hips and chest twist opposite ways, 6 against -8. The chest hangs below the hips in the
    // skeleton, so the shoulders end up turned about 2 degrees against the hips' direction.
    c.Rotate("Hips", Swing(L, 1, {0, 0, 0}, {0, 6, 0}));
    c.Rotate("Spine", {{0, {4, 0, 0}}, {L, {4, 0, 0}}});
    c.Rotate("Chest", Swing(L, 1, {0, 0, 0}, {0, -8, 0}));
    // Two cycles per loop give one rise for each step. The middle and the reach are both 0.015, so
    // Body moves between about 0 and 0.03 and does not sink below its standing height.
    c.Move("Body", Swing(L, 2, {0, 0.015f, 0}, {0, 0.015f, 0}, 0.75f));
    c.Scale("LeftEye", Blink(L, 0.6f), KeyShape::Linear);
    c.Scale("RightEye", Blink(L, 0.6f), KeyShape::Linear);
    return c.Build();
}

// Sitting on a chair: hips down, thighs forward, shins down; `arms` pose the arms on top.
void SitLegs(ClipBuilder& c, float L) {
    // The drop fits the leg lengths in the body builder. The hip joint stands at 0.62 - 0.04 =
    // 0.58; lowered by 0.25, with the thigh almost level and a shin of 0.27, the foot ends near
    // 0.05, close to its standing 0.04. Change the thigh, shin or hip height and this number has
    // to follow.
    c.Move("Body", {{0, {0, -0.25f, -0.06f}}, {L, {0, -0.25f, -0.06f}}});
    c.Rotate("LeftUpperLeg", {{0, {-88, 0, -4}}, {L, {-88, 0, -4}}});
    c.Rotate("RightUpperLeg", {{0, {-88, 0, 4}}, {L, {-88, 0, 4}}});
    // Rotations are relative to the parent bone, so 88 here cancels the thigh's -88 and leaves the
    // shin nearly upright.
    c.Rotate("LeftLowerLeg", {{0, {88, 0, 0}}, {L, {88, 0, 0}}});
    c.Rotate("RightLowerLeg", {{0, {88, 0, 0}}, {L, {88, 0, 0}}});
}

std::shared_ptr<AnimationClip> Sit() {
    const float L = 4.0f;
    ClipBuilder c("Sit", true, HumanSkeleton());
    SitLegs(c, L);
    Breathe(c, L);
    c.Rotate("Head", Swing(L, 1, {0, 0, 0}, {2, 8, 0}, 0.25f));
    c.Rotate("LeftUpperArm", {{0, {-30, 0, -6}}, {L, {-30, 0, -6}}});
    c.Rotate("RightUpperArm", {{0, {-30, 0, 6}}, {L, {-30, 0, 6}}});
    c.Rotate("LeftLowerArm", {{0, {-45, 0, 0}}, {L, {-45, 0, 0}}});
    c.Rotate("RightLowerArm", {{0, {-45, 0, 0}}, {L, {-45, 0, 0}}});
    return c.Build();
}

// The right hand goes up to the mouth and down again, the head leans into each bite.
void EatArm(ClipBuilder& c, float L) {
    // The hand is at the mouth from 0.5 to 0.9 and back down at the end. These times are seconds,
    // not fractions of L, so L has to stay longer than the blink time of 1.2 below.
    c.Rotate("RightUpperArm",
             {{0, {-30, 0, 6}}, {0.5f, {-50, 0, -4}}, {0.9f, {-50, 0, -4}}, {L, {-30, 0, 6}}});
    c.Rotate("RightLowerArm",
             {{0, {-60, 0, 0}}, {0.5f, {-105, 0, -28}}, {0.9f, {-105, 0, -28}}, {L, {-60, 0, 0}}});
    // The head dips at 0.5 and again at 0.9 with a lift between them, which makes two bites for
    // one raise of the hand.
    c.Rotate("Head",
             {{0, {4, 0, 0}}, {0.5f, {12, 0, 0}}, {0.7f, {6, 0, 0}}, {0.9f, {12, 0, 0}}, {L, {4, 0, 0}}});
    c.Scale("LeftEye", Blink(L, 1.2f), KeyShape::Linear);
    c.Scale("RightEye", Blink(L, 1.2f), KeyShape::Linear);
}

std::shared_ptr<AnimationClip> Eat(bool sitting) {
    const float L = 1.6f;
    // MakeLibrary looks the clip up by this exact name, so it has to match the state's. Both
    // variants share the upper body; the seated one adds keys for the legs and lowers Body.
    ClipBuilder c(sitting ? "SitEat" : "Eat", true, HumanSkeleton());
    if (sitting) SitLegs(c, L);
    EatArm(c, L);
    c.Rotate("LeftUpperArm", {{0, {-25, 0, -8}}, {L, {-25, 0, -8}}});
    c.Rotate("LeftLowerArm", {{0, {-55, 0, 0}}, {L, {-55, 0, 0}}});
    c.Rotate("Spine", {{0, {5, 0, 0}}, {L, {5, 0, 0}}});
    return c.Build();
}

// A book held in both hands in front of the chest, the head following the lines.
void ReadArms(ClipBuilder& c, float L) {
    c.Rotate("LeftUpperArm", {{0, {-28, 0, 12}}, {L, {-28, 0, 12}}});
    c.Rotate("RightUpperArm", {{0, {-28, 0, -12}}, {L, {-28, 0, -12}}});
    c.Rotate("LeftLowerArm", {{0, {-80, 0, 16}}, {L, {-80, 0, 16}}});
    c.Rotate("RightLowerArm", {{0, {-80, 0, -16}}, {L, {-80, 0, -16}}});
    // Two lines of text per loop. With L = 3 the head turns from -8 to 8 by 1.35, nods and flicks
    // back by 1.65, reads the second line until 2.85 and returns in the last 0.15. The slow sweep
    // and quick return are what make it look like reading.
    c.Rotate("Head", {{0, {22, -8, 0}},
                      {L * 0.45f, {22, 8, 0}},
                      {L * 0.5f, {24, 8, 0}},
                      {L * 0.55f, {22, -8, 0}},
                      {L * 0.95f, {22, 8, 0}},
                      {L, {22, -8, 0}}});
    c.Rotate("Neck", {{0, {8, 0, 0}}, {L, {8, 0, 0}}});
    c.Scale("LeftEye", Blink(L, L * 0.8f, 0.8f), KeyShape::Linear);
    c.Scale("RightEye", Blink(L, L * 0.8f, 0.8f), KeyShape::Linear);
}

std::shared_ptr<AnimationClip> Read(bool sitting) {
    const float L = 3.0f;
    ClipBuilder c(sitting ? "SitRead" : "Read", true, HumanSkeleton());
    if (sitting) SitLegs(c, L);
    ReadArms(c, L);
    c.Rotate("Spine", Swing(L, 1, {3, 0, 0}, {1, 0, 0}));
    return c.Build();
}

std::shared_ptr<AnimationClip> Wave() {
    const float L = 2.4f;
    ClipBuilder c("Wave", false, HumanSkeleton());
    c.Rotate("RightUpperArm",
             {{0, kRightArmRest}, {0.35f, {-10, 0, 150}}, {2.0f, {-10, 0, 150}}, {L, kRightArmRest}});
    // The forearm wags from 0.3 to 2.1, slightly wider than the time the upper arm is held up
    // (0.35 to 2.0), so the hand is already moving as the arm arrives.
    c.Rotate("RightLowerArm",
             Oscillate(0.3f, 2.1f, 2.2f, {0, 0, 0}, {0, 0, 28}, {0, 0, 0}, {0, 0, 0}, 0.15f));
    c.Rotate("LeftUpperArm", {{0, kLeftArmRest}, {L, kLeftArmRest}});
    c.Rotate("Head", HoldPose(0, L, {-4, 0, -8}));
    c.Rotate("Chest", HoldPose(0, L, {0, 0, -4}));
    c.Scale("LeftEye", Blink(L, 1.7f), KeyShape::Linear);
    c.Scale("RightEye", Blink(L, 1.7f), KeyShape::Linear);
    return c.Build();
}

std::shared_ptr<AnimationClip> Laugh() {
    const float L = 2.6f;
    ClipBuilder c("Laugh", false, HumanSkeleton());
    c.Rotate("Spine", HoldPose(0, L, {-10, 0, 0}));
    c.Rotate("Chest", Oscillate(0, L, 5.0f, {-6, 0, 0}, {4, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.3f));
    c.Rotate("Head", HoldPose(0, L, {-18, 0, 0}));
    // Uses the chest's rate of 5.0 so that both shake together. Middle and reach are equal again,
    // which keeps the bounce between about 0 and 0.024, above the standing height.
    c.Move("Body", Oscillate(0, L, 5.0f, {0, 0.012f, 0}, {0, 0.012f, 0}, {0, 0, 0}, {0, 0, 0}, 0.3f));
    // Hands on the belly.
    c.Rotate("LeftUpperArm", HoldPose(0, L, {-18, 0, 16}, 0.3f, 0.3f, kLeftArmRest));
    c.Rotate("RightUpperArm", HoldPose(0, L, {-18, 0, -16}, 0.3f, 0.3f, kRightArmRest));
    c.Rotate("LeftLowerArm", HoldPose(0, L, {-75, 0, 20}));
    c.Rotate("RightLowerArm", HoldPose(0, L, {-75, 0, -20}));
    // Shrinking just the height of an eye bone makes a squint; 0.35 leaves about a third of the
    // eye open. The last argument is the open eye to start from and go back to, which for a scale
    // has to be 1 and not 0.
    c.Scale("LeftEye", HoldPose(0, L, {1, 0.35f, 1}, 0.2f, 0.3f, {1, 1, 1}));
    c.Scale("RightEye", HoldPose(0, L, {1, 0.35f, 1}, 0.2f, 0.3f, {1, 1, 1}));
    return c.Build();
}

std::shared_ptr<AnimationClip> Scold() {
    const float L = 2.8f;
    ClipBuilder c("Scold", false, HumanSkeleton());
    c.Rotate("Spine", HoldPose(0, L, {8, 0, 0}));
    c.Rotate("Head", Oscillate(0, L, 2.5f, {6, 0, 0}, {0, 10, 0}, {0, 0, 0}, {0, 0, 0}, 0.3f));
    // A raised, wagging finger; the other hand on the hip.
    c.Rotate("RightUpperArm", HoldPose(0, L, {-115, 0, 12}, 0.3f, 0.35f, kRightArmRest));
    c.Rotate("RightLowerArm", Oscillate(0, L, 3.0f, {-35, 0, 0}, {0, 0, 22}, {0, 0, 0}, {0, 0, 0}, 0.35f));
    c.Rotate("LeftUpperArm", HoldPose(0, L, {0, 0, -40}, 0.3f, 0.35f, kLeftArmRest));
    c.Rotate("LeftLowerArm", HoldPose(0, L, {-20, 0, 95}));
    c.Scale("LeftEye", HoldPose(0, L, {1, 0.7f, 1}, 0.2f, 0.3f, {1, 1, 1}));
    c.Scale("RightEye", HoldPose(0, L, {1, 0.7f, 1}, 0.2f, 0.3f, {1, 1, 1}));
    return c.Build();
}

std::shared_ptr<AnimationClip> Hug() {
    const float L = 3.0f;
    ClipBuilder c("Hug", false, HumanSkeleton());
    c.Rotate("LeftUpperArm", HoldPose(0, L, {-75, 0, 22}, 0.45f, 0.4f, kLeftArmRest));
    c.Rotate("RightUpperArm", HoldPose(0, L, {-75, 0, -22}, 0.45f, 0.4f, kRightArmRest));
    // The upper arms point forwards while the forearms roll inwards from both sides, 65 and -65,
    // to close the circle.
    c.Rotate("LeftLowerArm", HoldPose(0, L, {0, 0, 65}, 0.45f, 0.4f));
    c.Rotate("RightLowerArm", HoldPose(0, L, {0, 0, -65}, 0.45f, 0.4f));
    c.Rotate("Spine", HoldPose(0, L, {10, 0, 0}));
    c.Rotate("Chest", Oscillate(0, L, 0.8f, {0, 0, 0}, {0, 0, 5}, {0, 0, 0}, {0, 0, 0}, 0.45f));
    c.Rotate("Head", HoldPose(0, L, {10, 0, 14}));
    c.Scale("LeftEye", HoldPose(0, L, {1, 0.2f, 1}, 0.4f, 0.4f, {1, 1, 1}));
    c.Scale("RightEye", HoldPose(0, L, {1, 0.2f, 1}, 0.4f, 0.4f, {1, 1, 1}));
    return c.Build();
}

std::shared_ptr<AnimationClip> Happy() {
    const float L = 1.8f;
    ClipBuilder c("Happy", false, HumanSkeleton());
    // Two hops: a crouch at 0.15, the top at 0.4 and the landing at 0.65, then a smaller dip at
    // 0.8, a top at 1.05 and a landing at 1.3. The rest of the clip stands still while the arms
    // come down.
    c.Move("Body", {{0, {0, 0, 0}},
                    {0.15f, {0, -0.05f, 0}},
                    {0.4f, {0, 0.14f, 0}},
                    {0.65f, {0, 0, 0}},
                    {0.8f, {0, -0.04f, 0}},
                    {1.05f, {0, 0.12f, 0}},
                    {1.3f, {0, 0, 0}},
                    {L, {0, 0, 0}}});
    c.Rotate("LeftUpperArm", HoldPose(0, L, {-10, 0, -150}, 0.3f, 0.35f, kLeftArmRest));
    c.Rotate("RightUpperArm", HoldPose(0, L, {-10, 0, 150}, 0.3f, 0.35f, kRightArmRest));
    c.Rotate("LeftLowerArm", HoldPose(0, L, {0, 0, -15}));
    c.Rotate("RightLowerArm", HoldPose(0, L, {0, 0, 15}));
    c.Rotate("Head", HoldPose(0, L, {-12, 0, 0}));
    // The legs tuck at 0.4 and 1.05, the tops of the two hops, and are straight at both landings,
    // so these keys and Body's have to be retimed together. The shins bend twice as far the other
    // way, 40 against -20, which folds the feet back.
    c.Rotate(
        "LeftUpperLeg",
        {{0, {0, 0, 0}}, {0.4f, {-20, 0, 0}}, {0.65f, {0, 0, 0}}, {1.05f, {-20, 0, 0}}, {1.3f, {0, 0, 0}}});
    c.Rotate(
        "RightUpperLeg",
        {{0, {0, 0, 0}}, {0.4f, {-20, 0, 0}}, {0.65f, {0, 0, 0}}, {1.05f, {-20, 0, 0}}, {1.3f, {0, 0, 0}}});
    c.Rotate(
        "LeftLowerLeg",
        {{0, {0, 0, 0}}, {0.4f, {40, 0, 0}}, {0.65f, {0, 0, 0}}, {1.05f, {40, 0, 0}}, {1.3f, {0, 0, 0}}});
    c.Rotate(
        "RightLowerLeg",
        {{0, {0, 0, 0}}, {0.4f, {40, 0, 0}}, {0.65f, {0, 0, 0}}, {1.05f, {40, 0, 0}}, {1.3f, {0, 0, 0}}});
    c.Scale("LeftEye", HoldPose(0, L, {1, 0.4f, 1}, 0.15f, 0.3f, {1, 1, 1}));
    c.Scale("RightEye", HoldPose(0, L, {1, 0.4f, 1}, 0.15f, 0.3f, {1, 1, 1}));
    return c.Build();
}

std::shared_ptr<AnimationClip> Sad() {
    const float L = 3.2f;
    ClipBuilder c("Sad", false, HumanSkeleton());
    c.Rotate("Head", HoldPose(0, L, {30, 0, 0}, 0.6f, 0.5f));
    c.Rotate("Neck", HoldPose(0, L, {10, 0, 0}, 0.6f, 0.5f));
    c.Rotate("Spine", HoldPose(0, L, {12, 0, 0}, 0.6f, 0.5f));
    // Keyed by hand so the chest can sink, lift a little at 1.4 and sink again, like a sigh. It
    // still arrives at 0.6 and leaves at 2.7, which is 3.2 - 0.5, in step with the bones around
    // it.
    c.Rotate("Chest", {{0, {0, 0, 0}},
                       {0.6f, {8, 0, 0}},
                       {1.4f, {4, 0, 0}},
                       {2.2f, {8, 0, 0}},
                       {2.7f, {8, 0, 0}},
                       {L, {0, 0, 0}}});
    c.Rotate("LeftShoulder", HoldPose(0, L, {0, 0, 8}, 0.6f, 0.5f));
    c.Rotate("RightShoulder", HoldPose(0, L, {0, 0, -8}, 0.6f, 0.5f));
    // Hands clasped low in front.
    c.Rotate("LeftUpperArm", HoldPose(0, L, {-12, 0, 14}, 0.6f, 0.5f, kLeftArmRest));
    c.Rotate("RightUpperArm", HoldPose(0, L, {-12, 0, -14}, 0.6f, 0.5f, kRightArmRest));
    c.Rotate("LeftLowerArm", HoldPose(0, L, {-28, 0, 22}, 0.6f, 0.5f));
    c.Rotate("RightLowerArm", HoldPose(0, L, {-28, 0, -22}, 0.6f, 0.5f));
    c.Scale("LeftEye", HoldPose(0, L, {1, 0.55f, 1}, 0.5f, 0.5f, {1, 1, 1}));
    c.Scale("RightEye", HoldPose(0, L, {1, 0.55f, 1}, 0.5f, 0.5f, {1, 1, 1}));
    return c.Build();
}

std::shared_ptr<AnimationClip> WritingOnBoard() {
    const float L = 3.4f;
    ClipBuilder c("WritingOnBoard", false, HumanSkeleton());
    // Upper arm and forearm share the rate of 3.5 so that the strokes stay in step, while the
    // chest turns back and forth more slowly and carries the hand across the board.
    c.Rotate("RightUpperArm",
             Oscillate(0, L, 3.5f, {-120, 0, 14}, {6, 0, 8}, kRightArmRest, kRightArmRest, 0.4f));
    c.Rotate("RightLowerArm", Oscillate(0, L, 3.5f, {-25, 0, 0}, {8, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.4f));
    c.Rotate("LeftUpperArm", {{0, kLeftArmRest}, {L, kLeftArmRest}});
    c.Rotate("Head", HoldPose(0, L, {-14, 6, 0}, 0.4f, 0.4f));
    c.Rotate("Chest", Oscillate(0, L, 1.2f, {0, 0, 0}, {0, 5, 0}, {0, 0, 0}, {0, 0, 0}, 0.4f));
    c.Scale("LeftEye", Blink(L, 2.2f), KeyShape::Linear);
    c.Scale("RightEye", Blink(L, 2.2f), KeyShape::Linear);
    return c.Build();
}

std::shared_ptr<AnimationClip> Dead() {
    const float L = 2.0f;
    ClipBuilder c("Dead", false, HumanSkeleton());
    // Topples backwards about the feet and lands with a small bounce, limbs flung out.
    c.Rotate(
        "Body",
        {{0, {0, 0, 0}}, {0.55f, {-88, 0, 0}}, {0.7f, {-80, 0, 0}}, {0.85f, {-90, 0, 0}}, {L, {-90, 0, 0}}});
    // Body turns about a point at floor level, so lying flat would sink the back half of the torso
    // into the ground. The lift of 0.18 is close to half the torso's depth, 0.38 / 2 = 0.19 at a
    // build of 1.
    c.Move("Body", {{0, {0, 0, 0}}, {0.55f, {0, 0.18f, 0}}, {L, {0, 0.18f, 0}}});
    c.Rotate("LeftUpperArm", {{0, kLeftArmRest}, {0.6f, {0, 0, -75}}, {L, {0, 0, -75}}});
    c.Rotate("RightUpperArm", {{0, kRightArmRest}, {0.6f, {0, 0, 75}}, {L, {0, 0, 75}}});
    c.Rotate("LeftUpperLeg", {{0, {0, 0, 0}}, {0.6f, {0, 0, -12}}, {L, {0, 0, -12}}});
    c.Rotate("RightUpperLeg", {{0, {0, 0, 0}}, {0.6f, {0, 0, 12}}, {L, {0, 0, 12}}});
    c.Scale("LeftEye", {{0, {1, 1, 1}}, {0.4f, {1, 0.08f, 1}}, {L, {1, 0.08f, 1}}});
    c.Scale("RightEye", {{0, {1, 1, 1}}, {0.4f, {1, 0.08f, 1}}, {L, {1, 0.08f, 1}}});
    return c.Build();
}

// A one-shot state returns to whatever the bools ask for once it has played.
void ReturnFrom(AnimatorState& shot, const AnimatorState& walk, const AnimatorState& sit,
                const AnimatorState& idle) {
    // The order matters: the move to idle has no condition and would also fit a walking or sitting
    // character, so it comes last as the fallback. Reading and eating need no line here, because
    // Idle and Sit lead on to them; a laugh while reading in a chair goes Laugh, Sit, SitRead.
    shot.AddTransition(walk).ExitTime(0.95f).Duration(0.3f).AddCondition(C::If, 0, "isWalking");
    shot.AddTransition(sit).ExitTime(0.95f).Duration(0.3f).AddCondition(C::If, 0, "isSitting");
    shot.AddTransition(idle).ExitTime(0.95f).Duration(0.3f);
}

ClipLibrary MakeLibrary() {
    ClipLibrary lib;
    // The order here is the order HumanClipNames reports. Each clip's name has a state below, so a
    // new clip needs an entry here before AddState can find it.
    const std::shared_ptr<const AnimationClip> all[] = {
        Idle(),  Walk(),  Sit(), Eat(true), Read(true), Read(false),      Eat(false), Wave(),
        Laugh(), Scold(), Hug(), Happy(),   Sad(),      WritingOnBoard(), Dead(),
    };
    for (const auto& clip : all) lib.Add(clip);
    auto ctl = std::make_shared<AnimatorController>("Human");
    // Has to be set before the first AddState, which works through this pointer.
    lib.controller = ctl;
    for (const char* trigger : {"Happy", "Sad", "WritingOnBoard", "Wave", "Laugh", "Scold", "Hug"}) {
        ctl->AddParameter(trigger, P::Trigger);
    }
    for (const char* flag : {"isWalking", "isSitting", "isReading", "isEating", "isDead"}) {
        ctl->AddParameter(flag, P::Bool);
    }
    // These references are used until the end of the function while more states are added, so the
    // controller has to keep its states at fixed addresses.
    AnimatorState& idle = lib.AddState("Idle");
    AnimatorState& walk = lib.AddState("Walk");
    AnimatorState& sit = lib.AddState("Sit");
    AnimatorState& sitEat = lib.AddState("SitEat");
    AnimatorState& sitRead = lib.AddState("SitRead");
    AnimatorState& read = lib.AddState("Read");
    AnimatorState& eat = lib.AddState("Eat");
    ctl->SetDefaultState(idle);

    // Links two states both ways on one flag: set goes forward, cleared comes back, with the same
    // fade.
    auto toggle = [](AnimatorState& from, AnimatorState& to, const char* flag, float fade) {
        from.AddTransition(to).Duration(fade).AddCondition(C::If, 0, flag);
        to.AddTransition(from).Duration(fade).AddCondition(C::IfNot, 0, flag);
    };
    // Read and Eat have no exit to Walk. A standing reader who is told to walk keeps reading until
    // "isReading" is cleared, then reaches Walk through Idle.
    toggle(idle, walk, "isWalking", 0.25f);
    toggle(idle, sit, "isSitting", 0.45f);
    toggle(idle, read, "isReading", 0.35f);
    toggle(idle, eat, "isEating", 0.3f);
    toggle(sit, sitEat, "isEating", 0.3f);
    toggle(sit, sitRead, "isReading", 0.35f);
    // Standing up while still eating or reading goes by way of the matching standing state.
    sitEat.AddTransition(eat).Duration(0.45f).AddCondition(C::IfNot, 0, "isSitting");
    sitRead.AddTransition(read).Duration(0.45f).AddCondition(C::IfNot, 0, "isSitting");
    eat.AddTransition(sitEat).Duration(0.45f).AddCondition(C::If, 0, "isSitting");
    read.AddTransition(sitRead).Duration(0.45f).AddCondition(C::If, 0, "isSitting");
    // Lets a walker sit down while "isWalking" is still set; without it the character would keep
    // walking until that flag was cleared.
    walk.AddTransition(sit).Duration(0.45f).AddCondition(C::If, 0, "isSitting");

    for (const char* trigger : {"Wave", "Laugh", "Scold", "Hug", "Happy", "Sad", "WritingOnBoard"}) {
        // Each reaction can start from any state, so just its way out has to be wired here.
        ReturnFrom(lib.AddTriggeredState(trigger, 0.25f), walk, sit, idle);
    }
    lib.AddDeathState(idle, 0.15f);
    return lib;
}

const ClipLibrary& Lib() {
    // Built on the first call and kept for the life of the program; C++ makes this initialisation
    // run once even when threads race for it. The references returned from it stay valid for the
    // same reason.
    static const ClipLibrary lib = MakeLibrary();
    return lib;
}

}  // namespace

std::shared_ptr<const AnimatorController> HumanController() {
    // Characters share this one controller through a pointer to const, so a change made to it
    // would reach all of them.
    return Lib().controller;
}

std::shared_ptr<const AnimationClip> HumanClip(std::string_view name) {
    return Lib().Find(name);
}

const std::vector<std::string>& HumanClipNames() {
    return Lib().names;
}

}  // namespace ph::content
