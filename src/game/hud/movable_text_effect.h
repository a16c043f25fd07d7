#pragma once
// The flying-coin effect of the coin counter: a payment launches up to six coins, 0.1 s apart, that
// fly in an arc from a start point to the counter; after the last launch the amount is credited.
// The effect object is inactive at rest and active while a payment plays.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/animation/animation_curve.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/resources/resources.h"

namespace ph {

class RectTransform;
class Text;

class MovableTextEffect : public Component {
public:
    static constexpr int kMaxCoins = 6;
    static constexpr float kLaunchInterval = 0.1f;
    static constexpr float kLabelMoveTime = 1.0f;
    static constexpr float kLabelCreditPoint = 0.3f;

    Handle<Text> text;                     // the amount label of the A-to-B variant
    Handle<RectTransform> finalTransform;  // where the coins of ShowCurrencyEffect land
    Handle<GameObject> parent;             // the coins are made under it; it must not be this object
    AnimationCurve movementCurve;          // easing of the label's move, on 0..1
    Prefab cashPrefab;                     // one coin, carrying a CoinMove

    void OnEnable() override;
    void OnDisable() override;

    // Flies coins for |amount| from a world point to finalTransform and, unless isNotCoin, credits
    // |amount| to the counter after the last launch.
    void ShowCurrencyEffect(glm::vec3 startPosition, int currencyAmount, bool isNotCoin);
    // Flies the amount label (and coins) from a world point to `finalObj`; with UpdateCoins the
    // signed amount is credited when the label is 30 % of the way.
    void ShowCurrencyEffectAtoB(glm::vec3 startPosition, Handle<RectTransform> finalObj, int coins,
                                bool UpdateCoins);

    // Payments still playing on this effect.
    int playing() const { return playing_; }

private:
    Routine ShowCurrencyEffectCoroutine(glm::vec3 startPosition, int coins, bool isNotCoin);
    Routine ShowCurrencyEffectAtoBCoroutine(glm::vec3 startPosition, Handle<RectTransform> finalObj,
                                            int coins);
    Routine MoveAtoB(glm::vec3 startPosition, Handle<RectTransform> finalObj, int coins, bool UpdateCoins);
    // Makes one coin under `parent` and sends it off.
    void LaunchCoin(glm::vec3 startPosition, const Handle<RectTransform>& target);
    // Deactivates the effect once no payment of it plays any more.
    void FinishOne();

    int playing_ = 0;
    std::int64_t pendingCredit_ = 0;  // started payments not yet credited
};

// |amount| without the overflow of the most negative integer.
int AbsoluteAmount(int amount);

}  // namespace ph
