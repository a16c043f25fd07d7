#pragma once
// The unlock menu, in one of two authored modes.
//   Companion mode: each showing moves the next locked companion 25 points closer (saved before it
//   is animated); the cover over its card shrinks over 1 s, and 1 s later the menu goes on to the
//   loading screen, or, at 100 %, offers the claim buttons. The game shows it at most once per
//   completed level, between the level-complete screen and the loading screen.
//   Map mode: the card of the map the player has reached, with a claim button that closes it.
#include <memory>
#include <string_view>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/hud/map_data.h"
#include "game/hud/monster_data.h"

namespace ph {

class Image;
class Text;

class MapUnlockMenu : public Component {
public:
    static constexpr int kProgressStep = 25;
    static constexpr int kClaimAt = 100;
    static constexpr float kCoverSeconds = 1.0f;
    static constexpr float kPauseSeconds = 1.0f;
    // The menu of the companion mode in the gameplay registry.
    static constexpr std::string_view kMenuName = "UnlockMenu";

    // The companion-mode menu that is showing, if any.
    static inline MapUnlockMenu* Instance = nullptr;

    std::shared_ptr<const MapData> mapData;
    std::shared_ptr<const MonsterData> monsterData;
    Handle<Image> cardImage;
    Handle<Text> mapName;
    Handle<Text> percentageAmountText;
    Handle<Image> _fillImage;  // the cover over the companion card; its fill is the part still locked
    Handle<GameObject> videoClaimButtons;
    Handle<GameObject> claimButton;
    float currentProgress = 1.0f;
    float targetProgress = 1.0f;
    int currentMonster = 0;
    bool isUnlockingMonster = true;

    const MethodTable& Methods() const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ClaimCard();
    void NoThanksButtonClim();
    void MoveToNextMenu();
    void EnableBuyButton();
    void ClaimMonsterReward();
    // The claim button of the companion: a rewarded ad, which pays through GrantRewardedCompanion.
    void ClaimWithAd();

    void SetMonsterMenu();
    void SetClaimCard();
    void UpdateMonsterProgress();

    bool shownThisLoad() const { return _shownThisLoad; }

    // The cover's fill for a progress in percent: 1 at 0 %, 0 at 100 %.
    static float CoverFill(int progressPercent);
    // Where the level-complete screen goes on to: the companion menu once per load of the gameplay
    // scene (not on a replay), else the loading screen.
    static std::string_view MenuAfterLevelComplete();
    // The rewarded ad of a claim was watched to the end: the companion is claimed (and the showing
    // menu goes on to loading).
    static void GrantRewardedCompanion();

private:
    Routine UnFillMonsterProgress();
    // The companion that would be unlocked next, or -1 when all are.
    static int FirstLockedMonster();
    // Unlocks and chooses `monster`, resets the progress and saves.
    static void Unlock(int monster);

    bool _shownThisLoad = false;
};

}  // namespace ph
