#pragma once
// The coin counter of the HUD. Every coin payment of the game goes through it: a payment plays the
// flying-coin effect, which then credits the coins here. UpdateCurrency is the one place where the
// coin balance changes after loading, and it saves at once.
#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class MovableTextEffect;
class Text;

class CurrencyCounter : public Component {
public:
    static constexpr int kDefaultReward = 100;

    // The counter payers use: the last one to have its first frame.
    static inline CurrencyCounter* instance = nullptr;

    Handle<Text> coinsText;
    Handle<MovableTextEffect> effet;
    // Where the coins of a payment start unless the payer names another point.
    Handle<GameObject> startPosition;

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateCoinsText();
    // Pays `amount` with the flying coins from startPosition (or from `startPos`, a world point).
    void CurrencyReward();
    void CurrencyReward(int amount);
    void CurrencyReward(int amount, glm::vec3 startPos);
    // Adds `amount` to the balance, saves, and shows the new total.
    void UpdateCurrency(int amount);

    // What payers call: through the running counter, or, when no counter has started (a payment in
    // the very frame its screen appeared, a scene without a HUD), straight to the saved balance, so
    // no payment is ever lost.
    static void Pay(int amount);
    // The credit a payment ends in, for the counter or without one.
    static void Credit(int amount);

private:
    glm::vec3 StartPoint() const;
};

}  // namespace ph
