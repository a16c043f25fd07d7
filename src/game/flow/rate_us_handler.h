#pragma once
// The rating prompt: a row of five stars and a "later" button. Four or five stars hand the player
// over to the store's review dialog; fewer close the prompt, which then returns at the next third
// level. Either way the prompt closes itself 1 s after the answer.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class RateUsHandler : public Component {
public:
    static constexpr CallName kClosePanel{"ClosePanel"};
    static constexpr float kCloseDelay = 1.0f;
    static constexpr int kStarCount = 5;
    // From this fill on (four stars of five) the store's review dialog is opened.
    static constexpr float kReviewFill = 0.8f;

    std::vector<Handle<GameObject>> AllStars;  // the star pictures, in order
    Handle<GameObject> reviewManager;          // carries ReviewManger

    const MethodTable& Methods() const override;
    void OnEnable() override;

    // Bound to the star buttons with fillAmount = stars / 5.
    void FillImage(float fillAmount);
    void RateUs();
    void LaterClick();
    void ClosePanel();

    // "RateUs_Stars_" and the number of stars in its shortest decimal text (4, not 4.0).
    static std::string StarsEventName(float stars);

private:
    // One answer per showing: a second tap while the prompt closes is not a second rating.
    bool _answered = false;
};

}  // namespace ph
