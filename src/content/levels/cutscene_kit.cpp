/*
 * Turns a script's calls into a cutscene: a root object with one timeline whose tracks show, move
 * and animate its children. Building only records; the actors are made later by their spawners, so
 * whatever needs an Animator is kept as a spawn hook or a timed cue. The builder and its actors
 * can be gone by the time the scene plays, so stored lambdas capture handles and values, not
 * `this`. Times are seconds from the start of the cutscene. A held item is added before its
 * ItemShown, and Finish comes last, fixing the duration and handing over the root.
 */
#include "content/levels/cutscene_kit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "content/characters/cat_animations.h"
#include "content/characters/characters.h"
#include "content/characters/clip_builder.h"
#include "content/characters/human_animations.h"
#include "content/characters/shapes.h"
#include "content/props/food_droplets.h"
#include "content/ui_kit/ui_kit.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/rig.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/resources/resources.h"
#include "engine/runtime/time.h"
#include "engine/timeline/playable_director.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/game_play_manager.h"
#include "game/levels/auto_disable.h"
#include "game/levels/billboard.h"
#include "game/levels/cut_scene_trigger.h"
#include "game/levels/message_behaviour.h"
#include "game/levels/pe_destroy_timed.h"
#include "game/levels/remove_animator_component.h"
#include "game/levels/spawn_multiple_objects_for_timeline.h"
#include "game/levels/spawn_object_for_timeline.h"
#include "game/levels/timeline_event.h"

namespace ph::content {
namespace {

constexpr const char* kCaptionText = "CaptionText";
// The caption comes up just after the cutscene starts, once the camera has begun its glide.
constexpr float kCaptionShownAt = 0.15f;

// Byte offset of code point `count` in UTF-8 `text` (its size when the text is shorter).
std::size_t CodePointOffset(const std::string& text, int count) {
    // Continuation bytes have the form 10xxxxxx and are skipped, so the returned offset doesn't
    // split a character. For "héy" (4 bytes) and count 2, the lead bytes at 0 and 1 raise `seen`
    // to 2 and the offset of the next one, 3, is returned.
    std::size_t at = 0;
    for (int seen = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte & 0xC0) != 0x80 && seen++ == count) return at;
    }
    return text.size();
}

// Counts the bytes that start a character, by the same test as CodePointOffset, so a total from
// here fits an offset asked for there.
int CodePointCount(const std::string& text) {
    int count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// The typing state machine of one line: "Typing" sends the line word by word at its pace, then
// "Typed" holds it. The items fire a little before the state's end, so none is left behind when
// the state hands over to "Typed".
std::shared_ptr<AnimatorController> TypingController(const std::string& line) {
    // An empty line gives 1 here, which keeps the divisor below above zero. Its exit message then
    // asks for one character, and CodePointOffset answers with the text's size, 0.
    const int total = std::max(CodePointCount(line), 1);
    auto clip = std::make_shared<AnimationClip>("Typing", false);
    // The length follows the typing pace, with a floor of 0.3 s so that a very short line still
    // spends some time in the typing state.
    clip->SetLength(std::max(static_cast<float>(total) / CaptionTyping::kCharactersPerSecond, 0.3f));
    auto controller = std::make_shared<AnimatorController>("Caption");
    AnimatorState& typing = controller->AddState("Typing", clip);
    AnimatorState& typed = controller->AddState("Typed");
    typing.AddTransition(typed).ExitTime(1.0f).Duration(0.0f);
    MessageBehaviour typist;
    typist.NormalizeTime = false;
    typist.onEnter = true;
    typist.onExit = true;
    // Each message carries the number of characters to show so far, not an increment, under the
    // name that CaptionTyping::Methods maps to TypeCharacters.
    const auto item = [](int count, float time) {
        MesssageItem message;
        message.message = std::string(CaptionTyping::kTypeCharacters.text);
        message.typeM = TypeMessage::Int;
        message.intValue = count;
        message.time = time;
        return message;
    };
    typist.onEnterMessage.push_back(item(0, 0.0f));
    int count = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++count;
        // A word ends at the last byte or before a space. Looking at single bytes works in UTF-8
        // because 0x20 never occurs inside a multi-byte character. "Hi cat" has total 6, so its
        // items are 2 characters at 0.95 * 2 / 6 = 0.317 and 6 characters at 0.95.
        const bool wordEnds = i + 1 == line.size() || line[i + 1] == ' ';
        if (wordEnds && line[i] != ' ') {
            typist.onTimeMessage.push_back(
                item(count, 0.95f * static_cast<float>(count) / static_cast<float>(total)));
        }
    }
    // Leaving the state shows the whole line, whichever timed items were sent before.
    typist.onExitMessage.push_back(item(total, 0.0f));
    typing.AddBehaviour(std::move(typist));
    return controller;
}

// Callers check the result for null and skip the prop, so the rest of the cutscene is still built
// without it.
const Prefab* PropTemplate(std::string_view prop) {
    return Resources::Load("Props/" + std::string(prop));
}

// Remembers a light's authored intensity the first time a cutscene changes it, so every later
// change is measured against the room as it was built.
class LightBase : public Component {
public:
    float intensity = 1.0f;
};

// Fast start and soft stop: 0.5 gives 1 - 0.5 * 0.5 * 0.5 = 0.875. It expects t in 0..1, to which
// CameraShot clamps it.
float EaseOutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

