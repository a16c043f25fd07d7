#include "game/hud/coin_counter.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/object/game_object.h"
#include "engine/ui/text.h"
#include "game/hud/movable_text_effect.h"
#include "game/state/user_prefs.h"

namespace ph {

void CurrencyCounter::OnEnable() {
    UpdateCoinsText();
}

// Not in Awake: a payment asked for before the counter's first frame finds no counter (and is
// credited without the effect, see Pay).
void CurrencyCounter::Start() {
    instance = this;
}

void CurrencyCounter::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CurrencyCounter::UpdateCoinsText() {
    if (Text* text = coinsText.get()) text->text = std::to_string(UserPrefs::currency);
}

glm::vec3 CurrencyCounter::StartPoint() const {
    const GameObject* start = startPosition.get();
    return start ? start->transform.position() : transform()->position();
}

void CurrencyCounter::CurrencyReward() {
    CurrencyReward(kDefaultReward);
}

void CurrencyCounter::CurrencyReward(int amount) {
    CurrencyReward(amount, StartPoint());
}

void CurrencyCounter::CurrencyReward(int amount, glm::vec3 startPos) {
    if (MovableTextEffect* effect = effet.get()) {
        effect->ShowCurrencyEffect(startPos, amount, false);
    } else {
        UpdateCurrency(amount);
    }
}

void CurrencyCounter::Credit(int amount) {
    // A balance that would pass the 32-bit range stops at its end instead of wrapping negative.
    const std::int64_t sum = std::int64_t{UserPrefs::currency} + amount;
    UserPrefs::currency = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    UserPrefs::Save();
}

void CurrencyCounter::UpdateCurrency(int amount) {
    Credit(amount);
    UpdateCoinsText();
}

void CurrencyCounter::Pay(int amount) {
    if (instance) {
        instance->CurrencyReward(amount);
    } else {
        Credit(amount);
    }
}

}  // namespace ph
