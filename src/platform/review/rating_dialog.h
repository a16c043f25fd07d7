#pragma once
// The stand-in review service's dialog, as pure logic: the player picks 1 to 5 stars and submits,
// or leaves with "Not now". Either way the launch of the review flow then finishes, as the store's
// own dialog never tells the game what was rated.
namespace ph::platform {

class RatingDialog {
public:
    enum class Outcome { Open, Submitted, Dismissed };

    explicit RatingDialog(float autoCloseAfter = -1.0f) : autoCloseAfter_(autoCloseAfter) {}

    // 1 to 5; other values are ignored.
    void PickStars(int stars);
    // Needs stars picked; false otherwise.
    bool Submit();
    void Dismiss();
    // Unscaled seconds; returns true when this step closed the dialog by itself.
    bool Advance(float seconds);

    int stars() const { return stars_; }
    Outcome outcome() const { return outcome_; }
    bool open() const { return outcome_ == Outcome::Open; }

private:
    float autoCloseAfter_;
    float elapsed_ = 0.0f;
    int stars_ = 0;
    Outcome outcome_ = Outcome::Open;
};

}  // namespace ph::platform
