#include "content/characters/characters.h"

#include "content/characters/cat_animations.h"
#include "content/characters/cat_body.h"
#include "content/characters/cat_skin.h"
#include "content/characters/family.h"
#include "content/characters/human_animations.h"
#include "engine/animation/animated_property.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/rig.h"
#include "engine/resources/resources.h"
#include "game/state/user_prefs.h"

namespace ph::content {

void RegisterCharacters() {
    RegisterCatAccessories();
    RegisterFamilies();
    // The pet in every cutscene wears the chosen skin; an index a damaged save left out of range
    // falls back to the default tabby (CatSkinAt).
    Resources::Register(kCatPath, [] { return BuildCat("Cat", CatSkinAt(UserPrefs::currentPlayer)); });
    Resources::RegisterAsset<AnimatorController>(kCatControllerPath, CatController());
    Resources::RegisterAsset<AnimatorController>(kHumanControllerPath, HumanController());
    AnimatedProperties::RegisterFloat("Rig.weight", [](GameObject& o) -> AnimatedFloatTarget {
        Rig* rig = o.GetComponent<Rig>();
        return rig ? AnimatedFloatTarget(rig, &rig->weight) : AnimatedFloatTarget();
    });
}

}  // namespace ph::content