// Starts at 0 and ends at 1 but passes above 1 on the way: at t = 0.5, u is -0.5 and the result is
// 1 - 0.338 + 0.425 = 1.088. A symbol scaled by it swells past its size before it settles.
float EaseOutBack(float t) {
    constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

// The symbols are flat shapes in the XY plane, about 0.2 m across.
void BuildEmoteShapes(Emote emote, Transform* s) {
    using T = PrimitiveType;
    switch (emote) {
        case Emote::Heart: {
            const Color pink = Color::Hex("#F2668B");
            Glow(Shape(T::Sphere, "LobeL", s, {{-0.048f, 0.03f, 0}, {0.11f, 0.11f, 0.05f}}, pink), 0.35f);
            Glow(Shape(T::Sphere, "LobeR", s, {{0.048f, 0.03f, 0}, {0.11f, 0.11f, 0.05f}}, pink), 0.35f);
            // Turned by 45 degrees, the cube gives the heart its lower corner, while its upper
            // sides run into the two lobes.
            Glow(Shape(T::Cube, "Point", s, {{0, -0.018f, 0}, {0.1f, 0.1f, 0.048f}, {0, 0, 45}}, pink),
                 0.35f);
            break;
        }
        case Emote::Anger: {
            // The "popping vein": four short arcs round an empty centre, each bowed towards it.
            const Color red = Color::Hex("#E0493E");
            // The arcs sit on the diagonals, 0.115 from the middle, with a radius of 0.075. Their
            // beads cover 100 degrees on the inner side: the middle bead (k = 2) lies at 0.115 -
            // 0.075 = 0.04 from the middle and the end beads at about 0.088, which makes the
            // inward bow.
            for (int i = 0; i < 4; ++i) {
                const float a = glm::radians(45.0f + 90.0f * static_cast<float>(i));
                const glm::vec2 centre = glm::vec2(std::cos(a), std::sin(a)) * 0.115f;
                for (int k = 0; k < 5; ++k) {
                    const float th = a + glm::radians(180.0f - 50.0f + 25.0f * static_cast<float>(k));
                    const glm::vec2 p = centre + glm::vec2(std::cos(th), std::sin(th)) * 0.075f;
                    Glow(Shape(T::Sphere, "Vein", s, {{p.x, p.y, 0}, {0.038f, 0.038f, 0.03f}}, red), 0.3f);
                }
            }
            break;
        }
        case Emote::Exclaim: {
            const Color red = Color::Hex("#F26B5B");
            Glow(Shape(T::Capsule, "Bar", s, {{0, 0.05f, 0}, {0.05f, 0.075f, 0.05f}}, red), 0.35f);
            Glow(Shape(T::Sphere, "Dot", s, {{0, -0.075f, 0}, glm::vec3(0.055f)}, red), 0.35f);
            break;
        }
        case Emote::Note: {
            const Color ink = Color::Hex("#6A4FA3");
            Glow(Shape(T::Sphere, "Head", s, {{-0.02f, -0.07f, 0}, {0.085f, 0.065f, 0.04f}, {0, 0, 25}}, ink),
                 0.3f);
            Glow(Shape(T::Cube, "Stem", s, {{0.018f, 0.01f, 0}, {0.014f, 0.16f, 0.014f}}, ink), 0.3f);
            Glow(Shape(T::Cube, "Flag", s, {{0.045f, 0.06f, 0}, {0.06f, 0.022f, 0.012f}, {0, 0, -35}}, ink),
                 0.3f);
            break;
        }
        case Emote::Star: {
            const Color gold = Color::Hex("#F5B942");
            // Five cones in steps of 72 degrees, beginning straight up. Turning each by its angle
            // less 90 makes a cone that stands along +Y point outwards: the first, at 90, isn't
            // turned and the second, at 162, turns by 72.
            for (int i = 0; i < 5; ++i) {
                const float a = glm::radians(90.0f + 72.0f * static_cast<float>(i));
                Glow(Shape(T::Cone, "Point", s,
                           {{std::cos(a) * 0.045f, std::sin(a) * 0.045f, 0},
                            {0.06f, 0.1f, 0.03f},
                            {0, 0, glm::degrees(a) - 90.0f}},
                           gold),
                     0.6f);
            }
            Glow(Shape(T::Sphere, "Core", s, {{0, 0, 0}, {0.07f, 0.07f, 0.035f}}, gold), 0.6f);
            break;
        }
        case Emote::Drop: {
            const Color blue = Color::Hex("#7FC4F0");
            Glow(Shape(T::Sphere, "Ball", s, {{0, -0.02f, 0}, {0.075f, 0.075f, 0.05f}}, blue), 0.35f);
            Glow(Shape(T::Cone, "Tip", s, {{0, 0.035f, 0}, {0.062f, 0.07f, 0.04f}}, blue), 0.35f);
            break;
        }
        case Emote::Zzz: {
            const Color ink = Color::Hex("#7E8CC9");
            // Three letters of three bars, each larger and further up to the right: k is 0.6, 0.85
            // and 1.1, and multiplies both the size of the bars and their distance from the
            // letter's middle.
            for (int i = 0; i < 3; ++i) {
                const float k = 0.6f + 0.25f * static_cast<float>(i);
                const glm::vec3 at{-0.07f + 0.07f * static_cast<float>(i),
                                   -0.06f + 0.07f * static_cast<float>(i), 0};
                Glow(Shape(T::Cube, "Top", s,
                           {at + glm::vec3(0, 0.03f, 0) * k, glm::vec3(0.06f, 0.012f, 0.012f) * k}, ink),
                     0.3f);
                Glow(Shape(T::Cube, "Bottom", s,
                           {at - glm::vec3(0, 0.03f, 0) * k, glm::vec3(0.06f, 0.012f, 0.012f) * k}, ink),
                     0.3f);
                Glow(Shape(T::Cube, "Slash", s, {at, glm::vec3(0.075f, 0.012f, 0.012f) * k, {0, 0, 45}}, ink),
                     0.3f);
            }
            break;
        }
    }
}

// Takes one channel of the path through all the keys at their own times. `pick` is a plain
// function pointer, so only lambdas without captures fit it.
AnimationCurve Through(const std::vector<PathKey>& keys, float (*pick)(const PathKey&)) {
    std::vector<std::pair<float, float>> points;
    points.reserve(keys.size());
    for (const PathKey& k : keys) points.emplace_back(k.time, pick(k));
    return CurveThrough(points, KeyShape::Smooth, false);
}

// The middle angle comes from `yaw`, so tilt.y isn't read. One curve serves all three scale axes,
// which keeps the scaling uniform. Key times are cutscene times, since Cutscene::Path starts the
// clip at 0.
std::shared_ptr<AnimationClip> PathClip(const std::string& name, const std::vector<PathKey>& keys) {
    auto clip = std::make_shared<AnimationClip>(name, false);
    clip->SetPositionCurves("", Through(keys, [](const PathKey& k) { return k.position.x; }),
                            Through(keys, [](const PathKey& k) { return k.position.y; }),
                            Through(keys, [](const PathKey& k) { return k.position.z; }));
    clip->SetEulerCurves("", Through(keys, [](const PathKey& k) { return k.tilt.x; }),
                         Through(keys, [](const PathKey& k) { return k.yaw; }),
                         Through(keys, [](const PathKey& k) { return k.tilt.z; }));
    const AnimationCurve scale = Through(keys, [](const PathKey& k) { return k.scale; });
    clip->SetScaleCurves("", scale, scale, scale);
    return clip;
}

}  // namespace

