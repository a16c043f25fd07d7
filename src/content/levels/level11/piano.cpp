// Level 11, piano practice: Grandma plays her pieces, plink plonk, and the cat has the best seat in
// the house: on top of the piano.
#include "content/levels/level11/piano.h"

#include <vector>

#include "content/characters/shapes.h"
#include "content/levels/cutscene_kit.h"
#include "content/levels/set_pieces.h"
#include "engine/object/game_object.h"

namespace ph::content {
namespace {

using T = PrimitiveType;

// The piano stands side-on, its keyboard facing +X, so Grandma plays in profile.
constexpr glm::vec3 kPiano{-0.4f, 0.0f, 1.8f};
// Sets the height of the case, the lid that rests on it and the cat's seat, so they rise and fall
// together.
constexpr float kPianoTop = 1.12f;
// The keyboard, the paw's landing point and the height of the floating notes all derive from this.
constexpr float kKeys = 0.76f;
constexpr glm::vec3 kBench{0.38f, 0.0f, 1.8f};
constexpr glm::vec3 kGran{0.4f, 0.0f, 1.8f};
// A yaw of 270 faces -X, towards the keyboard. The piano gets the same turn, which takes its front
// from -Z to +X.
constexpr float kGranYaw = 270.0f;
constexpr glm::vec3 kCat{-0.42f, kPianoTop, 1.75f};
constexpr float kCatYaw = 150.0f;
constexpr float kCatSize = 0.8f;
// Where a paw lands on the keyboard.
constexpr glm::vec3 kOnKeys{-0.02f, kKeys, 1.72f};

// An upright piano built facing -Z; it is turned to face +X when placed.
GameObject* Piano() {
    GameObject* piano = GameObject::Create("Piano");
    Transform* t = &piano->transform;
    const Color wood = Color::Hex("#6B3E26");
    CastsShadow(Shiny(
        Shape(T::Cube, "Case", t, {{0, kPianoTop * 0.5f, 0.05f}, {1.3f, kPianoTop, 0.42f}}, wood), 0.5f));
    Shiny(Shape(T::Cube, "Lid", t, {{0, kPianoTop + 0.02f, 0.05f}, {1.36f, 0.04f, 0.48f}},
                Color::Hex("#5A321E")),
          0.6f);
    // The shelf's top comes out at exactly kKeys, and the slab of white keys is centred on that
    // height, so half of its 0.025 thickness shows above the wood. At the back the shelf runs 0.04
    // into the case, leaving no gap.
    Shiny(Shape(T::Cube, "Shelf", t, {{0, kKeys - 0.04f, -0.25f}, {1.2f, 0.08f, 0.26f}}, wood), 0.5f);
    Shiny(Shape(T::Cube, "Keys", t, {{0, kKeys, -0.27f}, {1.1f, 0.025f, 0.2f}}, Color::Hex("#FFFDF7")), 0.6f);
    for (int i = 0; i < 15; ++i) {
        // Leaving out slots 2, 6, 9 and 13 groups the black keys in twos and threes, as on a real
        // keyboard. Eleven of the fifteen slots are filled.
        if (i % 7 == 2 || i % 7 == 6) continue;
        Shiny(Shape(T::Cube, "Black", t,
                    {{-0.5f + 0.07f * static_cast<float>(i), kKeys + 0.02f, -0.22f}, {0.035f, 0.025f, 0.11f}},
                    Color::Hex("#1C1C22")),
              0.7f);
    }
    Matte(Shape(T::Cube, "Music", t, {{0, kKeys + 0.2f, -0.15f}, {0.36f, 0.26f, 0.02f}, {-12, 0, 0}},
                Color::Hex("#FFF8EC")));
    for (int x : {-1, 1}) {
        Shiny(Shape(T::Cylinder, "Leg", t, {{x * 0.55f, 0.18f, -0.3f}, {0.07f, 0.18f, 0.07f}}, wood), 0.5f);
    }
    return piano;
}

void Parlour(Cutscene& cut) {
    cut.Shot({-0.05f, 1.45f, -1.9f}, {-0.05f, 1.02f, 1.7f});
    cut.Place(Piano(), kPiano, 270.0f);
    // The seat height of 0.46 appears again in Special, where the cat sits on this bench. Change
    // both together.
    cut.Place(BuildStool(0.46f, Color::Hex("#8A5A3C")), kBench);
}

// A tune rising from the piano: notes one after another.
void Tune(Cutscene& cut, float from, int count, Emote kind = Emote::Note) {
    // The places repeat every 4 notes across and every 3 upwards, so a spot comes round again only
    // after 12 notes. Note 5, for example, is at x = -0.08 and y = 0.76 + 0.45 + 0.2 = 1.41. Notes
    // start 0.6 s apart and last 2 s, so up to four show at once.
    for (int i = 0; i < count; ++i) {
        const float x = -0.2f + 0.12f * static_cast<float>(i % 4);
        cut.EmoteAt(kind, {x, kKeys + 0.45f + 0.1f * static_cast<float>(i % 3), 1.55f},
                    from + 0.6f * static_cast<float>(i), from + 0.6f * static_cast<float>(i) + 2.0f);
    }
}

// Seats her at the keys for three of the cutscenes. Special places its own standing Grandma
// instead.
CutsceneActor& Gran(Cutscene& cut) {
    return cut.Member("Grandma", kGran, kGranYaw).Set("isSitting", true).ReachesForward();
}
CutsceneActor& Cat(Cutscene& cut) {
    return cut.Cat(kCat, kCatYaw, kCatSize);
}

GameObject* Starting() {
    Cutscene cut("StartingCutScene", Mood::Setup, Cutscene::kForever);
    Parlour(cut);
    Gran(cut);
    Cat(cut);
    // All 40 notes are scheduled up front: the last one starts at 23.7 s and fades by 25.7 s.
    Tune(cut, 0.3f, 40);
    cut.Caption("Piano practice with Grandma: plink, plonk!");
    return cut.Finish();
}

GameObject* Polite() {
    Cutscene cut("PoliteCutScene", Mood::Polite, 5.0f);
    Parlour(cut);
    Gran(cut);
    // The cat sways along on the lid, eyes half shut.
    Cat(cut)
        .Path({{0.2f, kCat, kCatYaw, {}, kCatSize},
               {1.2f, kCat, kCatYaw, {0, 0, 8}, kCatSize},
               {2.2f, kCat, kCatYaw, {0, 0, -8}, kCatSize},
               {3.2f, kCat, kCatYaw, {0, 0, 8}, kCatSize},
               {4.2f, kCat, kCatYaw, {0, 0, 0}, kCatSize}})
        .Trigger(3.4f, "Happy");
    Tune(cut, 0.2f, 7);
    cut.EmoteAt(Emote::Heart, kCat + glm::vec3(0.3f, 0.55f, -0.2f), 1.0f);
    cut.EmoteAt(Emote::Heart, kGran + glm::vec3(0.0f, 1.25f, -0.3f), 2.6f);
    cut.Caption(WithPetName("{name} listens, swaying to the tune."));
    return cut.Finish();
}

GameObject* Angry() {
    Cutscene cut("AngryCutScene", Mood::Angry, 5.0f);
    Parlour(cut);
    // Down onto the keys, and a stomping dance: BLAM, BLONK.
    std::vector<PathKey> stomp = {
        {0.2f, kCat, kCatYaw, {}, kCatSize},
        {0.45f, glm::mix(kCat, kOnKeys, 0.5f) + glm::vec3(0.1f, 0.2f, -0.1f), 160, {}, kCatSize},
        {0.65f, kOnKeys, 180, {}, kCatSize}};
    // Six hops, 0.3 s apart, follow the landing at 0.65 s, so the keys stay in time order. The
    // first rises at 0.85 s and the last lands at 2.5 s.
    for (int i = 0; i < 6; ++i) {
        const float t = 0.85f + 0.3f * static_cast<float>(i);
        // The offset runs -0.12, 0, 0.12 and then repeats. The keyboard lies along Z once the
        // piano is turned, so the cat crosses it twice.
        const glm::vec3 at = kOnKeys + glm::vec3(0.0f, 0.0f, 0.12f * static_cast<float>((i % 3) - 1));
        // Two keys make a hop: up 0.12 with a tilt that changes sides, then down and level 0.15 s
        // later. The other 0.15 s takes the cat to its next raised point.
        stomp.push_back({t, at + glm::vec3(0, 0.12f, 0), 180, {0, 0, i % 2 ? 8.0f : -8.0f}, kCatSize});
        stomp.push_back({t + 0.15f, at, 180, {}, kCatSize});
    }
    Cat(cut).Path(stomp).Trigger(0.7f, "Angry");
    // The fourth emote returns to the first one's place along the keys while that one is still
    // showing, from 2.25 to 2.6 s. The 0.08 step in height keeps them 0.24 apart.
    for (int i = 0; i < 4; ++i) {
        cut.EmoteAt(i % 2 ? Emote::Exclaim : Emote::Anger,
                    kOnKeys + glm::vec3(0.1f, 0.55f + 0.08f * static_cast<float>(i),
                                        -0.25f + 0.18f * static_cast<float>(i % 3)),
                    0.9f + 0.45f * static_cast<float>(i), 2.6f + 0.45f * static_cast<float>(i));
    }
    // Gran has already seated her, so this timed change makes her stand up at 1.0 s, shortly after
    // the stomping begins.
    Gran(cut).Set(1.0f, "isSitting", false).Trigger(1.2f, "Sad");
    cut.EmoteAt(Emote::Drop, kGran + glm::vec3(0.2f, 1.4f, -0.2f), 1.5f);
    cut.Shake(0.8f, 2.8f, 1.2f);
    cut.Caption(WithPetName("{name} stomps across the keys: BLAM, BLONK!"));
    return cut.Finish();
}

GameObject* Special() {
    Cutscene cut("RewardedCutScene", Mood::Special, 5.0f);
    Parlour(cut);
    // Grandma makes room, and the cat plays a melody of golden notes.
    CutsceneActor& gran = cut.Member("Grandma", kGran + glm::vec3(0.3f, 0.0f, -0.25f), 250.0f);
    gran.Trigger(1.8f, "Laugh").Trigger(3.6f, "Happy");
    // The bench seat, a touch nearer the piano. The cat arrives here at 1.0 s, and the music below
    // waits for that.
    const glm::vec3 bench = kBench + glm::vec3(-0.05f, 0.46f, 0.0f);
    Cat(cut)
        .Path({{0.2f, kCat, kCatYaw, {}, kCatSize},
               {0.6f, glm::mix(kCat, bench, 0.5f) + glm::vec3(0.1f, 0.25f, -0.1f), 200, {}, kCatSize},
               {1.0f, bench, 270, {}, kCatSize}})
        .Trigger(0.25f, "Special")
        .Trigger(1.1f, "WritingOnBoard")
        .Trigger(3.3f, "WritingOnBoard");
    // The two tunes start 0.3 s apart with 0.6 s between their notes, so stars and notes take
    // turns: 1.2, 1.5, 1.8 and so on. A star and the note after it share a spot.
    Tune(cut, 1.2f, 6, Emote::Star);
    Tune(cut, 1.5f, 6, Emote::Note);
    cut.Sparkles(kOnKeys + glm::vec3(0.1f, 0.3f, 0.0f), 1.0f, Cutscene::kForever, 0.5f);
    cut.Burst(ParticlePreset::Confetti, kOnKeys + glm::vec3(0.1f, 0.6f, -0.1f), 2.8f);
    cut.Caption(WithPetName("{name} plays a magical melody!"));
    return cut.Finish();
}

}  // namespace

ChoiceLevelScript PianoLevel() {
    ChoiceLevelScript script;
    script.name = "Piano practice";
    ChoiceLevelTemplate& level = script.level;
    level.startingCutScene = Starting;
    level.politeCutScene = Polite;
    level.angryCutScene = Angry;
    level.rewardedCutScene = Special;
    // Same order as the choices above: polite, angry, rewarded.
    level.labels = {"Listen along", "Stomp on the keys", "Magic melody"};
    script.look.colorData = Color::Hex("#EADFF2");
    return script;
}

}  // namespace ph::content
