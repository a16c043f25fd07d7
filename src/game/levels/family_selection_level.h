#pragma once
// The first level of a new game: an opening cutscene, the cat-type panel, a second cutscene, then
// the family panel where the player picks one of two families (and may name the pet). The choice
// sets UserPrefs::FamilyPath, from which every later cutscene takes its family members. After the
// chosen family's celebration the intro is marked complete and the level reports completion.
#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/resources/resources.h"

#include <memory>

namespace ph {

class FamilySelectionLevel : public Component {
public:
    static constexpr CallName kEnableCatTypeUi{"EnableCatTypeUi"};
    static constexpr CallName kEnableFamilySelectionUi{"EnableFamilySelectionUi"};
    static constexpr CallName kLevelComplete{"LevelComplete"};
    static constexpr const char* kFamily1Path = "CutscenesData/family1";
    static constexpr const char* kFamily2Path = "CutscenesData/family2";

    Handle<GameObject> _startingCutScene;
    Prefab _specialNextCutScene;
    Prefab _family1CelebrationScene;
    Prefab _family2CelebrationScene;
    // Enables the cat-type step; the level's flow needs it on.
    bool _isSpecialLevel = true;
    float _timeToEnableNextCutSCene = 3.0f;
    float _timeToEnableFamilySelectionUi = 3.0f;
    float _timeToCompleteLevel = 3.0f;
    std::shared_ptr<const AudioClip> firstLevelBg;  // authored; the level's logic does not use it
    Handle<GameObject> nextCutScene;                // made from _specialNextCutScene
    Handle<GameObject> FamilySelectionUi;
    Handle<GameObject> CatTypeUi;

    const MethodTable& Methods() const override;
    void OnEnable() override;

    // Action of the cat-type panel's button.
    void SpecialLevel();
    // Action of the two family buttons, with 1 or 2.
    void SelectFamily(int familyNumber);

    void EnableCatTypeUi();
    void EnableFamilySelectionUi();
    void LevelComplete();

    // The celebration that the family choice made, if any.
    GameObject* celebration() const { return celebration_.get(); }

private:
    bool catTypeConfirmed_ = false;
    bool familyChosen_ = false;
    Handle<GameObject> celebration_;
};

}  // namespace ph