// --- CutsceneActor -------------------------------------------------------------------------------

CutsceneActor::CutsceneActor(Cutscene& cut, std::string label, GameObject* anchor,
                             TimelineActorSpawner* spawner, bool human)
    : cut_(&cut), label_(std::move(label)), anchor_(anchor), spawner_(spawner), human_(human) {
    // The track is named by the label, the same string that AddActor stores in the spawner's
    // animationTrackName, so the two have to change together.
    clips_ = &cut.timeline_->AddTrack<AnimationTrack>(label_);
}

// Hooks go on the spawner's own event one after another, and Holds followed by ItemShown relies on
// that order. The handle makes a hook do nothing once the spawner is destroyed.
void CutsceneActor::OnSpawn(std::function<void(TimelineActorSpawner&)> hook) {
    Handle<TimelineActorSpawner> self(spawner_);
    spawner_->onSpawn.AddListener([self, hook = std::move(hook)] {
        if (TimelineActorSpawner* s = self.get()) hook(*s);
    });
}

// Like OnSpawn, but run at a time of the timeline. The actor may not exist at that moment, so the
// cues test `_animator` before they use it.
void CutsceneActor::AddCue(float time, std::function<void(TimelineActorSpawner&)> cue) {
    Handle<TimelineActorSpawner> self(spawner_);
    cut_->Event(time, [self, cue = std::move(cue)] {
        if (TimelineActorSpawner* s = self.get()) cue(*s);
    });
}

CutsceneActor& CutsceneActor::Holds(std::string_view prop, ItemParent bone) {
    return Holds(prop, bone, HeldPoseFor(prop));
}

CutsceneActor& CutsceneActor::Holds(std::string_view prop, ItemParent bone, const HeldPose& pose) {
    const Prefab* found = PropTemplate(prop);
    // `items_` isn't raised for a missing prop, so an actor whose first prop isn't found has no
    // item for ItemShown to act on.
    if (!found) return *this;
    return Holds(*found, bone, pose);
}

// Hangs the item in one of three ways, chosen by the spawner's type and by how many items came
// before. A family member's spawner has one slot of its own, which the first item takes; the cat's
// spawner has a list. Both are only filled in here, and the spawn hook makes the object once the
// actor exists.
CutsceneActor& CutsceneActor::Holds(const Prefab& item, ItemParent bone, const HeldPose& pose) {
    const Prefab* found = &item;
    ++items_;
    auto* single = dynamic_cast<SpawnObjectForTimeline*>(spawner_);
    if (single && items_ == 1) {
        // The spawner's own held item: it hangs it, and binds it to its item track when shown.
        single->itemPrefab = *found;
        single->itemParent = bone;
        single->itemPosition = pose.position;
        single->itemRotation = pose.euler;
        single->itemScale = pose.scale;
        OnSpawn([](TimelineActorSpawner& s) { static_cast<SpawnObjectForTimeline&>(s).SpawnItem(); });
        return *this;
    }
    if (auto* multiple = dynamic_cast<SpawnMultipleObjectsForTimeLine*>(spawner_)) {
        // Read before the push, so it names the entry about to be added: 0 for the first item, 1
        // for the second. The hook keeps this number, so entries must not be reordered or removed
        // afterwards.
        const int index = static_cast<int>(multiple->ItemsToSpawn.size());
        multiple->ItemsToSpawn.push_back(SpawnClass{*found, bone, pose.position, pose.euler, pose.scale});
        OnSpawn([index](TimelineActorSpawner& s) {
            static_cast<SpawnMultipleObjectsForTimeLine&>(s).SpawnItem(index);
        });
        return *this;
    }
    // A family member's second item: hung the same way, by the kit.
    const Prefab prefab = *found;
    // The hook owns copies of the prefab and the pose, since the references passed in may end with
    // this call.
    OnSpawn([prefab, bone, pose](TimelineActorSpawner& s) {
        if (GameObject* item = SpawnHeldItem(prefab, ItemBone(s._animator.get(), bone), pose.position,
                                             pose.euler, pose.scale)) {
            // Records the newest item, which the hook added by a following ItemShown binds to its
            // track.
            s._item = Handle<GameObject>(item);
        }
    });
    return *this;
}

