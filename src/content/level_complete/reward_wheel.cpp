/*
 * Builds the half-dial wheel and the pieces that make it playable, then hands the prize text and
 * the collect button to MiniWheel. Slices, spokes, labels and trigger boxes are all placed in
 * steps of 36 degrees counted from the left, so the picture, multiplier and trigger of a segment
 * share one angle. A looping animation turns the needle, and the collider near its tip passes over
 * the boxes, each of which carries its multiplier in a RewardValue.
 */
#include "content/level_complete/reward_wheel.h"

#include <cmath>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include "content/ui_kit/ui_kit.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/scaling_effect.h"
#include "game/hud/mini_wheel.h"
#include "game/hud/reward_value.h"

namespace ph::content {
namespace {

using namespace ui;

constexpr float kRadius = 330.0f;
// 330 * 0.8 = 264. The needle's collider and the segment boxes both take their distance from this
// value; moving only one of them would stop them meeting.
constexpr float kTipRadius = kRadius * 0.8f;  // where the needle's tip and the segments' triggers meet
// Straight up is 90 degrees, so the needle travels between 172 and 8 degrees: it ends inside the
// outer segments, short of the dial's flat edge.
constexpr float kSweep = 82.0f;               // degrees either side of straight up
constexpr float kSweepSeconds = 2.6f;         // there and back

const Color kSegmentColours[] = {Color::Hex("#6CC070"), Color::Hex("#5BB8F0"), Color::Hex("#F5B942"),
                                 Color::Hex("#5BB8F0"), Color::Hex("#6CC070")};

void NoRaycast(GameObject* object) {
    if (Image* image = object->GetComponent<Image>()) image->raycastTarget = false;
}

// The needle swings from left to right and back, easing at the ends like a pendulum.
std::shared_ptr<const AnimatorController> SweepController() {
    // Built on the first call and shared by later wheels; it is const, so no wheel can alter the
    // sweep for another.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>("Sweep", true);
        // Positive Z turns counter-clockwise, so the needle starts left at 82, reaches -82 at 1.3
        // seconds and is back at 82 at 2.6. The first and last keys must stay equal or the loop
        // would jump.
        clip->SetCurve(
            "", AnimatedProperty::EulerZ,
            AnimationCurve({{0.0f, kSweep}, {kSweepSeconds * 0.5f, -kSweep}, {kSweepSeconds, kSweep}}));
        auto c = std::make_shared<AnimatorController>("RewardWheel");
        c->AddState("Sweep", clip).loop = true;
        return c;
    }();
    return controller;
}

}  // namespace

// ScreenRect is called for the layout work it triggers; the rectangle it returns is dropped.
void LayoutOnEnable::OnEnable() {
    for (RectTransform* rect : gameObject()->GetComponentsInChildren<RectTransform>()) rect->ScreenRect();
}

