/*
 * Turns one tap on the star row into lit stars, an analytics event and one of two endings.
 * FillImage() is the entry: it lights the stars, reports their number, then goes through RateUs(),
 * which saves the rating and activates the review object, or through LaterClick(). Both endings
 * schedule ClosePanel() by name, and OnEnable() clears the stars and the answer for the next
 * showing.
 */
#include "game/flow/rate_us_handler.h"

#include <string>

#include "engine/core/charconv_compat.h"
#include "engine/object/game_object.h"
#include "game/ads/firebase_manager.h"
#include "game/audio_env/sound_manager.h"
#include "game/state/user_prefs.h"

namespace ph {
namespace {

void Click() {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayAudioClip(sound->buttonClick, false);
}

void Report(const std::string& eventName) {
    if (FirebaseManager::Instance) FirebaseManager::Instance->ReportEvent(eventName);
}

}  // namespace

const MethodTable& RateUsHandler::Methods() const {
    static const MethodTable table = MethodTable::Of<RateUsHandler>()
                                         .Add("FillImage", &RateUsHandler::FillImage)
                                         .Add("RateUs", &RateUsHandler::RateUs)
                                         .Add("LaterClick", &RateUsHandler::LaterClick)
                                         .Add(kClosePanel, &RateUsHandler::ClosePanel);
    return table;
}

std::string RateUsHandler::StarsEventName(float stars) {
    char digits[32];
    // to_chars writes no terminating zero, so the string is built from the range that ends at
    // result.ptr.
    const auto result = std::to_chars(digits, digits + sizeof digits, stars);
    return "RateUs_Stars_" + std::string(digits, result.ptr);
}

void RateUsHandler::OnEnable() {
    _answered = false;
    for (const Handle<GameObject>& star : AllStars) {
        if (star) star->SetActive(false);
    }
}

void RateUsHandler::FillImage(float fillAmount) {
    if (_answered) return;
    _answered = true;
    // A fill of 0.8 gives 4 stars, so indices 0 to 3 light up; a shorter list simply ends the loop
    // earlier.
    const float stars = fillAmount * kStarCount;
    for (int i = 0; i < static_cast<int>(AllStars.size()) && static_cast<float>(i) < stars; ++i) {
        if (AllStars[i]) AllStars[i]->SetActive(true);
    }
    Report(StarsEventName(stars));
    if (fillAmount >= kReviewFill) {
        UserPrefs::RateUs = true;
        Report("RateUs_Panel_Opened");
        RateUs();
        // RateUs() does not close the panel itself, so this branch schedules it; LaterClick() does
        // its own scheduling.
        Invoke(kClosePanel, kCloseDelay);
    } else {
        LaterClick();
    }
}

void RateUsHandler::RateUs() {
    Click();
    if (reviewManager) reviewManager->SetActive(true);
    // Saved now rather than at some later save: a crash before that would ask for a rating again.
    UserPrefs::RateUs = true;
    UserPrefs::Save();
}

void RateUsHandler::LaterClick() {
    Click();
    Invoke(kClosePanel, kCloseDelay);
}

void RateUsHandler::ClosePanel() {
    gameObject()->SetActive(false);
}

}  // namespace ph