// Applies to the item added last, so it belongs right after its Holds. With `from` 1, `to` 10 and
// a cutscene of 5 seconds, the clip starts at 1 and lasts min(10, 5) - 1 = 4 seconds.
CutsceneActor& CutsceneActor::ItemShown(float from, float to) {
    if (items_ == 0) return *this;
    auto* single = dynamic_cast<SpawnObjectForTimeline*>(spawner_);
    // The item number keeps the tracks of one actor apart, as in "Cat Item1" and "Cat Item2".
    const std::string trackName = fmt::format("{} Item{}", label_, items_);
    ActivationTrack& track = cut_->timeline_->AddTrack<ActivationTrack>(trackName);
    track.AddClip(from, std::min(to, cut_->length_) - from);
    if (single && items_ == 1) {
        single->haveObjectInHands = true;
        single->activationTrackName = trackName;
        return *this;
    }
    // Later items are bound as they are made (the hook runs right after the one that made it).
    Handle<PlayableDirector> director(cut_->director_);
    // A plain pointer into the timeline, which the director keeps alive as its playable asset; the
    // hook therefore tests the director before using it.
    const TrackAsset* bound = &track;
    OnSpawn([director, bound](TimelineActorSpawner& s) {
        if (director && s._item) director->SetGenericBinding(bound, s._item.get());
    });
    return *this;
}

// For the state an actor starts in: the value is set once, by the spawn hook, while the overload
// with a time changes it during the scene.
CutsceneActor& CutsceneActor::Set(std::string_view parameter, bool value) {
    OnSpawn([name = std::string(parameter), value](TimelineActorSpawner& s) {
        if (Animator* a = s._animator.get()) a->SetBool(name, value);
    });
    return *this;
}

CutsceneActor& CutsceneActor::Set(float time, std::string_view parameter, bool value) {
    AddCue(time, [name = std::string(parameter), value](TimelineActorSpawner& s) {
        if (Animator* a = s._animator.get()) a->SetBool(name, value);
    });
    return *this;
}

CutsceneActor& CutsceneActor::Trigger(float time, std::string_view trigger) {
    AddCue(time, [name = std::string(trigger)](TimelineActorSpawner& s) {
        if (Animator* a = s._animator.get()) a->SetTrigger(name);
    });
    return *this;
}

// `human_` picks the library, so the same name can stand for one clip on a person and another on
// the cat. An unknown name is logged and adds no clip, and the chain of calls goes on.
CutsceneActor& CutsceneActor::Clip(float time, std::string_view clip, float seconds) {
    std::shared_ptr<const AnimationClip> found = human_ ? HumanClip(clip) : CatClip(clip);
    if (!found) {
        Debug::LogError(fmt::format("[levels] \"{}\" has no clip \"{}\" for {}", cut_->name_, clip, label_));
        return *this;
    }
    // Without the hold, the clip's last pose isn't kept once its `seconds` are over.
    clips_->AddClip(found, time, seconds).holdAfterEnd = false;
    return *this;
}

// Moves the anchor and not the actor, so the path works alongside the clips the actor plays. The
// keys' scale replaces the size given to Cat: a cat made at 0.8 needs 0.8 in its keys too.
CutsceneActor& CutsceneActor::Path(std::vector<PathKey> keys) {
    cut_->Path(anchor_, keys);
    return *this;
}

// A walk is a path plus `isWalking` between its first and last key: keys at 1, 2 and 4 set it at 1
// and clear it at 4. Fewer than two keys have no span to walk, so the flag is left alone. The
// times are read before the keys are moved away.
CutsceneActor& CutsceneActor::Walk(std::vector<PathKey> keys) {
    if (keys.size() < 2) return Path(std::move(keys));
    Set(keys.front().time, "isWalking", true);
    Set(keys.back().time, "isWalking", false);
    return Path(std::move(keys));
}

// The action gets the object that holds the Animator, not the anchor that Path moves. It is
// skipped if there is no actor at that time.
CutsceneActor& CutsceneActor::At(float time, std::function<void(GameObject&)> action) {
    AddCue(time, [action = std::move(action)](TimelineActorSpawner& s) {
        if (Animator* a = s._animator.get()) action(*a->gameObject());
    });
    return *this;
}