// Call it under an inactive parent, as the level-complete menu does: LayoutOnEnable is attached
// before the children exist, and its OnEnable has to find them all built.
GameObject* BuildRewardWheel(Transform* parent) {
    GameObject* wheel = Place(Node("RewardWheel", parent), {0.5f, 0.0f}, {0.0f, 400.0f}, {980.0f, 620.0f});
    Transform* w = &wheel->transform;
    wheel->AddComponent<LayoutOnEnable>();

    GameObject* back = MakePanel("Panel", w, {0.5f, 0.0f}, {0.0f, 0.0f}, {980.0f, 620.0f});
    Text* title = MakeLabel("Title", &back->transform, "Spin for more coins!", 48.0f, true);
    Place(title->gameObject(), {0.5f, 1.0f}, {0.0f, -16.0f}, {900.0f, 64.0f});

    // The dial: the five segments as slices of one disc, drawn largest first so each shows its own
    // fifth of the upper half, then a cream hub.
    GameObject* dial = Place(Node("Dial", w), {0.5f, 0.0f}, {0.0f, 210.0f}, {2.0f * kRadius, kRadius});
    Transform* d = &dial->transform;
    // Later children draw over earlier ones. Counting upwards would put slice 4 on top and hide
    // the other four.
    for (int i = 4; i >= 0; --i) {
        // A height of 660 placed 330 below the dial's bottom edge puts the circle's centre on that
        // edge, where the needle also turns.
        GameObject* slice = Place(MakeImage("Slice" + std::to_string(i), d, "Circle", kSegmentColours[i]),
                                  {0.5f, 0.0f}, {0.0f, -kRadius}, {2.0f * kRadius, 2.0f * kRadius});
        auto* image = slice->GetComponent<Image>();
        image->type = Image::Type::Filled;
        image->fillMethod = Image::FillMethod::Radial360;
        image->fillOrigin = 3;  // from the left, clockwise over the top
        image->fillClockwise = true;
        // A tenth of the circle is 36 degrees. Slice 4 fills 0.5, the whole upper half, and slice
        // 0 fills 0.1; each slice above 0 shows only its last 36 degrees.
        image->fillAmount = 0.1f * static_cast<float>(i + 1);
        image->raycastTarget = false;
    }
    for (int i = 1; i < 5; ++i) {  // white spokes between the segments
        // The borders lie at 144, 108, 72 and 36 degrees. An unrotated spoke already points up,
        // hence the 90 taken off below: spoke 1 turns by 54.
        const float a = glm::radians(180.0f - 36.0f * static_cast<float>(i));
        GameObject* spoke = Place(MakeImage("Spoke" + std::to_string(i), d, "", Color::White()), {0.5f, 0.0f},
                                  {0.0f, 0.0f}, {8.0f, kRadius});
        // With the pivot at its foot the spoke turns about the dial's centre, not about its own
        // middle.
        Rect(spoke)->pivot = {0.5f, 0.0f};
        spoke->transform.SetLocalEulerAngles({0.0f, 0.0f, glm::degrees(a) - 90.0f});
        NoRaycast(spoke);
    }
    GameObject* hub =
        Place(MakeImage("Hub", d, "Circle", kCream), {0.5f, 0.0f}, {0.0f, -110.0f}, {220.0f, 220.0f});
    auto* hubImage = hub->GetComponent<Image>();
    hubImage->type = Image::Type::Filled;
    hubImage->fillMethod = Image::FillMethod::Radial360;
    hubImage->fillOrigin = 3;
    // Half a turn from the left, so only the part of the hub above the dial's edge is drawn.
    hubImage->fillAmount = 0.5f;
    hubImage->raycastTarget = false;

    // Each segment: its multiplier, and a trigger box across the needle tip's path.
    for (int i = 0; i < 5; ++i) {
        // The middle of a segment is 18 degrees past its left border: 162, 126, 90, 54 and 18 for
        // the five.
        const float mid = glm::radians(180.0f - 36.0f * static_cast<float>(i) - 18.0f);
        const glm::vec2 dir(std::cos(mid), std::sin(mid));
        Text* label = MakeLabel("Label" + std::to_string(i), d, fmt::format("x{}", kWheelMultipliers[i]),
                                54.0f, true, Color::White());
        label->outlineWidth = 3.0f;
        // The label is placed by its bottom edge, so half its height of 70 is taken off to centre
        // it on the radius.
        Place(label->gameObject(), {0.5f, 0.0f}, dir * (kRadius * 0.62f) - glm::vec2(0.0f, 35.0f),
              {130.0f, 70.0f});
        GameObject* segment =
            Place(Node("Segment" + std::to_string(i), d), {0.5f, 0.0f}, dir * kTipRadius, {10.0f, 10.0f});
        segment->transform.SetLocalEulerAngles({0.0f, 0.0f, glm::degrees(mid) - 90.0f});
        auto* box = segment->AddComponent<BoxCollider2D>();
        // The width is the chord of a 36-degree segment at the tip's radius, 2 * 264 * sin 18° or
        // about 163, so neighbouring boxes meet near the borders. The 70 is the depth along the
        // needle.
        box->size = {2.0f * kTipRadius * std::sin(glm::radians(18.0f)), 70.0f};
        box->isTrigger = true;
        // Takes the same array entry as the printed label, so the segment carries the value the
        // player reads on it.
        segment->AddComponent<RewardValue>()->multiplierValue = kWheelMultipliers[i];
    }

    // The needle, pivoting on the hub; its tip carries the wheel's own trigger.
    GameObject* needle = Place(MakeImage("Needle", d, "Pill", Color::Hex("#4A3426")), {0.5f, 0.0f},
                               {0.0f, 0.0f}, {30.0f, kRadius * 0.92f});
    Rect(needle)->pivot = {0.5f, 0.0f};
    NoRaycast(needle);
    NoRaycast(Place(MakeImage("Tip", &needle->transform, "Circle", kAngry), {0.5f, 1.0f}, {0.0f, 0.0f},
                    {44.0f, 44.0f}));
    NoRaycast(Place(MakeImage("Cap", d, "Circle", Color::Hex("#4A3426")), {0.5f, 0.0f}, {0.0f, -34.0f},
                    {68.0f, 68.0f}));
    // The collider belongs to the needle, not to the Tip picture: its offset is measured from the
    // pivot on the hub and swings round with the rotation.
    auto* tip = needle->AddComponent<CircleCollider2D>();
    tip->radius = 12.0f;
    tip->offset = {0.0f, kTipRadius};
    tip->isTrigger = true;
    needle->AddComponent<Animator>()->SetRuntimeAnimatorController(SweepController());
    // Matches the clip's first key, so the needle does not start upright and then jump.
    needle->transform.SetLocalEulerAngles({0.0f, 0.0f, kSweep});

    // The prize the needle points at, and the button that stops it.
    GameObject* prizePill = Place(MakeImage("PrizePill", w, "Pill", Color::Hex("#5A3B2A")), {0.5f, 0.0f},
                                  {-230.0f, 40.0f}, {400.0f, 130.0f});
    NoRaycast(prizePill);
    NoRaycast(Place(MakeImage("Coin", &prizePill->transform, "Coin", Color::White()), {0.0f, 0.5f},
                    {14.0f, 0.0f}, {100.0f, 100.0f}));
    Text* prize = MakeLabel("Prize", &prizePill->transform, "+ 0", 62.0f, true, kGold);
    prize->outlineWidth = 3.0f;
    Rect(prize->gameObject())->Stretch(120.0f, 8.0f, 20.0f, 8.0f);

    GameObject* collectObject = Place(MakeImage("CollectButton", w, "Button", kGold), {0.5f, 0.0f},
                                      {220.0f, 30.0f}, {460.0f, 150.0f});
    auto* collect = collectObject->AddComponent<Button>();
    collectObject->AddComponent<ScallingEffect>();
    Text* label = MakeLabel("Label", &collectObject->transform, "Collect", 58.0f, true, Color::White());
    label->outlineColor = Color::Hex("#3A2418").WithAlpha(0.6f);
    label->outlineWidth = 3.0f;
    Rect(label->gameObject())->Stretch(24.0f, 10.0f, 110.0f, 14.0f);
    NoRaycast(Place(MakeImage("AdBadge", &collectObject->transform, "PlayBadge", Color::White()),
                    {1.0f, 0.5f}, {-22.0f, 0.0f}, {92.0f, 92.0f}));

    // MiniWheel shares the needle object with the tip's collider and the Animator. The collect
    // button gets no listener in this function, only this reference.
    auto* mini = needle->AddComponent<MiniWheel>();
    mini->rewardTextMiniGame = prize;
    mini->collectButton = collect;
    return wheel;
}

}  // namespace ph::content
