/*
 * Builds the cat's eight animation clips in code and wires them into one state machine. Each clip
 * function lays curves on bones named in the shared cat skeleton, timed against its own length L.
 * MakeLibrary gathers the clips, declares the parameters and adds states and transitions, and Lib
 * keeps the result for the rest of the program. The public functions only hand out pieces of that
 * one library, so cats share clips and controller. Clips, states and triggers are tied together by
 * plain strings, so a rename must reach each place that spells the name.
 */
#include "content/characters/cat_animations.h"

#include "content/characters/cat_body.h"
#include "content/characters/clip_builder.h"
#include "content/characters/clip_library.h"
#include "content/characters/pose_keys.h"
#include "content/characters/skeleton.h"
#include "engine/animation/animator_controller.h"

namespace ph::content {
namespace {

using P = AnimatorControllerParameterType;
using C = AnimatorConditionMode;

const Skeleton& S() {
    return CatSkeleton();
}

// The sway weakens down the tail while the last Swing argument steps by 0.1, so the bones do not
// move as one stiff rod. With Idle's amount of 14 the turns about Y are 14, 11.2 and 9.8. Tail4
// gets no curve here and simply follows its parent.
void TailSway(ClipBuilder& c, float L, int periods, float amount) {
    c.Rotate("Tail1", Swing(L, periods, {0, 0, 0}, {0, amount, 0}));
    c.Rotate("Tail2", Swing(L, periods, {0, 0, 0}, {0, amount * 0.8f, 0}, 0.1f));
    c.Rotate("Tail3", Swing(L, periods, {0, 0, 0}, {0, amount * 0.7f, 0}, 0.2f));
}

// The tail lies curled on the floor at rest, running out to the cat's right; raised, it stands up
// beside the body where it shows from the front.
void TailUp(ClipBuilder& c, float t0, float t1, float in, float out) {
    // Each tail bone is the child of the one before, so the Z angles add up along the chain:
    // roughly 18, 86, 94 and 119 degrees. Raising one bone's angle therefore tilts everything
    // after it. Tail4 also waves by 20 about Y, and it receives only the fade-in time.
    c.Rotate("Tail1", HoldPose(t0, t1, {-10, 0, 18}, in, out));
    c.Rotate("Tail2", HoldPose(t0, t1, {0, 0, 68}, in, out));
    c.Rotate("Tail3", HoldPose(t0, t1, {0, 0, 8}, in, out));
    c.Rotate("Tail4", Oscillate(t0, t1, 2.0f, {0, 0, 25}, {0, 20, 0}, {0, 0, 0}, {0, 0, 0}, in));
}

// This is a looping clip, so every curve has to end as it began. The swings do that by running a
// whole number of periods in L (2 in 4.0 gives a breath every 2.0), and the ear does it with equal
// first and last keys. The chest turns against the spine, which keeps the breath from rocking the
// whole upper body.
std::shared_ptr<AnimationClip> Idle() {
    const float L = 4.0f;
    ClipBuilder c("Idle", true, S());
    c.Rotate("Spine", Swing(L, 2, {0, 0, 0}, {2.0f, 0, 0}));
    c.Rotate("Chest", Swing(L, 2, {0, 0, 0}, {-1.5f, 0, 0}, 0.25f));
    c.Rotate("Head", Swing(L, 1, {0, 0, 0}, {2.0f, 7.0f, 4.0f}, 0.25f));
    TailSway(c, L, 1, 14.0f);
    // Both eyes need the same blink time, or the cat winks.
    c.Scale("EyeL", Blink(L, 2.6f), KeyShape::Linear);
    c.Scale("EyeR", Blink(L, 2.6f), KeyShape::Linear);
    // One ear flicks now and then.
    c.Rotate("EarR",
             {{0, {0, 0, 0}}, {1.2f, {0, 0, 0}}, {1.28f, {-10, 0, -18}}, {1.4f, {0, 0, 0}}, {L, {0, 0, 0}}});
    return c.Build();
}

std::shared_ptr<AnimationClip> Happy() {
    const float L = 2.2f;
    ClipBuilder c("Happy", false, S());
    // Two equal hops peak at 0.32 and 0.85, each led by a small dip at 0.12 and 0.65 and landing
    // at 0.55 and 1.08. A last shallow dip at 1.2 settles the landing, and from 1.35 the body
    // stays down while the face holds its expression.
    c.Move("Armature", {{0, {0, 0, 0}},
                        {0.12f, {0, -0.02f, 0}},
                        {0.32f, {0, 0.17f, 0}},
                        {0.55f, {0, 0, 0}},
                        {0.65f, {0, -0.02f, 0}},
                        {0.85f, {0, 0.17f, 0}},
                        {1.08f, {0, 0, 0}},
                        {1.2f, {0, -0.015f, 0}},
                        {1.35f, {0, 0, 0}},
                        {L, {0, 0, 0}}});
    // The squash and stretch is keyed to the hop above: flattened at the crouch (0.12) and
    // landings (0.55, 1.08), tall at the peaks (0.32, 0.85). Width moves opposite to height, so
    // the body seems to keep its volume. Retiming the hop means moving these keys and the front
    // leg keys too.
    c.Scale("Armature", {{0, {1, 1, 1}},
                         {0.12f, {1.05f, 0.92f, 1.05f}},
                         {0.32f, {0.96f, 1.06f, 0.96f}},
                         {0.55f, {1.04f, 0.94f, 1.04f}},
                         {0.85f, {0.96f, 1.06f, 0.96f}},
                         {1.08f, {1.04f, 0.94f, 1.04f}},
                         {1.35f, {1, 1, 1}},
                         {L, {1, 1, 1}}});
    TailUp(c, 0, L, 0.3f, 0.4f);
    c.Rotate("Head", HoldPose(0, L, {-12, 0, 6}, 0.25f, 0.4f));
    c.Rotate("EarL", HoldPose(0, L, {0, 0, -10}, 0.2f, 0.4f));
    c.Rotate("EarR", HoldPose(0, L, {0, 0, 10}, 0.2f, 0.4f));
    c.Rotate(
        "FrontLegL",
        {{0, {0, 0, 0}}, {0.32f, {-35, 0, 0}}, {0.55f, {0, 0, 0}}, {0.85f, {-35, 0, 0}}, {1.08f, {0, 0, 0}}});
    c.Rotate(
        "FrontLegR",
        {{0, {0, 0, 0}}, {0.32f, {-35, 0, 0}}, {0.55f, {0, 0, 0}}, {0.85f, {-35, 0, 0}}, {1.08f, {0, 0, 0}}});
    c.Scale("EyeL", HoldPose(0, L, {1.12f, 1.12f, 1}, 0.15f, 0.4f, {1, 1, 1}));
    c.Scale("EyeR", HoldPose(0, L, {1.12f, 1.12f, 1}, 0.15f, 0.4f, {1, 1, 1}));
    c.Scale("Mouth", HoldPose(0, L, {1.5f, 4.0f, 1}, 0.15f, 0.4f, {1, 1, 1}));
    return c.Build();
}

std::shared_ptr<AnimationClip> Sad() {
    const float L = 3.4f;
    ClipBuilder c("Sad", false, S());
    c.Rotate("Head", HoldPose(0, L, {28, 0, -6}, 0.7f, 0.5f));
    c.Rotate("Neck", HoldPose(0, L, {14, 0, 0}, 0.7f, 0.5f));
    // The chest is keyed by hand to add a slow sigh, easing from 10 to 6 and back between 0.7 and
    // 2.4. Its outer keys match the held poses around it: down by 0.7, and rising again from 2.9,
    // which is L minus their 0.5 fade-out.
    c.Rotate("Chest", {{0, {0, 0, 0}},
                       {0.7f, {10, 0, 0}},
                       {1.6f, {6, 0, 0}},
                       {2.4f, {10, 0, 0}},
                       {2.9f, {10, 0, 0}},
                       {L, {0, 0, 0}}});
    // Left and right mirror each other by flipping the sign of Z while X stays the same. The other
    // paired poses in these clips follow the same pattern.
    c.Rotate("EarL", HoldPose(0, L, {-35, 0, 55}, 0.5f, 0.5f));
    c.Rotate("EarR", HoldPose(0, L, {-35, 0, -55}, 0.5f, 0.5f));
    c.Rotate("Tail1", HoldPose(0, L, {8, -20, 0}, 0.7f, 0.5f));
    c.Scale("EyeL", HoldPose(0, L, {1, 0.6f, 1}, 0.6f, 0.5f, {1, 1, 1}));
    c.Scale("EyeR", HoldPose(0, L, {1, 0.6f, 1}, 0.6f, 0.5f, {1, 1, 1}));
    c.Scale("Mouth", HoldPose(0, L, {0.7f, 1.4f, 1}, 0.6f, 0.5f, {1, 1, 1}));
    return c.Build();
}

std::shared_ptr<AnimationClip> WritingOnBoard() {
    const float L = 3.6f;
    ClipBuilder c("WritingOnBoard", false, S());
    // Leg and shin oscillate at the same rate of 3.5 with the same fade, so the scribble reads as
    // one arm movement. Changing the rate on one line only would make the joints drift apart.
    c.Rotate("FrontLegR", Oscillate(0, L, 3.5f, {-105, 0, 38}, {8, 0, 10}, {0, 0, 0}, {0, 0, 0}, 0.45f));
    c.Rotate("FrontShinR", Oscillate(0, L, 3.5f, {-25, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.45f));
    c.Rotate("FrontPawR", HoldPose(0, L, {-40, 0, 0}, 0.45f, 0.45f));
    c.Rotate("Chest", HoldPose(0, L, {-8, 0, 6}, 0.45f, 0.45f));
    c.Rotate("Spine", HoldPose(0, L, {-6, 0, 0}, 0.45f, 0.45f));
    c.Rotate("Head", Oscillate(0, L, 1.0f, {-14, 0, 0}, {0, 8, 0}, {0, 0, 0}, {0, 0, 0}, 0.45f));
    c.Rotate("FrontLegL", HoldPose(0, L, {-8, 0, 4}, 0.45f, 0.45f));
    TailSway(c, L, 3, 18.0f);
    c.Scale("EyeL", Blink(L, 2.0f), KeyShape::Linear);
    c.Scale("EyeR", Blink(L, 2.0f), KeyShape::Linear);
    return c.Build();
}

// The clip starts already bowed, since it loops: the way down and up again comes from the blends
// between Idle and Eat in MakeLibrary. The pitches add along the chain from spine to head, 24 + 20
// + 14 + 8 = 66 degrees, before the bites swing around that. Tracks with two equal keys just hold
// a pose for the whole loop.
std::shared_ptr<AnimationClip> Eat() {
    const float L = 1.2f;
    ClipBuilder c("Eat", true, S());
    // Leans down over the bowl in front of its paws; the head dips for each bite.
    c.Rotate("Spine", {{0, {24, 0, 0}}, {L, {24, 0, 0}}});
    c.Rotate("Chest", {{0, {20, 0, 0}}, {L, {20, 0, 0}}});
    c.Rotate("Neck", Swing(L, 2, {14, 0, 0}, {6, 0, 0}));
    c.Rotate("Head", Swing(L, 2, {8, 0, 0}, {10, 0, 0}, 0.1f));
    c.Rotate("FrontLegL", {{0, {-30, 0, 0}}, {L, {-30, 0, 0}}});
    c.Rotate("FrontLegR", {{0, {-30, 0, 0}}, {L, {-30, 0, 0}}});
    c.Rotate("FrontShinL", {{0, {20, 0, 0}}, {L, {20, 0, 0}}});
    c.Rotate("FrontShinR", {{0, {20, 0, 0}}, {L, {20, 0, 0}}});
    // The swing has the same two periods as the neck and head, one per bite. Its height runs
    // around 2.2 by 1.2, so the mouth closes to its normal 1.0 and opens to 3.4.
    c.Scale("Mouth", Swing(L, 2, {1.2f, 2.2f, 1}, {0.2f, 1.2f, 0}));
    c.Scale("EyeL", {{0, {1, 0.5f, 1}}, {L, {1, 0.5f, 1}}});
    c.Scale("EyeR", {{0, {1, 0.5f, 1}}, {L, {1, 0.5f, 1}}});
    TailSway(c, L, 1, 10.0f);
    return c.Build();
}

// Unlike the other one-shot clips, this one ends in its final pose instead of returning to rest,
// so the last key of each track is what the cat looks like while it stays dead.
std::shared_ptr<AnimationClip> Dead() {
    const float L = 2.0f;
    ClipBuilder c("Dead", false, S());
    // Topples onto its side about the paws, bounces once and lies still, eyes shut.
    c.Rotate("Armature", {{0, {0, 0, 0}},
                          {0.25f, {0, 0, 15}},
                          {0.55f, {0, 0, 92}},
                          {0.7f, {0, 0, 80}},
                          {0.85f, {0, 0, 90}},
                          {L, {0, 0, 90}}});
    // The roll turns about the armature's origin down at the paws, so by itself it would swing the
    // body far to one side and sink half of it into the floor. The shift of 0.3 brings it back:
    // the head, 0.56 up when standing, lands at -0.56 + 0.3 = -0.26 and the hips at 0.13. The lift
    // of 0.17 is about half the body's width.
    c.Move("Armature", {{0, {0, 0, 0}}, {0.55f, {0.3f, 0.17f, 0}}, {L, {0.3f, 0.17f, 0}}});
    c.Rotate("FrontLegL", {{0, {0, 0, 0}}, {0.6f, {-45, 0, 10}}, {L, {-45, 0, 10}}});
    c.Rotate("FrontLegR", {{0, {0, 0, 0}}, {0.6f, {-40, 0, -5}}, {L, {-40, 0, -5}}});
    c.Rotate("HindLegL", {{0, {0, 0, 0}}, {0.6f, {-30, 0, 8}}, {L, {-30, 0, 8}}});
    c.Rotate("HindLegR", {{0, {0, 0, 0}}, {0.6f, {-25, 0, -6}}, {L, {-25, 0, -6}}});
    c.Rotate("Head", {{0, {0, 0, 0}}, {0.6f, {-10, 0, 10}}, {L, {-10, 0, 10}}});
    c.Rotate("Tail1", {{0, {0, 0, 0}}, {0.6f, {0, 0, -80}}, {L, {0, 0, -80}}});
    c.Scale("EyeL", {{0, {1, 1, 1}}, {0.3f, {1.1f, 0.08f, 1}}, {L, {1.1f, 0.08f, 1}}});
    c.Scale("EyeR", {{0, {1, 1, 1}}, {0.3f, {1.1f, 0.08f, 1}}, {L, {1.1f, 0.08f, 1}}});
    c.Scale("Mouth", {{0, {1, 1, 1}}, {0.5f, {1.2f, 2.0f, 1}}, {L, {1.2f, 2.0f, 1}}});
    return c.Build();
}

std::shared_ptr<AnimationClip> Angry() {
    const float L = 2.6f;
    ClipBuilder c("Angry", false, S());
    // Puffs up, arches its back, flattens its ears and hisses, trembling all over.
    c.Scale("Armature", HoldPose(0, L, {1.12f, 1.1f, 1.12f}, 0.15f, 0.4f, {1, 1, 1}));
    c.Move("Armature",
           Oscillate(0, L, 11.0f, {0, 0.02f, 0}, {0.012f, 0.004f, 0}, {0, 0, 0}, {0, 0, 0}, 0.15f));
    // The spine tips back by 22 and the chest forward by 30, which makes the arch; with the neck's
    // -4 the sum is only 4, so the head stays nearly level. Change one of these and the others
    // have to make up for it.
    c.Rotate("Spine", HoldPose(0, L, {-22, 0, 0}, 0.15f, 0.4f));
    c.Rotate("Chest", HoldPose(0, L, {30, 0, 0}, 0.15f, 0.4f));
    c.Rotate("Neck", HoldPose(0, L, {-4, 0, 0}, 0.15f, 0.4f));
    c.Rotate("Head", Oscillate(0, L, 9.0f, {-6, 0, 0}, {0, 4, 3}, {0, 0, 0}, {0, 0, 0}, 0.15f));
    c.Rotate("EarL", HoldPose(0, L, {-50, 0, 60}, 0.12f, 0.4f));
    c.Rotate("EarR", HoldPose(0, L, {-50, 0, -60}, 0.12f, 0.4f));
    c.Rotate("Tail1", HoldPose(0, L, {-10, 0, 18}, 0.15f, 0.4f));
    c.Scale("Tail1", HoldPose(0, L, {1.5f, 1.5f, 1.5f}, 0.15f, 0.4f, {1, 1, 1}));
    c.Rotate("Tail2", Oscillate(0, L, 6.0f, {0, 0, 70}, {0, 8, 0}, {0, 0, 0}, {0, 0, 0}, 0.15f));
    c.Rotate("Tail3", HoldPose(0, L, {0, 0, 10}, 0.15f, 0.4f));
    // Eyes narrowed and slanted down towards the nose: a glare.
    c.Rotate("EyeL", HoldPose(0, L, {0, 0, -22}, 0.12f, 0.4f));
    c.Rotate("EyeR", HoldPose(0, L, {0, 0, 22}, 0.12f, 0.4f));
    // A quick swipe of the right paw in the middle.
    c.Rotate("FrontLegR", {{0, {0, 0, 0}},
                           {1.0f, {0, 0, 0}},
                           {1.15f, {-80, 0, -20}},
                           {1.3f, {-60, 0, 25}},
                           {1.55f, {0, 0, 0}}});
    c.Scale("Mouth", HoldPose(0, L, {1.8f, 4.5f, 1}, 0.12f, 0.4f, {1, 1, 1}));
    c.Scale("EyeL", HoldPose(0, L, {1.1f, 0.6f, 1}, 0.12f, 0.4f, {1, 1, 1}));
    c.Scale("EyeR", HoldPose(0, L, {1.1f, 0.6f, 1}, 0.12f, 0.4f, {1, 1, 1}));
    return c.Build();
}

std::shared_ptr<AnimationClip> Special() {
    const float L = 2.8f;
    ClipBuilder c("Special", false, S());
    // A hop into a full spin, landing with both paws up in a "ta-da".
    c.Rotate("Armature",
             {{0, {0, 0, 0}}, {0.2f, {0, 0, 0}}, {0.6f, {0, 200, 0}}, {1.0f, {0, 360, 0}}, {L, {0, 360, 0}}},
             KeyShape::Smooth);
    // The hop peaks at 0.6 and lands at 1.0, just as the spin above completes. That spin stays at
    // 360 to the end, because keys going back to 0 would visibly unwind the turn.
    c.Move("Armature", {{0, {0, 0, 0}},
                        {0.15f, {0, -0.02f, 0}},
                        {0.6f, {0, 0.28f, 0}},
                        {1.0f, {0, 0, 0}},
                        {1.1f, {0, -0.02f, 0}},
                        {1.25f, {0, 0, 0}},
                        {L, {0, 0, 0}}});
    // The flourish starts at 0.9, shortly before touchdown, and is fully up at 0.9 + 0.35 = 1.25,
    // when the landing dip has also settled.
    c.Rotate("FrontLegL", HoldPose(0.9f, L, {-150, 0, -25}, 0.35f, 0.5f));
    c.Rotate("FrontLegR", HoldPose(0.9f, L, {-150, 0, 25}, 0.35f, 0.5f));
    c.Rotate("FrontShinL", HoldPose(0.9f, L, {-20, 0, 0}, 0.35f, 0.5f));
    c.Rotate("FrontShinR", HoldPose(0.9f, L, {-20, 0, 0}, 0.35f, 0.5f));
    c.Rotate("Spine", HoldPose(0.9f, L, {-12, 0, 0}, 0.35f, 0.5f));
    c.Rotate("Head", HoldPose(0.9f, L, {-15, 0, 8}, 0.35f, 0.5f));
    TailUp(c, 0, L, 0.3f, 0.5f);
    c.Scale("EyeL", HoldPose(0.9f, L, {1.12f, 1.12f, 1}, 0.2f, 0.5f, {1, 1, 1}));
    c.Scale("EyeR", HoldPose(0.9f, L, {1.12f, 1.12f, 1}, 0.2f, 0.5f, {1, 1, 1}));
    c.Scale("Mouth", HoldPose(0.9f, L, {1.6f, 4.0f, 1}, 0.2f, 0.5f, {1, 1, 1}));
    return c.Build();
}

ClipLibrary MakeLibrary() {
    ClipLibrary lib;
    const std::shared_ptr<const AnimationClip> all[] = {Idle(), Happy(), Sad(),   WritingOnBoard(),
                                                        Eat(),  Dead(),  Angry(), Special()};
    for (const auto& clip : all) lib.Add(clip);
    auto ctl = std::make_shared<AnimatorController>("Cat");
    // The state helpers below are given names but no controller, so it has to be in the library
    // before they run.
    lib.controller = ctl;
    for (const char* trigger : {"Happy", "Sad", "WritingOnBoard", "Angry", "Special"})
        ctl->AddParameter(trigger, P::Trigger);
    ctl->AddParameter("isEating", P::Bool);
    ctl->AddParameter("isDead", P::Bool);
    AnimatorState& idle = lib.AddState("Idle");
    ctl->SetDefaultState(idle);
    // This list must match the one that declares the triggers. The way back to Idle has an exit
    // time and no condition, so each gesture ends by itself once it has played nearly through.
    for (const char* trigger : {"Happy", "Sad", "WritingOnBoard", "Angry", "Special"}) {
        lib.AddTriggeredState(trigger, 0.2f).AddTransition(idle).ExitTime(0.95f).Duration(0.3f);
    }
    AnimatorState& eat = lib.AddState("Eat");
    // Eating lasts as long as the flag does: the two transitions test the same bool in opposite
    // senses and set no exit time.
    idle.AddTransition(eat).Duration(0.3f).AddCondition(C::If, 0, "isEating");
    eat.AddTransition(idle).Duration(0.35f).AddCondition(C::IfNot, 0, "isEating");
    lib.AddDeathState(idle, 0.12f);
    return lib;
}

// Built on the first call and kept until the program ends, so references and pointers taken from
// it stay usable. Building it also builds the cat skeleton, which must not in turn depend on the
// clips.
const ClipLibrary& Lib() {
    static const ClipLibrary lib = MakeLibrary();
    return lib;
}

}  // namespace

std::shared_ptr<const AnimatorController> CatController() {
    return Lib().controller;
}

std::shared_ptr<const AnimationClip> CatClip(std::string_view name) {
    return Lib().Find(name);
}

const std::vector<std::string>& CatClipNames() {
    return Lib().names;
}

}  // namespace ph::content