// The remover is made now but its target exists only after the spawn, so a hook hands the animator
// over then. The helper object stays hidden until `time`, which leaves the actor animated up to
// that point.
CutsceneActor& CutsceneActor::LiesDown(float time) {
    GameObject* freeze = cut_->Hidden(GameObject::Create(label_ + " LiesDown", &cut_->root_->transform));
    auto* remover = freeze->AddComponent<RemoveAnimatorComponent>();
    Handle<RemoveAnimatorComponent> self(remover);
    OnSpawn([self](TimelineActorSpawner& s) {
        if (RemoveAnimatorComponent* r = self.get(); r && s._animator)
            r->_objectsToRemoveAnimator.push_back(s._animator);
    });
    // Its first frame, the one after the timeline shows it, lays the actor down.
    cut_->ActivationFor(freeze).AddClip(time, std::max(cut_->length_ - time, 0.01f));
    return *this;
}

// Raises the rig to full weight as the actor appears; an actor without a Rig is left as it is. A
// negative `dropAfter` keeps the reach, while zero or more gives the spawner a time at which to
// disable it.
CutsceneActor& CutsceneActor::ReachesForward(float dropAfter) {
    OnSpawn([](TimelineActorSpawner& s) {
        Animator* a = s._animator.get();
        if (Rig* rig = a ? a->gameObject()->GetComponentInChildren<Rig>(true) : nullptr) rig->weight = 1.0f;
    });
    if (dropAfter >= 0.0f) {
        spawner_->isToDisableIk = true;
        spawner_->timeToDisableIk = dropAfter;
    }
    return *this;
}

// --- Cutscene ------------------------------------------------------------------------------------

Cutscene::Cutscene(std::string name, Mood mood, float length)
    : name_(std::move(name)),
      mood_(mood),
      length_(length),
      timeline_(std::make_shared<TimelineAsset>(name_)) {
    root_ = GameObject::Create(name_);
    director_ = root_->AddComponent<PlayableDirector>();
    // The director and this builder share one timeline, so tracks added after this point are part
    // of what the director plays.
    director_->playableAsset = timeline_;
    root_->AddComponent<StagePet>();
}

Cutscene::~Cutscene() = default;

// An actor is two objects: an anchor with the place, turn and size, and the character its spawner
// makes when the cutscene runs. A family member's spawner is told to use the saved family's path;
// the cat gets the spawner with an item list. `label` names the anchor, the tracks and the log
// lines, so it is moved from only in the last step.
CutsceneActor& Cutscene::AddActor(std::string label, std::string path, bool familyRelative, glm::vec3 at,
                                  float yaw, float scale, bool human) {
    GameObject* anchor = GameObject::Create(label, &root_->transform);
    anchor->transform.localPosition = at;
    anchor->transform.SetLocalEulerAngles({0.0f, yaw, 0.0f});
    anchor->transform.localScale = glm::vec3(scale);
    TimelineActorSpawner* spawner = nullptr;
    if (familyRelative) {
        auto* single = anchor->AddComponent<SpawnObjectForTimeline>();
        single->isToUseSaveFamilyPath = true;
        spawner = single;
    } else {
        spawner = anchor->AddComponent<SpawnMultipleObjectsForTimeLine>();
    }
    spawner->prefebPath = std::move(path);
    spawner->animationTrackName = label;
    spawner->playableDirector = Handle<PlayableDirector>(director_);
    spawner->playableAsset = timeline_;
    // The anchor carries the size; the actor itself stays as its template made it.
    spawner->_isSetToScaleOne = true;
    // Held by unique_ptr so that the references handed out stay valid when later actors make the
    // vector grow.
    actors_.push_back(
        std::unique_ptr<CutsceneActor>(new CutsceneActor(*this, std::move(label), anchor, spawner, human)));
    return *actors_.back();
}

CutsceneActor& Cutscene::Member(std::string_view member, glm::vec3 at, float yaw) {
    return AddActor(std::string(member), std::string(member), true, at, yaw, 1.0f, true);
}

CutsceneActor& Cutscene::Cat(glm::vec3 at, float yaw, float scale) {
    return AddActor("Cat", kCatPath, false, at, yaw, scale, false);
}

// Returns null for an unknown prop. Show, HideAt and Path accept null, so a script can pass the
// result on without a test.
GameObject* Cutscene::Prop(std::string_view prop, glm::vec3 at, glm::vec3 euler, float scale) {
    const Prefab* found = PropTemplate(prop);
    if (!found) return nullptr;
    GameObject* object = Instantiate(*found, &root_->transform);
    object->transform.localPosition = at;
    object->transform.SetLocalEulerAngles(euler);
    object->transform.localScale = glm::vec3(scale);
    return object;
}

// Takes in an object built elsewhere, which must not be null. `false` keeps its local values
// instead of its world pose, so its scale stays as built while place and turn are overwritten.
GameObject* Cutscene::Place(GameObject* piece, glm::vec3 at, float yaw) {
    piece->transform.SetParent(&root_->transform, false);
    piece->transform.localPosition = at;
    piece->transform.SetLocalEulerAngles({0.0f, yaw, 0.0f});
    return piece;
}

// Each call adds a new track bound to the object; the caller supplies the spans in which the
// object is active.
ActivationTrack& Cutscene::ActivationFor(GameObject* object) {
    ActivationTrack& track = timeline_->AddTrack<ActivationTrack>(object->name + " Show");
    director_->SetGenericBinding(&track, object);
    return track;
}

// Returns its argument, so that hiding can be wrapped round the call that creates an object.
GameObject* Cutscene::Hidden(GameObject* object) {
    object->SetActive(false);
    return object;
}

// The clip lasts min(to, length_) - from, so an open-ended `to` stops with the cutscene. An object
// shown from 0 isn't hidden first, as it is wanted in the very first frame.
void Cutscene::Show(GameObject* object, float from, float to) {
    if (!object) return;
    // Hidden until the timeline first shows it, so nothing flashes in the frame before the first pass.
    if (from > 0.0f) Hidden(object);
    ActivationFor(object).AddClip(from, std::min(to, length_) - from);
}

