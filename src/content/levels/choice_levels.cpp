/*
 * Holds the play order of the choice levels and hands each one to the level builder. The scripts
 * are built together on first use and then shared read-only, so registration works on copies of
 * their templates. On the way each starting cutscene is wrapped so that it also carries the room's
 * look, whose list has one entry more than there are levels because the family selection comes
 * first.
 */
#include "content/levels/choice_levels.h"

#include <array>
#include <utility>

#include "content/levels/level01/breakfast.h"
#include "content/levels/level02/homework.h"
#include "content/levels/level03/laundry.h"
#include "content/levels/level04/houseplant.h"
#include "content/levels/level05/vacuum.h"
#include "content/levels/level06/bath.h"
#include "content/levels/level07/birthday.h"
#include "content/levels/level08/visiting_dog.h"
#include "content/levels/level09/holiday_tree.h"
#include "content/levels/level10/rainy_afternoon.h"
#include "content/levels/level11/piano.h"
#include "content/levels/level12/fish_tank.h"
#include "content/levels/level13/bedtime_story.h"
#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/state/user_prefs.h"

namespace ph::content {
namespace {

using Script = ChoiceLevelScript (*)();

// In play order: entry i is level i + 1.
constexpr std::array<Script, kChoiceLevelCount> kScripts = {
    BreakfastLevel, HomeworkLevel, LaundryLevel,      HouseplantLevel,  VacuumLevel,
    BathLevel,      BirthdayLevel, VisitingDogLevel,  HolidayTreeLevel, RainyAfternoonLevel,
    PianoLevel,     FishTankLevel, BedtimeStoryLevel,
};

// The function-local static builds the scripts on the first call, not during static
// initialisation, and later calls return the same array.
const std::array<ChoiceLevelScript, kChoiceLevelCount>& Scripts() {
    static const std::array<ChoiceLevelScript, kChoiceLevelCount> scripts = [] {
        std::array<ChoiceLevelScript, kChoiceLevelCount> all;
        for (int i = 0; i < kChoiceLevelCount; ++i)
            all[static_cast<std::size_t>(i)] = kScripts[static_cast<std::size_t>(i)]();
        return all;
    }();
    return scripts;
}

// Null when the object isn't found or has no MeshRenderer; the colour manager is then given no
// material for that part.
std::shared_ptr<Material> SharedMaterialOf(const char* path) {
    GameObject* part = GameObject::Find(path);
    MeshRenderer* renderer = part ? part->GetComponent<MeshRenderer>() : nullptr;
    return renderer ? renderer->sharedMaterial() : nullptr;
}

}  // namespace

const ChoiceLevelScript& ChoiceLevel(int index) {
    if (index < 1 || index > kChoiceLevelCount) index = 1;
    return Scripts()[static_cast<std::size_t>(index - 1)];
}

std::vector<TextureAndColorData> LevelLooks() {
    std::vector<TextureAndColorData> looks;
    // The family selection keeps the room as it is built.
    looks.push_back({Color::Hex("#F6DDB8"), glm::vec2(0.0f)});
    // Pushed in level order after entry 0, so the look of level n sits at looks[n] with no offset.
    for (int i = 1; i <= kChoiceLevelCount; ++i) looks.push_back(ChoiceLevel(i).look);
    return looks;
}

void AddRoomLook(GameObject* holder) {
    auto* look = holder->AddComponent<EnvironmentColorManager>();
    // The room shares one material across its walls and one across its floor.
    look->colorMaterial = SharedMaterialOf("Room/BackWall");
    look->textureOffsetMaterial = SharedMaterialOf("Room/Floor");
    look->levelDataList = LevelLooks();
}

void RegisterChoiceLevels() {
    for (int index = 1; index <= kChoiceLevelCount; ++index) {
        ChoiceLevelTemplate level = ChoiceLevel(index).level;
        // The copy's own builder is moved into the wrapper before the wrapper takes its place. A
        // null cutscene is passed on unchanged, without a look.
        level.startingCutScene = [start = std::move(level.startingCutScene)] {
            GameObject* cutscene = start();
            if (cutscene) AddRoomLook(cutscene);
            return cutscene;
        };
        RegisterChoiceLevel(index, std::move(level));
    }
}

}  // namespace ph::content
