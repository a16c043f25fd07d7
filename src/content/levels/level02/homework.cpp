// Level 2, homework: the kid does sums on the chalkboard while the cat watches from a stool.
#include "content/levels/level02/homework.h"

#include "content/characters/shapes.h"
#include "content/levels/cutscene_kit.h"
#include "content/levels/set_pieces.h"
#include "engine/object/game_object.h"

namespace ph::content {
namespace {

constexpr glm::vec3 kBoard{0.3f, 0.0f, 1.75f};
// Scene positions for the kid are offsets from this point, so the chalk's fall and the cat's
// landing move along with it.
constexpr glm::vec3 kKid{-0.2f, 0.0f, 1.35f};
constexpr float kKidYaw = 35.0f;  // turned to the board, the face still to be seen
constexpr glm::vec3 kStool{-0.62f, 0.0f, 1.0f};
// The height has to match the seat of BuildStool's default stool, and x and z repeat kStool; move
// the two together.
constexpr glm::vec3 kCat{-0.62f, 0.4f, 1.0f};
constexpr float kCatYaw = 125.0f;
constexpr float kCatSize = 0.8f;
// The slate's face, where chalk marks go (the board faces the camera).
constexpr float kSlateZ = kBoard.z - 0.045f;

// The set common to the four scenes. The board comes without added strokes; the scenes that need
// some place their own ChalkLine.
void Classroom(Cutscene& cut) {
    cut.Shot({-0.1f, 1.4f, -1.9f}, {-0.12f, 0.95f, 1.4f});
    cut.Prop("Chalkboard", kBoard);
    cut.Place(BuildStool(), kStool);
}

// A line of glowing marks on the slate, `width` long, at height `y` from the floor.
GameObject* ChalkLine(const char* name, float x, float y, float width, Color color, float glow) {
    // The callers here leave x and y at 0 and give the real spot to Place. That centres the stroke
    // on its object's origin, so turning the object spins the stroke about its own middle, as the
    // scribble needs.
    GameObject* line = GameObject::Create(name);
    Glow(Shape(PrimitiveType::Cube, "Stroke", &line->transform, {{x, y, 0}, {width, 0.025f, 0.004f}}, color),
         glow);
    return line;
}

CutsceneActor& Kid(Cutscene& cut) {
    return cut.Member("Kid", kKid, kKidYaw).Holds("Chalk");
}
CutsceneActor& Cat(Cutscene& cut) {
    return cut.Cat(kCat, kCatYaw, kCatSize);
}

GameObject* Starting() {
    Cutscene cut("StartingCutScene", Mood::Setup, Cutscene::kForever);
    Classroom(cut);
    CutsceneActor& kid = Kid(cut);
    // One trigger plays the gesture once, so a run of them is queued up front to keep the kid
    // writing: at 0.3, 3.9, 7.5 s and so on, the twentieth at 0.3 + 3.6 * 19 = 68.7 s.
    for (int i = 0; i < 20; ++i) kid.Trigger(0.3f + 3.6f * static_cast<float>(i), "WritingOnBoard");
    Cat(cut);
    cut.EmoteAt(Emote::Exclaim, kCat + glm::vec3(0.3f, 0.55f, -0.1f), 1.2f, 2.6f);
    cut.Caption("Homework time: the sums go up on the board.");
    return cut.Finish();
}

GameObject* Polite() {
    Cutscene cut("PoliteCutScene", Mood::Polite, 5.0f);
    Classroom(cut);
    CutsceneActor& kid = Kid(cut);
    // Both path keys hold the same spot, so the kid only turns, from the board towards the camera.
    // The turn starts at 2.6 s, well after the answer shows at 1.6 s, and the cheer waits until it
    // is done.
    kid.Trigger(0.2f, "WritingOnBoard")
        .Path({{2.6f, kKid, kKidYaw}, {3.0f, kKid, 150.0f}})
        .Trigger(3.0f, "Happy");
    // The last line of the sum goes up, and a tick says it is right.
    GameObject* answer = cut.Place(ChalkLine("Answer", 0.0f, 0.0f, 0.22f, Color::Hex("#F4F4EC"), 0.3f),
                                   {kBoard.x - 0.25f, 0.95f, kSlateZ});
    // Falls within the writing gesture begun at 0.2 s, so the stroke seems to come from the chalk.
    cut.Show(answer, 1.6f);
    cut.EmoteAt(Emote::Star, {kBoard.x + 0.15f, 0.98f, kSlateZ - 0.05f}, 2.8f);
    Cat(cut).Trigger(3.2f, "Happy");
    cut.EmoteAt(Emote::Heart, kCat + glm::vec3(0.3f, 0.55f, -0.1f), 0.5f, 3.0f);
    cut.EmoteAt(Emote::Heart, kKid + glm::vec3(0.1f, 1.3f, -0.2f), 3.2f);
    cut.Caption(WithPetName("{name} watches quietly, and the sum comes out right."));
    return cut.Finish();
}

GameObject* Angry() {
    Cutscene cut("AngryCutScene", Mood::Angry, 5.0f);
    Classroom(cut);
    CutsceneActor& kid = Kid(cut);
    // The chalk leaves the kid's hand at 0.75 s, exactly when the two loose halves appear; keep
    // those times equal or there will be a gap or a third piece.
    kid.ItemShown(0.0f, 0.75f).Trigger(0.1f, "WritingOnBoard").Trigger(1.2f, "Sad");
    // The cat snatches the chalk; it drops and snaps in two.
    const glm::vec3 hand = kKid + glm::vec3(0.25f, 1.05f, 0.1f);
    // Both halves start at the same point in the hand and part as they fall. With side -1 and +1
    // the offsets are 0.2 - 0.15 = 0.05 and 0.2 + 0.15 = 0.35, so they land at x -0.15 and 0.15,
    // turned opposite ways.
    for (int half = 0; half < 2; ++half) {
        GameObject* piece = cut.Prop("Chalk", {}, {}, 0.9f);
        cut.Show(piece, 0.75f);
        const float side = half == 0 ? -1.0f : 1.0f;
        cut.Path(piece,
                 {{0.75f, hand, 0, {90, 0, 0}},
                  {1.2f, kKid + glm::vec3(0.2f + 0.15f * side, 0.03f, -0.3f), 90.0f * side, {90, 0, 90}}});
    }
    // The leap passes 60% of the way to the hand at 0.55 s, raised by 0.35 to a height of 1.14, so
    // the cat is near the chalk shortly before it drops. It comes down on the floor in front of
    // the kid at 0.8 s.
    Cat(cut)
        .Path({{0.2f, kCat, kCatYaw, {}, kCatSize},
               {0.55f, glm::mix(kCat, hand, 0.6f) + glm::vec3(0.0f, 0.35f, 0.0f), 90, {}, kCatSize},
               {0.8f, kKid + glm::vec3(0.45f, 0.0f, -0.45f), 200, {}, kCatSize}})
        .Trigger(0.85f, "Angry");
    cut.EmoteAt(Emote::Anger, kKid + glm::vec3(0.65f, 0.6f, -0.55f), 0.9f, 3.5f);
    cut.EmoteAt(Emote::Drop, kKid + glm::vec3(-0.2f, 1.2f, -0.2f), 1.4f, 4.5f);
    // An angry scribble across the sums.
    GameObject* scribble = cut.Place(ChalkLine("Scribble", 0.0f, 0.0f, 0.5f, Color::Hex("#F4F4EC"), 0.3f),
                                     {kBoard.x, 1.2f, kSlateZ});
    // The slant is about z, which the position given to Place does not cover, so it is set on the
    // placed object.
    scribble->transform.SetLocalEulerAngles({0, 0, -25});
    cut.Show(scribble, 0.6f);
    cut.Shake(0.5f, 1.6f, 1.0f);
    cut.Caption(WithPetName("{name} swipes the chalk and it snaps in two!"));
    return cut.Finish();
}

GameObject* Special() {
    Cutscene cut("RewardedCutScene", Mood::Special, 5.0f);
    Classroom(cut);
    Kid(cut).Path({{0.2f, kKid, kKidYaw}, {0.6f, kKid, 160.0f}}).Trigger(2.6f, "Laugh");
    // The cat floats up to the board and writes the answer in glowing gold.
    const glm::vec3 atBoard{kBoard.x + 0.15f, 0.55f, kBoard.z - 0.45f};
    // The cat rises in an arc and turns from 125 through 60 to 20 degrees, which brings its face
    // round to the board. It arrives at 1.3 s, starts writing at 1.4 s, and the first gold line
    // follows at 1.6 s.
    Cat(cut)
        .Path({{0.2f, kCat, kCatYaw, {}, kCatSize},
               {0.8f, glm::mix(kCat, atBoard, 0.5f) + glm::vec3(0.0f, 0.4f, 0.0f), 60, {}, kCatSize},
               {1.3f, atBoard, 20, {}, kCatSize}})
        .Trigger(0.3f, "Special")
        .Trigger(1.4f, "WritingOnBoard");
    cut.Sparkles(atBoard + glm::vec3(0.0f, 0.3f, 0.0f), 0.3f, Cutscene::kForever, 0.4f);
    const Color gold = Color::Hex("#FFD45C");
    // Three lines going down the slate, each longer than the last: widths 0.2, 0.28 and 0.36 at
    // heights 1.3, 1.15 and 1.0. They appear at 1.6, 2.05 and 2.5 s, and the confetti at 3.0 s
    // comes after the last.
    for (int i = 0; i < 3; ++i) {
        GameObject* line =
            cut.Place(ChalkLine("Gold", 0.0f, 0.0f, 0.2f + 0.08f * static_cast<float>(i), gold, 0.8f),
                      {kBoard.x + 0.1f, 1.3f - 0.15f * static_cast<float>(i), kSlateZ});
        cut.Show(line, 1.6f + 0.45f * static_cast<float>(i));
    }
    cut.Burst(ParticlePreset::Confetti, {kBoard.x, 1.1f, kSlateZ - 0.2f}, 3.0f);
    cut.EmoteAt(Emote::Star, atBoard + glm::vec3(0.3f, 0.75f, -0.1f), 1.0f, 3.5f);
    cut.Caption(WithPetName("{name} writes the answer in sparkling gold!"));
    return cut.Finish();
}

}  // namespace

// The scenes are handed over as functions, to be built when called. The labels follow the order
// polite, angry, rewarded.
ChoiceLevelScript HomeworkLevel() {
    ChoiceLevelScript script;
    script.name = "Homework at the board";
    ChoiceLevelTemplate& level = script.level;
    level.startingCutScene = Starting;
    level.politeCutScene = Polite;
    level.angryCutScene = Angry;
    level.rewardedCutScene = Special;
    level.labels = {"Watch quietly", "Swipe the chalk", "Magic maths"};
    script.look.colorData = Color::Hex("#E8EEDC");
    return script;
}

}  // namespace ph::content