// The reverse of Show: the one span runs from 0 to `time`, and after it this track has no clip
// that keeps the object active.
void Cutscene::HideAt(GameObject* object, float time) {
    if (!object) return;
    ActivationFor(object).AddClip(0.0, time);
}

// Gives the pose twice, as a track and straight to the transform. The keys are absolute local
// values and replace the object's earlier place, turn and scale. A single key at 0 has no
// duration, hence the minimum of 0.01 for its clip.
void Cutscene::Path(GameObject* object, const std::vector<PathKey>& keys) {
    if (!object || keys.empty()) return;
    AnimationTrack& track = timeline_->AddTrack<AnimationTrack>(object->name + " Path");
    auto clip = PathClip(object->name + " Path", keys);
    // From the start: before the first key the object already stands where the path begins.
    track.AddClip(clip, 0.0, std::max(clip->length(), 0.01f));
    director_->SetGenericBinding(&track, object);
    // Start where the path starts, for the frame before the first pass.
    object->transform.localPosition = keys.front().position;
    object->transform.SetLocalEulerAngles({keys.front().tilt.x, keys.front().yaw, keys.front().tilt.z});
    object->transform.localScale = glm::vec3(keys.front().scale);
}

void Cutscene::At(float time, std::function<void()> action) {
    Event(time, std::move(action));
}

// Each cue is a hidden object with its own activation span, and the timeline sets off its
// TimelineEvent by showing it. The span reaches to the end of the cutscene; a cue at or past the
// end would get zero or less, so time 5 in a 5 second scene gives max(0, 0.01) = 0.01.
void Cutscene::Event(float time, std::function<void()> action) {
    GameObject* cue = Hidden(GameObject::Create(fmt::format("Cue{}", cueCount_++), &root_->transform));
    cue->AddComponent<TimelineEvent>()->OnInvokeTimeLineEvent.AddListener(std::move(action));
    ActivationFor(cue).AddClip(time, std::max(length_ - time, 0.01f));
}

// The system plays on awake, so showing the object is what starts it. Sparkles, bursts, drops and
// emotes draw their numbers from one counter.
GameObject* Cutscene::Sparkles(glm::vec3 at, float from, float to, float radius) {
    ParticleSystem* sparkles = CreateParticleSystem(ParticlePreset::Sparkles,
                                                    fmt::format("Sparkles{}", effects_++), &root_->transform);
    sparkles->radius = radius;
    sparkles->playOnAwake = true;
    sparkles->transform()->localPosition = at;
    GameObject* object = sparkles->gameObject();
    Hidden(object);
    ActivationFor(object).AddClip(from, std::min(to, length_) - from);
    return object;
}

// Works without an activation track. The burst starts hidden, and a hidden object doesn't run its
// own components, so a separate trigger object that stays active has to show it.
GameObject* Cutscene::Burst(ParticlePreset preset, glm::vec3 at, float time, float scale) {
    ParticleSystem* burst =
        CreateParticleSystem(preset, fmt::format("Burst{}", effects_++), &root_->transform);
    burst->transform()->localPosition = at;
    // A smaller burst is the same puff shrunk: smaller pieces, from a smaller spot, not flying as far.
    burst->startSize.min *= scale;
    burst->startSize.max *= scale;
    burst->startSpeed.min *= scale;
    burst->startSpeed.max *= scale;
    burst->radius *= scale;
    burst->looping = false;
    // A burst goes off when its trigger shows it and is put away once its last piece has faded.
    burst->playOnAwake = true;
    GameObject* object = burst->gameObject();
    Hidden(object);
    // A piece can appear at the end of `duration` and live for the longest lifetime, so the sum
    // covers it: 0.5 s of emission and lifetimes up to 1.2 s give 1.7 s.
    object->AddComponent<AutoDisable>()->TimetoDisable = burst->duration + burst->startLifetime.max;
    object->AddComponent<PEDestoryTimed>();
    auto* trigger =
        GameObject::Create(object->name + "Trigger", &root_->transform)->AddComponent<CutSceneTrigger>();
    trigger->timeForEventTrigger = time;
    // The handle covers a burst that is destroyed before its time comes.
    trigger->TimeTriggerEvent.AddListener([shown = Handle<GameObject>(object)] {
        if (GameObject* o = shown.get()) o->SetActive(true);
    });
    return object;
}

// `size` scales only the pieces, whereas the scale of Burst also changes their speed and the
// radius they start from.
GameObject* Cutscene::Drops(glm::vec3 at, Color color, float from, float to, float size) {
    ParticleSystem* drops =
        CreateParticleSystem(FoodDroplets(), fmt::format("Drops{}", effects_++), &root_->transform);
    drops->transform()->localPosition = at;
    drops->startColor = color;
    // Emptying the list leaves `color` as the only start colour set.
    drops->startColors.clear();
    drops->startSize.min *= size;
    drops->startSize.max *= size;
    drops->playOnAwake = true;
    GameObject* object = drops->gameObject();
    Hidden(object);
    ActivationFor(object).AddClip(from, std::min(to, length_) - from);
    return object;
}

