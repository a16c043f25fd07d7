/*
 * Turns the description of a choice level into registered resources, and builds the level from
 * them on demand. RegisterChoiceLevel registers the three reaction cutscenes, gathers their
 * prefabs into a shared LevelData, and registers a builder under the level's path. That builder
 * creates the Level object with its starting cutscene and a hidden canvas whose three buttons call
 * back into the Level. A table of thirteen simple situations is fed through the same route, so
 * those levels load like any other choice level.
 */
#include "content/levels/choice_level_builder.h"

#include <utility>

#include "content/levels/cutscene_kit.h"
#include "content/ui_kit/ui_kit.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/scaling_effect.h"
#include "game/levels/level.h"
#include "game/levels/level_data.h"
#include "game/state/user_prefs.h"

namespace ph::content {
namespace {

using namespace ui;

// Above the cutscene captions (6), below the gameplay menus (10).
constexpr int kChoiceCanvasOrder = 7;
// The order must match the builds and slots arrays in RegisterChoiceLevel, which are walked with
// the same index; swapping two names would file a reaction under the wrong path.
constexpr const char* kReactions[] = {"PoliteCutScene", "AngryCutScene", "RewardedCutScene"};

// A big pill button that only runs `action`: the Level plays the click itself, so the button must
// not click a second time.
Button* ChoiceButton(const std::string& name, Transform* parent, const std::string& label, Color color,
                     std::string_view icon, float y, std::function<void()> action) {
    // The three buttons sit at y 572, 374 and 176: steps of 198 with a height of 172 leave gaps of
    // 26.
    GameObject* object = Place(Node(name, parent), {0.5f, 0.0f}, {0.0f, y}, {920.0f, 172.0f});
    AddImage(object, "Button", color);
    auto* button = object->AddComponent<Button>();
    object->AddComponent<ScallingEffect>();
    // A white disc with the choice's mark, so the three read apart even without their colours.
    GameObject* disc =
        Place(MakeImage("IconDisc", &object->transform, "Circle", Color::White().WithAlpha(0.92f)),
              {0.0f, 0.5f}, {40.0f, 4.0f}, {128.0f, 128.0f});
    disc->GetComponent<Image>()->raycastTarget = false;
    // Tinted with the button's own colour, which shows up against the white disc.
    GameObject* mark =
        Place(MakeImage("Icon", &disc->transform, icon, color), {0.5f, 0.5f}, {0.0f, 0.0f}, {88.0f, 88.0f});
    mark->GetComponent<Image>()->raycastTarget = false;
    Text* text = MakeLabel("Label", &object->transform, label, 62.0f, true, Color::White());
    text->outlineColor = Color::Hex("#3A2418").WithAlpha(0.6f);
    text->outlineWidth = 3.0f;
    text->bestFit = true;
    // Best fit may shrink a long label from 62, but no further than 40, to keep it readable.
    text->minFontSize = 40.0f;
    // The disc ends at 40 + 128 = 168, so a left inset of 190 keeps the words off it.
    Rect(text->gameObject())->Stretch(190.0f, 16.0f, 40.0f, 20.0f);
    button->onClick.AddListener(std::move(action));
    return button;
}

}  // namespace

// The root of a level's resource names: index 3 gives Levels/Level3, and its reactions and data
// are filed beneath that.
std::string LevelPath(int index) {
    return "Levels/Level" + std::to_string(index);
}

// For index 3 and AngryCutScene this gives Levels/Level3/AngryCutScene.
std::string LevelReactionPath(int index, std::string_view reaction) {
    return LevelPath(index) + "/" + std::string(reaction);
}

// Replaces each {name} with the pet's current name. The result is a plain copy, so text already
// written does not follow a later rename.
std::string WithPetName(std::string_view text) {
    std::string out(text);
    const std::string& name = UserPrefs::playerName;
    // The search resumes after the inserted name, so a pet actually called {name} is not expanded
    // again and the loop still ends.
    for (std::size_t at = out.find("{name}"); at != std::string::npos; at = out.find("{name}", at)) {
        // A pet without a name is still somebody in a sentence.
        const std::string who = !name.empty() ? name : (at == 0 ? "Your cat" : "your cat");
        // Six is the length of {name}. With no name set, "{name} purrs" becomes "Your cat purrs",
        // while a placeholder further into the text gets the lower-case form.
        out.replace(at, 6, who);
        at += who.size();
    }
    return out;
}

// Builds the question and the three choices for one level. The pet's name goes into the question
// at this point, so it is the name at the time the level is built.
GameObject* BuildChoiceCanvas(Transform* parent, Level* level, const ChoiceLabels& labels,
                              const std::string& question) {
    GameObject* canvas = MakeCanvas("ChoiceCanvas", kChoiceCanvasOrder, parent);
    // Starts hidden; BuildChoiceLevel hands it to the Level as canvasObject.
    canvas->SetActive(false);
    Transform* c = &canvas->transform;

    // The question, at the top of the upper third: the situation's own caption stays readable below.
    GameObject* bubble = Place(MakeImage("Question", c, "SpeechBubble", kCream), {0.5f, 1.0f}, {0.0f, -96.0f},
                               {940.0f, 190.0f});
    Text* ask = MakeLabel("QuestionText", &bubble->transform, WithPetName(question), 56.0f, true);
    ask->bestFit = true;
    ask->minFontSize = 40.0f;
    Rect(ask->gameObject())->Stretch(40.0f, 24.0f, 40.0f, 28.0f);

    // A soft shelf behind the buttons so they stand out from the room.
    GameObject* shelf = StretchAlongEdge(
        MakeImage("Shelf", c, "VerticalFade", Color::Hex("#2A1A12").WithAlpha(0.45f)), 0.0f, 900.0f);
    // Half a turn flips the fade, so its dense and clear ends change places.
    shelf->transform.SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    // The shelf is 900 high and lies across the whole button area, so it must not catch pointer
    // hits itself.
    shelf->GetComponent<Image>()->raycastTarget = false;

    // Each click goes through this handle, so a press after the Level is destroyed finds null and
    // is ignored.
    Handle<Level> self(level);
    ChoiceButton("PoliteButton", c, labels.polite, kPolite, "Halo", 572.0f, [self] {
        if (Level* l = self.get()) l->OnPoliteBtnClick();
    });
    ChoiceButton("AngryButton", c, labels.angry, kAngry, "Horns", 374.0f, [self] {
        if (Level* l = self.get()) l->OnAngryBtnClick();
    });
    // The only button whose pointer is kept, because the ad badge is attached to it.
    Button* special = ChoiceButton("RewardedButton", c, labels.rewarded, kGold, "Sparkle", 176.0f, [self] {
        if (Level* l = self.get()) l->OnRewardedBtnClick();
    });
    // The ad badge: a rewarded video plays before this reaction.
    GameObject* badge =
        Place(MakeImage("AdBadge", &special->gameObject()->transform, "PlayBadge", Color::White()),
              {1.0f, 1.0f}, {22.0f, 30.0f}, {110.0f, 110.0f});
    badge->GetComponent<Image>()->raycastTarget = false;
    Text* ad = MakeLabel("AdText", &badge->transform, "AD", 32.0f, true, Color::White());
    ad->outlineWidth = 2.0f;
    Place(ad->gameObject(), {0.5f, 0.0f}, {0.0f, -34.0f}, {110.0f, 44.0f});
    return canvas;
}

// Creates a fresh object tree on every call, while the LevelData is shared between all copies of
// the level.
GameObject* BuildChoiceLevel(int index, const ChoiceLevelTemplate& spec,
                             std::shared_ptr<const LevelData> data) {
    GameObject* root = GameObject::Create("Level" + std::to_string(index));
    auto* level = root->AddComponent<Level>();
    level->_levelData = std::move(data);
    level->_timeToEnableCanvas = spec.timeToEnableCanvas;
    level->_durationOfPoliteScene = spec.durationOfPoliteScene;
    level->_durationOfAngryScene = spec.durationOfAngryScene;
    level->_durationOfRewardedScene = spec.durationOfRewardedScene;
    // An unset builder is logged and the level is still built. A builder that returns null is
    // passed over without a message, leaving _startingCutScene as it was.
    if (spec.startingCutScene) {
        if (GameObject* starting = spec.startingCutScene()) {
            // False keeps the cutscene's local placement, so it sits relative to the level's root.
            starting->transform.SetParent(&root->transform, false);
            level->_startingCutScene = starting;
        }
    } else {
        Debug::LogWarning("[levels] level " + std::to_string(index) + " has no starting cutscene");
    }
    level->canvasObject = BuildChoiceCanvas(&root->transform, level, spec.labels, spec.question);
    return root;
}

// Order matters here: the reactions are registered first, then loaded into the data, and the
// level's own builder comes last because it takes over spec.
void RegisterChoiceLevel(int index, ChoiceLevelTemplate spec) {
    auto data = std::make_shared<LevelData>();
    // These point into spec, so they may be used only before spec is moved into the lambda at the
    // end.
    const std::function<GameObject*()>* builds[] = {&spec.politeCutScene, &spec.angryCutScene,
                                                    &spec.rewardedCutScene};
    Prefab* slots[] = {&data->PoliteCutScene, &data->AngryCutScene, &data->RewardedCutScene};
    for (int i = 0; i < 3; ++i) {
        const std::string path = LevelReactionPath(index, kReactions[i]);
        // Registers a copy of the builder and must come before the Load of the same path, whose
        // result is dereferenced at once to fill the slot.
        Resources::Register(path, *builds[i]);
        *slots[i] = *Resources::Load(path);
    }
    // From here on the data is held as const: the registered asset and the levels built later
    // share this one object, so none of them may change it.
    std::shared_ptr<const LevelData> shared = data;
    Resources::RegisterAsset<LevelData>(LevelPath(index) + "/Data", shared);
    // The lambda owns spec and a reference to the data, so both outlive this call and the level
    // can be built again and again.
    Resources::Register(LevelPath(index), [index, spec = std::move(spec), shared] {
        return BuildChoiceLevel(index, spec, shared);
    });
}

namespace {

// One stand-in situation: who is with the cat, what they hold, and what it is about.
struct StandIn {
    // Both member and prop are names passed to the cutscene kit; caption is shown only in the
    // starting cutscene.
    const char* member;
    const char* prop;
    const char* caption;
};

// Row 0 is level 1 and row 12 is level 13. RegisterStandInChoiceLevels counts to a fixed 13, so
// adding or removing a row means changing that bound too.
constexpr StandIn kStandIns[] = {
    {"Mother", "Toast", "Mum is eating toast and the cat looks hungry."},
    {"Father", "Book", "Dad wants to read in peace."},
    {"Kid", "Cup", "The kid carries a full cup of juice."},
    {"Grandma", "Yarn", "Grandma is knitting a scarf."},
    {"Kid", "Chalk", "Homework time at the chalkboard."},
    {"Father", "Phone", "Dad is on an important call."},
    {"Mother", "PlantPot", "Mum brings home a new plant."},
    {"Kid", "ToyMouse", "The kid has a new toy mouse."},
    {"Grandma", "Cake", "Grandma baked a birthday cake."},
    {"Mother", "Sock", "A sock is missing from the wash."},
    {"Father", "Spoon", "Dad is cooking soup."},
    {"Kid", "Toothbrush", "Bedtime: teeth first!"},
    {"Grandma", "Plate", "A quiet dinner together."},
};

// Well back in the room: the choice buttons cover the lower part of the screen.
constexpr glm::vec3 kMemberAt{-0.55f, 0.0f, 1.3f};
// Both cutscene builders place the actors at these same two points, so nobody jumps when the start
// gives way to a reaction.
constexpr glm::vec3 kCatAt{0.45f, 0.0f, 1.4f};

// Runs for Cutscene::kForever, unlike the reactions with their fixed length, since the player may
// take any time to choose.
GameObject* StandInStart(const StandIn& s) {
    Cutscene cut("StartingCutScene", Mood::Setup, Cutscene::kForever);
    cut.Member(s.member, kMemberAt, 150.0f).Holds(s.prop);
    cut.Cat(kCatAt, 205.0f, 1.3f);
    cut.Caption(s.caption);
    return cut.Finish();
}

GameObject* StandInReaction(const StandIn& s, Mood mood) {
    const float length = 5.0f;
    Cutscene cut(mood == Mood::Polite  ? "PoliteCutScene"
                 : mood == Mood::Angry ? "AngryCutScene"
                                       : "RewardedCutScene",
                 mood, length);
    CutsceneActor& member = cut.Member(s.member, kMemberAt, 150.0f).Holds(s.prop);
    CutsceneActor& cat = cut.Cat(kCatAt, 205.0f, 1.3f);
    // Emotes appear 0.95 above the cat's floor position, at (0.45, 0.95, 1.4).
    const glm::vec3 overCat = kCatAt + glm::vec3(0.0f, 0.95f, 0.0f);
    switch (mood) {
        case Mood::Polite:
            cat.Trigger(0.3f, "Happy");
            member.Trigger(1.0f, "Laugh");
            cut.EmoteAt(Emote::Heart, overCat, 0.4f, 4.5f);
            cut.Caption(WithPetName("{name} purrs and waits politely."));
            break;
        case Mood::Angry:
            cat.Trigger(0.2f, "Angry");
            member.Trigger(0.9f, "Scold");
            cut.EmoteAt(Emote::Anger, overCat, 0.3f, 4.5f);
            cut.Shake(0.3f, 1.3f, 0.8f);
            cut.Caption(WithPetName("{name} hisses and swats!"));
            break;
        // Takes Mood::Special and any mood not named above, in step with the constructor's name
        // choice, which also falls back to RewardedCutScene.
        default:
            cat.Trigger(0.3f, "Special");
            member.Trigger(1.4f, "Happy");
            cut.Sparkles(kCatAt + glm::vec3(0.0f, 0.35f, 0.0f), 0.2f, length, 0.45f);
            cut.EmoteAt(Emote::Star, overCat, 0.8f, 4.5f);
            cut.Caption(WithPetName("{name} twirls and sparkles like magic!"));
            break;
    }
    return cut.Finish();
}

}  // namespace

// Registers builders only; the cutscenes themselves are made when a level or a reaction is
// instantiated.
void RegisterStandInChoiceLevels() {
    for (int index = 1; index <= 13; ++index) {
        // The lambdas below keep a reference to this row after the loop moves on. That holds
        // because the table has static storage; a local copy of the row would leave them dangling.
        const StandIn& s = kStandIns[index - 1];
        ChoiceLevelTemplate level;
        level.startingCutScene = [&s] { return StandInStart(s); };
        level.politeCutScene = [&s] { return StandInReaction(s, Mood::Polite); };
        level.angryCutScene = [&s] { return StandInReaction(s, Mood::Angry); };
        level.rewardedCutScene = [&s] { return StandInReaction(s, Mood::Special); };
        // All thirteen levels share these labels. The question and the timings are not set here
        // and keep the template's defaults.
        level.labels = {"Wait politely", "Hiss and swat", "Magic twirl"};
        RegisterChoiceLevel(index, std::move(level));
    }
}

}  // namespace ph::content
