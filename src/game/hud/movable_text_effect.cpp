/*
 * Plays payments as flying coins, with a moving label in the A-to-B variant, and keeps account of
 * what is still owed. The Show methods activate the object, add any amount to be credited to
 * pendingCredit_ and start routines that take it off again as they credit it. If the object is
 * disabled first, OnDisable pays the remainder. playing_ counts overlapping payments, and the last
 * one to finish hides the object.
 */
#include "game/hud/movable_text_effect.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/runtime/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/hud/coin_counter.h"
#include "game/hud/coin_move.h"

namespace ph {
namespace {

void CreditToCounter(int amount) {
    if (CurrencyCounter::instance) {
        CurrencyCounter::instance->UpdateCurrency(amount);
    } else {
        CurrencyCounter::Credit(amount);
    }
}

glm::vec3 PositionOf(const Handle<RectTransform>& rect, glm::vec3 fallback) {
    const RectTransform* r = rect.get();
    // The target may disappear during the flight; the fallback then stands in for its position.
    return r ? r->transform()->position() : fallback;
}

}  // namespace

int AbsoluteAmount(int amount) {
    // An int has no positive counterpart for -2147483648, so it becomes 2147483647, one less than
    // its true size.
    if (amount == std::numeric_limits<int>::min()) return std::numeric_limits<int>::max();
    return amount < 0 ? -amount : amount;
}

void MovableTextEffect::OnEnable() {
    Tweens::DestroyAll(gameObject());
}

void MovableTextEffect::OnDisable() {
    // Hidden mid-payment (its HUD closed, the scene unloading): the routines stop here, but the
    // coins they owe are still paid.
    if (pendingCredit_ != 0) {
        const std::int64_t owed = pendingCredit_;
        // Cleared before crediting, so a nested disable finds nothing left to pay.
        pendingCredit_ = 0;
        // The sum is 64-bit because payments overlap: two of 2,000,000,000 make 4,000,000,000,
        // which is cut to 2,147,483,647 here.
        CreditToCounter(static_cast<int>(std::clamp<std::int64_t>(owed, std::numeric_limits<int>::min(),
                                                                  std::numeric_limits<int>::max())));
    }
    // The stopped routines never reach FinishOne, so their count is dropped here.
    playing_ = 0;
}

void MovableTextEffect::ShowCurrencyEffect(glm::vec3 startPosition, int currencyAmount, bool isNotCoin) {
    gameObject()->SetActive(true);
    if (!gameObject()->activeInHierarchy()) {
        // The HUD around the effect is hidden, so no coin could fly; the payment still counts.
        if (!isNotCoin) CreditToCounter(AbsoluteAmount(currencyAmount));
        // Undoes the activation above, unless earlier payments still count on the object staying
        // active.
        if (playing_ == 0) gameObject()->SetActive(false);
        return;
    }
    ++playing_;
    // Booked as the absolute amount, the same value the routine later takes off, so the two cancel
    // out.
    if (!isNotCoin) pendingCredit_ += AbsoluteAmount(currencyAmount);
    StartCoroutine(ShowCurrencyEffectCoroutine(startPosition, currencyAmount, isNotCoin));
}

void MovableTextEffect::ShowCurrencyEffectAtoB(glm::vec3 startPosition, Handle<RectTransform> finalObj,
                                               int coins, bool UpdateCoins) {
    if (Text* label = text.get()) label->text = std::to_string(coins);
    gameObject()->SetActive(true);
    if (!gameObject()->activeInHierarchy()) {
        if (UpdateCoins) CreditToCounter(coins);
        if (playing_ == 0) gameObject()->SetActive(false);
        return;
    }
    ++playing_;
    // Booked with its sign, as MoveAtoB takes it off: -200 goes in and -200 comes out, leaving 0.
    if (UpdateCoins) pendingCredit_ += coins;
    // Two routines but one count in playing_: only MoveAtoB credits and calls FinishOne. Six
    // launches take about 0.6 s against 1 s for the label, so the coins are normally all launched
    // before the object hides.
    StartCoroutine(MoveAtoB(startPosition, finalObj, coins, UpdateCoins));
    StartCoroutine(ShowCurrencyEffectAtoBCoroutine(startPosition, finalObj, coins));
}

void MovableTextEffect::LaunchCoin(glm::vec3 startPosition, const Handle<RectTransform>& target) {
    GameObject* coin = cashPrefab.build ? Instantiate(cashPrefab) : nullptr;
    if (!coin) return;
    if (GameObject* under = parent.get()) coin->transform.SetParent(&under->transform, true);
    coin->transform.localScale = glm::vec3(1.0f);
    if (CoinMove* move = coin->GetComponent<CoinMove>()) {
        move->SetCoinsMove(startPosition, target);
    } else {
        Debug::LogWarning("[hud] the coin template \"" + cashPrefab.path + "\" has no CoinMove");
        Destroy(coin);
    }
}

Routine MovableTextEffect::ShowCurrencyEffectCoroutine(glm::vec3 startPosition, int coins, bool isNotCoin) {
    co_await NextFrame{};
    coins = AbsoluteAmount(coins);
    // An amount of 4 launches four coins and 500 launches six; 0 launches none but still goes on
    // to FinishOne.
    const int n = std::min(coins, kMaxCoins);
    for (int i = 0; i < n; ++i) {
        LaunchCoin(startPosition, finalTransform);
        co_await Seconds{kLaunchInterval};
    }
    if (!isNotCoin) {
        // Taken off before the credit, so OnDisable cannot pay the same coins again.
        pendingCredit_ -= coins;
        CreditToCounter(coins);
    }
    FinishOne();
}

Routine MovableTextEffect::ShowCurrencyEffectAtoBCoroutine(glm::vec3 startPosition,
                                                           Handle<RectTransform> finalObj, int coins) {
    co_await NextFrame{};
    coins = AbsoluteAmount(coins);
    const int n = std::min(coins, kMaxCoins);
    for (int i = 0; i < n; ++i) {
        LaunchCoin(startPosition, finalObj);
        co_await Seconds{kLaunchInterval};
    }
}

Routine MovableTextEffect::MoveAtoB(glm::vec3 startPosition, Handle<RectTransform> finalObj, int coins,
                                    bool UpdateCoins) {
    co_await NextFrame{};
    const float time = kLabelMoveTime;
    float t = 0.0f;
    bool once = false;
    transform()->SetPosition(startPosition);
    while (t < 1.0f) {
        if (UpdateCoins && t > kLabelCreditPoint && !once) {
            once = true;
            pendingCredit_ -= coins;
            CreditToCounter(coins);  // the signed amount: a label may take coins away
        }
        // Clamped so that a curve that overshoots cannot carry the label beyond its target.
        const float k = std::clamp(movementCurve.Evaluate(t / time), 0.0f, 1.0f);
        // The target is read again each frame, so the label follows it if it moves.
        transform()->SetPosition(startPosition + (PositionOf(finalObj, startPosition) - startPosition) * k);
        t += Time::deltaTime() / time;
        co_await NextFrame{};
    }
    // A long frame can take t from 0.25 to 1.25 and skip the credit step; the amount then stays in
    // pendingCredit_ until hiding the object makes OnDisable pay it.
    FinishOne();
}

void MovableTextEffect::FinishOne() {
    playing_ = std::max(0, playing_ - 1);
    // Another payment may still be launching its coins; hiding now would stop it before it credits.
    if (playing_ == 0) gameObject()->SetActive(false);
}

}  // namespace ph