// Two levels keep the motions apart: EmoteFloat raises the holder but pops and sways its first
// child, so the sway doesn't touch the rotation of the object that carries Billboard. The symbol
// must stay child 0. At a scale of 1.6, shapes of about 0.2 m become about 0.32 m across.
GameObject* Cutscene::EmoteAt(Emote emote, glm::vec3 at, float from, float to) {
    GameObject* holder = GameObject::Create(fmt::format("Emote{}", effects_++), &root_->transform);
    holder->transform.localPosition = at;
    holder->transform.localScale = glm::vec3(1.6f);
    holder->AddComponent<Billboard>();
    holder->AddComponent<EmoteFloat>();
    GameObject* symbol = GameObject::Create("Symbol", &holder->transform);
    BuildEmoteShapes(emote, &symbol->transform);
    Hidden(holder);
    ActivationFor(holder).AddClip(from, std::min(to, length_) - from);
    return holder;
}

// A cutscene has one CameraShot, shared with Shake, so either may be called first. A second Shot
// overwrites the framing of the first. `frame` is set here and not in Shake, so with Shake alone
// the camera keeps its present view.
void Cutscene::Shot(glm::vec3 eye, glm::vec3 target, float seconds, float fieldOfView) {
    CameraShot* shot = root_->GetComponent<CameraShot>();
    if (!shot) shot = root_->AddComponent<CameraShot>();
    shot->frame = true;
    shot->eye = eye;
    shot->target = target;
    shot->blendSeconds = seconds;
    shot->fieldOfView = fieldOfView;
}

// Spans are added to a list, so one cutscene can shake several times, with or without a Shot.
void Cutscene::Shake(float from, float to, float strength) {
    CameraShot* shot = root_->GetComponent<CameraShot>();
    if (!shot) shot = root_->AddComponent<CameraShot>();
    shot->shakes.push_back({from, to, strength});
}

void Cutscene::Lights(float time, float level) {
    At(time, [level] {
        for (Light* light : Light::allLights()) {
            GameObject* object = light->gameObject();
            LightBase* base = object->GetComponent<LightBase>();
            if (!base) {
                base = object->AddComponent<LightBase>();
                base->intensity = light->intensity;
            }
            // The light can be gone before its second of fading is over, so the tween holds a
            // handle.
            Handle<Light> lit(light);
            Tweens::Float(*object, light->intensity, base->intensity * level, 1.0f, [lit](float v) {
                if (Light* l = lit.get()) l->intensity = v;
            });
        }
    });
}

// Builds the canvas, bubble and label, then leaves the typing to an Animator on the bubble, whose
// messages are meant for the CaptionTyping on the same object. The reaction moods get a coloured
// band; Setup gets none.
void Cutscene::Caption(std::string text) {
    using namespace ui;
    hasCaption_ = true;
    GameObject* canvas = MakeCanvas("Caption", 6, &root_->transform);
    // Upper third of the 1920-high reference canvas, clear of the status bars along the top edge.
    GameObject* bubble = ui::Place(MakeImage("Bubble", &canvas->transform, "SpeechBubble", kCream),
                                   {0.5f, 1.0f}, {0.0f, -330.0f}, {960.0f, 230.0f});
    if (mood_ != Mood::Setup) {
        GameObject* band = ui::Place(MakeImage("Mood", &bubble->transform, "Pill", MoodColor(mood_)),
                                     {0.5f, 1.0f}, {0.0f, -14.0f}, {300.0f, 16.0f});
        (void)band;
    }
    Text* label = MakeLabel(kCaptionText, &bubble->transform, "", 48.0f);
    Rect(label->gameObject())->Stretch(48.0f, 30.0f, 48.0f, 36.0f);
    auto* typing = bubble->AddComponent<CaptionTyping>();
    typing->label = Handle<Text>(label);
    // The controller has to be built from `text` before the next line moves the text away.
    bubble->AddComponent<Animator>()->SetRuntimeAnimatorController(TypingController(text));
    typing->fullText = std::move(text);
    label->text.reserve(typing->fullText.size());  // typing it word by word then never allocates
    Show(canvas, kCaptionShownAt);
}

// A missing caption is only warned about. The duration becomes the length given at the start,
// whatever the end of the longest clip. The builder doesn't destroy the root, so it lives on with
// the caller.
GameObject* Cutscene::Finish() {
    if (!hasCaption_) Debug::LogWarning(fmt::format("[levels] cutscene \"{}\" has no caption", name_));
    timeline_->fixedDuration = length_;
    return root_;
}

// Gives the first caption's whole line, not the part typed so far, and an empty string if there is
// none. The search includes inactive objects, because Show hides the caption canvas until 0.15 s.
std::string CaptionOf(const GameObject* cutscene) {
    if (!cutscene) return {};
    for (CaptionTyping* caption : cutscene->GetComponentsInChildren<CaptionTyping>(true))
        return caption->fullText;
    return {};
}

// Setup leaves the switch and shares the final cream, which is also the bubble's own colour.
Color MoodColor(Mood mood) {
    switch (mood) {
        case Mood::Polite:
            return ui::kPolite;
        case Mood::Angry:
            return ui::kAngry;
        case Mood::Special:
            return ui::kGold;
        case Mood::Setup:
            break;
    }
    return ui::kCream;
}

// --- Components ----------------------------------------------------------------------------------

