#pragma once
// Writing a level's cutscenes as short scripts: who stands where in the room, what they hold, what
// they do and when, which props and effects show, how the camera frames it, and the one caption line.
//
//   Cutscene cut("PoliteCutScene", Mood::Polite, 5.0f);
//   cut.Shot({0.2f, 1.3f, -1.4f}, {0.2f, 0.7f, 1.2f});
//   CutsceneActor& mum = cut.Member("Mother", {-0.6f, 0, 1.3f}, 160).Holds("Toast");
//   mum.Trigger(1.2f, "Happy");
//   cut.Cat({0.3f, 0, 0.8f}).Trigger(0.4f, "Happy");
//   cut.Caption("Mum shares a corner of her toast.");
//   return cut.Finish();
//
// Every cutscene is one object with a timeline player. Family members come in through the timeline
// spawner with a family-relative path ("Mother"), so the chosen family's member appears; the pet
// comes from the characters library wearing the saved skin. Actors are bound to their tracks by
// name when they spawn (at the cutscene's first frame); cues are timeline events, walks are
// animation tracks on the actor's anchor, and props and effects appear on activation tracks.
// Positions are in the room: floor at y = 0, the camera at z < 0 looking along +Z, the back wall at
// z = 2.5. A yaw of 180 faces the camera.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/props/props.h"
#include "engine/effects/particle_presets.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/color.h"
#include "engine/timeline/timeline_asset.h"
#include "game/levels/spawn_class.h"

namespace ph {
class GameObject;
class PlayableDirector;
class Text;
class TimelineActorSpawner;
class Transform;
}  // namespace ph

namespace ph::content {

// What a cutscene is for; reactions read at a glance by their mood (calm, shaky, magical).
enum class Mood { Setup, Polite, Angry, Special };

// One key of a path: where an anchor stands at `time`, turned `yaw` degrees about Y.
struct PathKey {
    float time;
    glm::vec3 position;
    float yaw = 180.0f;
    glm::vec3 tilt{0.0f};  // extra X and Z turns (a tumble, a lean), degrees
    float scale = 1.0f;
};

// Small 3D symbols over a character's head that say how it feels, always facing the camera.
enum class Emote { Heart, Anger, Exclaim, Note, Star, Drop, Zzz };

class Cutscene;

class CutsceneActor {
public:
    // The object the actor spawns under; paths move it.
    GameObject* anchor() const { return anchor_; }
    TimelineActorSpawner* spawner() const { return spawner_; }
    const std::string& label() const { return label_; }

    // Holds Props/<prop> on a bone (at the prop's usual held pose unless one is given). The first
    // item of a family member is the spawner's own held item; later ones are hung by the kit.
    CutsceneActor& Holds(std::string_view prop, ItemParent bone = ItemParent::RightHand);
    CutsceneActor& Holds(std::string_view prop, ItemParent bone, const HeldPose& pose);
    // Holds a level's own item template.
    CutsceneActor& Holds(const Prefab& item, ItemParent bone, const HeldPose& pose);
    // The most recent item shows only from `from` to `to` seconds.
    CutsceneActor& ItemShown(float from, float to);
    // A bool of the actor's state machine, from the moment it spawns.
    CutsceneActor& Set(std::string_view parameter, bool value);
    // A bool at `time`.
    CutsceneActor& Set(float time, std::string_view parameter, bool value);
    // A trigger at `time` ("Happy", "Wave", "Angry", ...).
    CutsceneActor& Trigger(float time, std::string_view trigger);
    // A clip of the character library laid over the state machine from `time` for `seconds`
    // (the clip's own length when below 0).
    CutsceneActor& Clip(float time, std::string_view clip, float seconds = -1.0f);
    // Moves the anchor along `keys`.
    CutsceneActor& Path(std::vector<PathKey> keys);
    // The same with the walk cycle while it moves (family members).
    CutsceneActor& Walk(std::vector<PathKey> keys);
    // Anything at `time`, with the spawned actor's root (null when it failed to spawn).
    CutsceneActor& At(float time, std::function<void(GameObject& actor)> action);
    // Lies down at `time` (curls up to sleep, faints) and stays down: the cutscene's freeze sets the
    // actor's "isDead" from then on.
    CutsceneActor& LiesDown(float time);
    // Raises the arms' IK rig so both hands reach forward (carrying, holding out) from the start,
    // and lets them drop back to the animation after `dropAfter` seconds (below 0: never).
    CutsceneActor& ReachesForward(float dropAfter = -1.0f);

private:
    friend class Cutscene;
    CutsceneActor(Cutscene& cut, std::string label, GameObject* anchor, TimelineActorSpawner* spawner,
                  bool human);
    void AddCue(float time, std::function<void(TimelineActorSpawner&)> cue);
    void OnSpawn(std::function<void(TimelineActorSpawner&)> hook);

    Cutscene* cut_;
    std::string label_;
    GameObject* anchor_;
    TimelineActorSpawner* spawner_;
    bool human_;
    int items_ = 0;
    AnimationTrack* clips_ = nullptr;
};

class Cutscene {
public:
    static constexpr float kForever = 1.0e6f;

    Cutscene(std::string name, Mood mood, float length);
    ~Cutscene();
    Cutscene(const Cutscene&) = delete;
    Cutscene& operator=(const Cutscene&) = delete;

    GameObject* root() const { return root_; }
    Mood mood() const { return mood_; }
    float length() const { return length_; }
    PlayableDirector* director() const { return director_; }
    const std::shared_ptr<TimelineAsset>& timeline() const { return timeline_; }

