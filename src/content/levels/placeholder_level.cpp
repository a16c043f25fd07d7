#include "content/levels/placeholder_level.h"

#include <memory>
#include <string>

#include "content/ui_kit/ui_kit.h"
#include "engine/object/game_object.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/level_container.h"
#include "game/state/game_manager.h"

namespace ph::content {
namespace {

const char* Caption(int index) {
    static const char* const kCaptions[] = {
        "Welcome home, little one!",
        "Breakfast with the family",
        "A sunny nap by the window",
        "Who knocked over the mug?",
        "Homework time",
        "A visitor at the door",
        "Rainy afternoon",
        "The new toy",
        "Bath day",
        "A birthday cake",
        "Grandma comes to stay",
        "The lost sock",
        "A trip to the vet",
        "A quiet evening together",
    };
    // The list wraps round for higher levels: with 14 captions, index 16 shows number 2, the sunny
    // nap. The size is worked out from the array, so captions can be added freely. The index must
    // not be negative.
    return kCaptions[static_cast<size_t>(index) % (sizeof(kCaptions) / sizeof(kCaptions[0]))];
}

GameObject* BuildLevel(int index) {
    using namespace ui;
    GameObject* level = GameObject::Create("Level" + std::to_string(index));
    auto* placeholder = level->AddComponent<PlaceholderLevel>();
    placeholder->levelIndex = index;

    GameObject* canvas = MakeCanvas("LevelCanvas", 5, &level->transform);
    placeholder->levelCanvas = canvas;
    GameObject* title =
        MakePanel("TitlePanel", &canvas->transform, {0.5f, 1.0f}, {0.0f, -150.0f}, {900.0f, 300.0f});
    Text* heading = MakeLabel("Title", &title->transform, "Level " + std::to_string(index), 92.0f, true);
    Rect(heading->gameObject())->Place({0.5f, 1.0f}, {0.0f, -40.0f}, {820.0f, 120.0f});
    Text* caption = MakeLabel("Caption", &title->transform, Caption(index), 46.0f);
    Rect(caption->gameObject())->Place({0.5f, 0.0f}, {0.0f, 50.0f}, {820.0f, 110.0f});

    // The button's action holds a handle and tests it, so a tap that comes after the component is
    // gone does nothing.
    Handle<PlaceholderLevel> self(placeholder);
    placeholder->completeButton =
        MakeButton("CompleteButton", &canvas->transform, index == 0 ? "Let's begin!" : "Finish level",
                   kPolite, {0.5f, 0.0f}, {0.0f, 250.0f}, {760.0f, 200.0f}, [self] {
                       if (self) self->CompleteLevel();
                   });
    return level;
}

}  // namespace

const MethodTable& PlaceholderLevel::Methods() const {
    // Built on the first call and then shared by every instance, which is why it holds a member
    // pointer and no object.
    static const MethodTable table =
        MethodTable::Of<PlaceholderLevel>().Add("CompleteLevel", &PlaceholderLevel::CompleteLevel);
    return table;
}

void PlaceholderLevel::CompleteLevel() {
    // A second tap before the next screen must not complete (and advance) the level twice.
    if (completed_) return;
    // Set before anything else is called, so even a call that comes back here from the steps below
    // returns at once.
    completed_ = true;
    if (Button* button = completeButton.get()) button->interactable = false;
    if (GameObject* canvas = levelCanvas.get()) canvas->SetActive(false);
    // The first level is the family selection, which marks the intro done as it completes.
    if (levelIndex == 0 && GameManager::Instance) GameManager::Instance->IsIntroComplete = true;
    // Without a manager the level still closes its canvas, but nothing advances.
    if (GamePlayManager::Instance) GamePlayManager::Instance->LevelComplete();
}

void RegisterPlaceholderLevels(int count) {
    auto container = std::make_shared<LevelContainer>();
    for (int i = 0; i < count; ++i) {
        std::string path = "Levels/Level" + std::to_string(i);
        // The path is copied into the registry's call before the next line moves it away, so keep
        // this order. Capturing i by value gives each builder its own level number.
        Resources::Register(path, [i] { return BuildLevel(i); });
        container->LevelsArray.push_back(std::move(path));
    }
    // Done after the loop, so the list is complete when it is registered. A count of 0 registers
    // an empty list.
    Resources::RegisterAsset<LevelContainer>(kLevelContainerPath, std::move(container));
}

}  // namespace ph::content