void CameraShot::OnEnable() {
    time_ = 0.0f;
    Camera* camera = Camera::main();
    // Remembered so that a shot which began without a camera doesn't blend from unset start values
    // when one turns up later.
    hasCamera_ = camera != nullptr;
    if (!camera) return;
    Transform& t = *camera->transform();
    fromEye_ = t.position();
    // The present view has no target point, so one is made straight ahead, as far off as the new
    // target is from its eye. If those are 4 m apart it lies 4 m ahead, and the look point then
    // blends between two points at a like distance.
    fromTarget_ = fromEye_ + t.forward() * glm::length(target - eye);
    fromFov_ = camera->fieldOfView;
}

// Works out the view each frame from the stored start values, so shake offsets don't pile up on
// the camera. With half of `blendSeconds` gone, w is already 0.875; a blend of zero or less cuts
// straight to the framing.
void CameraShot::LateUpdate() {
    Camera* camera = hasCamera_ ? Camera::main() : nullptr;
    if (!camera) return;
    time_ += Time::deltaTime();
    glm::vec3 at = fromEye_, look = fromTarget_;
    float fov = fromFov_;
    if (frame) {
        const float w =
            blendSeconds > 0.0f ? EaseOutCubic(std::clamp(time_ / blendSeconds, 0.0f, 1.0f)) : 1.0f;
        at = glm::mix(fromEye_, eye, w);
        look = glm::mix(fromTarget_, target, w);
        fov = fromFov_ + (fieldOfView - fromFov_) * w;
    }
    float roll = 0.0f;
    // Overlapping spans add up. For a span from 1 to 2 with strength 1, the envelope is 0.5 at
    // 1.05, 1 in the middle and 0.5 at 1.95. A span shorter than 0.2 s doesn't reach its full
    // strength.
    for (const ShakeSpan& span : shakes) {
        if (time_ < span.from || time_ > span.to) continue;
        // Ramps in and out over a tenth of a second, so the shake starts and stops without a jump.
        const float envelope =
            std::min({1.0f, (time_ - span.from) / 0.1f, (span.to - time_) / 0.1f}) * span.strength;
        const float t = time_;
        const glm::vec3 right = camera->transform()->right(), up = camera->transform()->up();
        // Two sines of different speed per axis keep the motion from looking like a plain swing.
        // With an envelope of 1 the offset stays within 0.02 * 1.5 = 0.03 sideways and 0.016 * 1.5
        // = 0.024 up or down.
        at += right * (std::sin(t * 53.0f) + 0.5f * std::sin(t * 97.0f)) * 0.02f * envelope;
        at += up * (std::sin(t * 61.0f + 1.3f) + 0.5f * std::sin(t * 83.0f)) * 0.016f * envelope;
        roll += std::sin(t * 47.0f + 0.4f) * 1.6f * envelope;
    }
    Transform& t = *camera->transform();
    t.SetPosition(at);
    t.LookAt(look);
    // The roll comes after LookAt, which sets the whole rotation and would wipe it. Multiplied on
    // the right, it turns the view about the camera's own Z axis.
    if (roll != 0.0f) t.SetRotation(t.rotation() * glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1)));
    camera->fieldOfView = fov;
}

// The symbol starts at zero scale, so it isn't seen at full size before the first Update begins
// the pop.
void EmoteFloat::OnEnable() {
    base_ = transform()->localPosition;
    time_ = 0.0f;
    if (Transform* symbol = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr) {
        symbol->localScale = glm::vec3(0.0f);
    }
}

// Height, size and tilt are worked out from `time_` and not added up frame by frame, so they don't
// drift with the frame rate. At 0.15 s the pop is EaseOutBack(0.5) = 1.088; from 0.3 s on it is 1.
void EmoteFloat::Update() {
    time_ += Time::deltaTime();
    transform()->localPosition = base_ + glm::vec3(0.0f, rise * time_, 0.0f);
    Transform* symbol = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    if (!symbol) return;
    const float pop = time_ < 0.3f ? EaseOutBack(time_ / 0.3f) : 1.0f;
    symbol->localScale = glm::vec3(pop);
    symbol->SetLocalEulerAngles({0.0f, 0.0f, std::sin(time_ * 3.0f) * sway});
}

// Lets a message reach TypeCharacters by name. TypingController sends the same constant, which
// keeps sender and receiver in step. The table is built once and shared by all captions.
const MethodTable& CaptionTyping::Methods() const {
    static const MethodTable table =
        MethodTable::Of<CaptionTyping>().Add(kTypeCharacters, &CaptionTyping::TypeCharacters);
    return table;
}

// The label is emptied at each enable, so a caption that is shown again starts typing from
// nothing.
void CaptionTyping::OnEnable() {
    if (Text* text = label.get()) text->text.clear();
    // Pops in with the cutscene: the layout scales it about its pivot.
    transform()->localScale = glm::vec3(0.86f);
    Tweens::ScaleLocal(*transform(), glm::vec3(1.0f), 0.35f, Ease::OutBack);
}

// `count` is measured from the start of the line, so a repeated or skipped message can't garble
// the text. A negative count shows nothing and one past the end shows the whole line.
void CaptionTyping::TypeCharacters(int count) {
    if (Text* text = label.get())
        text->text.assign(fullText, 0, CodePointOffset(fullText, std::max(count, 0)));  // in its own room
}

// Puts the player's own pet out of sight while the cutscene's cat is on stage. Without a manager
// or a pet there is nothing to hide, and the cutscene goes on.
void StagePet::OnEnable() {
    GamePlayManager* manager = GamePlayManager::Instance;
    if (GameObject* pet = manager ? manager->Player.get() : nullptr) pet->SetActive(false);
}

}  // namespace ph::content
