#pragma once
// A single-line text field. A tap focuses it (and opens the on-screen keyboard through SDL text
// input); typed text arrives through Input's typed-text queue. Line breaks and other control
// characters are never taken; Enter, or a tap elsewhere, ends the edit and reports the text.
#include <string>

#include "engine/core/hook_list.h"
#include "engine/ui/selectable.h"

namespace ph {

class Image;
class Text;

class InputField : public Selectable {
public:
    std::string text;
    int characterLimit = 0;  // code points; 0: no limit
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;
    Image* caret = nullptr;  // shown blinking at the end of the text while focused

    HookList<const std::string&> onValueChanged;
    HookList<const std::string&> onEndEdit;

    bool isFocused() const { return focused_; }
    // The focused field of the process, if any.
    static InputField* focused();

    void ActivateInputField();
    void DeactivateInputField();
    // Replaces the text (clipped to the limit, line breaks removed) without reporting a change.
    void SetTextWithoutNotify(std::string value);
    // Takes typed text as if from the keyboard: filtered, clipped, reported.
    void Append(std::string_view typed);
    void Backspace();

    void OnSelect() override;
    void OnDeselect() override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void RefreshShown();
    bool focused_ = false;
    float blink_ = 0.0f;
};

// Number of UTF-8 code points in `s`.
int Utf8Length(std::string_view s);

}  // namespace ph