    // A family member ("Father", "Mother", "Kid", "Grandma") of whichever family the player chose.
    CutsceneActor& Member(std::string_view member, glm::vec3 at, float yaw = 180.0f);
    // The pet, wearing its skin.
    CutsceneActor& Cat(glm::vec3 at, float yaw = 180.0f, float scale = 1.0f);

    // Props/<prop> standing in the room.
    GameObject* Prop(std::string_view prop, glm::vec3 at, glm::vec3 euler = glm::vec3(0.0f),
                     float scale = 1.0f);
    // Takes a built set piece into the cutscene at `at`, turned `yaw`.
    GameObject* Place(GameObject* piece, glm::vec3 at, float yaw = 0.0f);

    // The object is shown only from `from` to `to` (it is hidden until the timeline first shows it).
    void Show(GameObject* object, float from, float to = kForever);
    // Shown from the start, hidden from `time` on.
    void HideAt(GameObject* object, float time);
    // Moves (and turns, tilts, scales) the object along `keys`.
    void Path(GameObject* object, const std::vector<PathKey>& keys);
    // Anything at `time`.
    void At(float time, std::function<void()> action);

    // Effects, each shown on its own activation track (and returned, to be moved along a path).
    GameObject* Sparkles(glm::vec3 at, float from, float to = kForever, float radius = 0.35f);
    // One burst (smoke, confetti) at `time`; `scale` shrinks or grows the whole puff.
    GameObject* Burst(ParticlePreset preset, glm::vec3 at, float time, float scale = 1.0f);
    // A trail of drops falling from `at` (a spill, a splash) from `from` to `to`.
    GameObject* Drops(glm::vec3 at, Color color, float from, float to, float size = 1.0f);
    // A symbol popping up at `at` and rising a little.
    GameObject* EmoteAt(Emote emote, glm::vec3 at, float from, float to = kForever);

    // Frames the scene: the main camera glides to `eye` looking at `target` over `seconds`.
    void Shot(glm::vec3 eye, glm::vec3 target, float seconds = 0.6f, float fieldOfView = 52.0f);
    // Shakes the camera from `from` to `to`.
    void Shake(float from, float to, float strength = 1.0f);
    // Dims or brightens the room's lights to `level` (1 as built) over a second from `time`.
    void Lights(float time, float level);

    // The caption: one short sentence in the speech bubble, upper third.
    void Caption(std::string text);

    // Ends the script; the cutscene object is returned (its parts are already built).
    GameObject* Finish();

private:
    friend class CutsceneActor;
    CutsceneActor& AddActor(std::string label, std::string path, bool familyRelative, glm::vec3 at, float yaw,
                            float scale, bool human);
    ActivationTrack& ActivationFor(GameObject* object);
    GameObject* Hidden(GameObject* object);
    // A hook that the timeline fires at `time`: a hidden object with a TimelineEvent, shown then.
    void Event(float time, std::function<void()> action);

    std::string name_;
    Mood mood_;
    float length_;
    GameObject* root_;
    PlayableDirector* director_;
    std::shared_ptr<TimelineAsset> timeline_;
    std::vector<std::unique_ptr<CutsceneActor>> actors_;
    int effects_ = 0;
    int cueCount_ = 0;
    bool hasCaption_ = false;
};

// The cutscene object's caption, or empty: what tests and tools read.
std::string CaptionOf(const GameObject* cutscene);
// The mood colour of LOOK.md (green, red-orange, gold; cream for a setup).
Color MoodColor(Mood mood);

// Frames the main camera and shakes it: a cutscene root carries one.
class CameraShot : public Component {
public:
    struct ShakeSpan {
        float from, to, strength;
    };
    bool frame = false;  // glide to eye/target; otherwise the camera stays where it is (and may shake)
    glm::vec3 eye{0.0f, 1.55f, -3.6f};
    glm::vec3 target{0.0f, 0.85f, 1.2f};
    float fieldOfView = 52.0f;
    float blendSeconds = 0.6f;
    std::vector<ShakeSpan> shakes;

    void OnEnable() override;
    void LateUpdate() override;

private:
    glm::vec3 fromEye_{0.0f}, fromTarget_{0.0f};
    float fromFov_ = 52.0f;
    float time_ = 0.0f;
    bool hasCamera_ = false;
};

// Pops a symbol in and lets it drift upwards with a little sway.
class EmoteFloat : public Component {
public:
    float rise = 0.12f;  // metres per second
    float sway = 6.0f;   // degrees
    void OnEnable() override;
    void Update() override;

private:
    glm::vec3 base_{0.0f};
    float time_ = 0.0f;
};

// The caption bubble: pops in when the cutscene's timeline shows it, and its animator's typing state
// (a MessageBehaviour sending "TypeCharacters" word by word) types the line into its label.
class CaptionTyping : public Component {
public:
    static constexpr CallName kTypeCharacters{"TypeCharacters"};
    static constexpr float kCharactersPerSecond = 32.0f;

    std::string fullText;
    Handle<Text> label;

    const MethodTable& Methods() const override;
    void OnEnable() override;
    // Shows the first `count` characters (code points) of the line.
    void TypeCharacters(int count);
};

// The room's own idle pet steps aside while a level's cutscenes bring the pet on stage.
class StagePet : public Component {
public:
    void OnEnable() override;
};

}  // namespace ph::content
