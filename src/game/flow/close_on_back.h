#pragma once
// The back key (Escape on a desktop, the phone's back button) closes the menu on top, through the
// button a player would press to close it (its sounds and events included). A closable menu carries
// one CloseOnBack naming that button; with none open, back does nothing.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class Button;

class CloseOnBack : public Component {
public:
    Handle<Button> closeButton;

    // Presses the close button of the topmost open closable menu (highest canvas, then last in
    // the hierarchy). Nothing happens while a full-screen ad covers the game, when no closable menu
    // is open, or when the topmost one's button cannot be pressed now. True when a menu was closed.
    static bool CloseTopmost();
};

}  // namespace ph
