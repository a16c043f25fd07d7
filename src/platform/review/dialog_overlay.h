#pragma once
// What the review stand-in needs of the screen above the game: the rating dialog shown as a modal.
// The overlay presenter implements it; the stand-in knows only this.
#include <functional>

#include "platform/review/rating_dialog.h"

namespace ph::platform {

class DialogOverlay {
public:
    virtual ~DialogOverlay() = default;
    // False (and nothing shown) while another modal is up; `onClosed` hears the dialog as it ended.
    virtual bool PresentRatingDialog(float autoCloseAfter,
                                     std::function<void(const RatingDialog&)> onClosed) = 0;
};

}  // namespace ph::platform
