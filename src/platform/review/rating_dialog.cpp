/*
 * Moves the dialog from Open to a single ending, after which each method leaves it unchanged.
 */
#include "platform/review/rating_dialog.h"

namespace ph::platform {

void RatingDialog::PickStars(int stars) {
    if (open() && stars >= 1 && stars <= 5) stars_ = stars;
}

bool RatingDialog::Submit() {
    if (!open() || stars_ == 0) return false;
    outcome_ = Outcome::Submitted;
    return true;
}

void RatingDialog::Dismiss() {
    if (open()) outcome_ = Outcome::Dismissed;
}

// A negative limit turns auto-close off. With a limit of 2, steps of 1.5 and 0.5 close it on the
// second.
bool RatingDialog::Advance(float seconds) {
    if (!open() || autoCloseAfter_ < 0.0f) return false;
    elapsed_ += seconds;
    if (elapsed_ < autoCloseAfter_) return false;
    outcome_ = Outcome::Dismissed;
    return true;
}

}  // namespace ph::platform
