/*
 * Edits one line of UTF-8 text in the field that holds the process-wide focus pointer. Selecting a
 * field activates it, which ends the previous holder, drops stale input and starts SDL text input.
 * While focused, Update drains Input's queues into Append and Backspace, which change the text,
 * refresh the label and caret, and report the change. Enter, deselection and disabling all lead to
 * DeactivateInputField, which gives up the focus and reports the final text.
 */
#include "engine/ui/input_field.h"

#include <SDL.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/runtime/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ph {
namespace {

InputField* g_focused = nullptr;

// UTF-8 continuation bytes have the form 10xxxxxx; counting the bytes that do not match counts
// code points.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Keeps printable text: no line breaks, tabs become spaces, other control characters go.
std::string Filter(std::string_view typed) {
    std::string kept;
    kept.reserve(typed.size());
    for (char ch : typed) {
        // The bytes of multi-byte characters are 0x80 and above. Compared as signed chars they
        // could be negative, fail the 0x20 test and be dropped.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\t')
            kept.push_back(' ');
        else if (c >= 0x20 && c != 0x7F)
            kept.push_back(ch);
    }
    return kept;
}

// The prefix of `s` with at most `limit` code points.
std::string_view ClipCodePoints(std::string_view s, int limit) {
    if (limit <= 0) return s;
    int count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
            // The cut falls on the lead byte of the first code point over the limit, so no
            // character is split: a two-byte letter followed by "a", with limit 1, keeps both
            // bytes of the letter.
            if (count == limit) return s.substr(0, i);
            ++count;
        }
    }
    return s;
}

}  // namespace

int Utf8Length(std::string_view s) {
    int count = 0;
    for (char c : s) count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return count;
}

InputField* InputField::focused() {
    return g_focused;
}

void InputField::Awake() {
    RefreshShown();
}

void InputField::SetTextWithoutNotify(std::string value) {
    text = std::string(ClipCodePoints(Filter(value), characterLimit));
    RefreshShown();
}

void InputField::Append(std::string_view typed) {
    const std::string clean = Filter(typed);
    if (clean.empty()) return;
    const std::string next = std::string(ClipCodePoints(text + clean, characterLimit));
    // A field already at its limit clips back to the same text, and then no change is reported.
    if (next == text) return;
    text = next;
    RefreshShown();
    onValueChanged.Invoke(text);
}

void InputField::Backspace() {
    if (text.empty()) return;
    // Steps back from the last byte to its lead byte, so one press removes a whole code point: for
    // a three-byte character at the end, cut goes from size - 1 to size - 3.
    std::size_t cut = text.size() - 1;
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(text[cut]))) --cut;
    text.erase(cut);
    RefreshShown();
    onValueChanged.Invoke(text);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    // The old field has to end before this one starts: its deactivation stops SDL text input,
    // which is started again below.
    if (g_focused && g_focused != this) g_focused->DeactivateInputField();
    focused_ = true;
    g_focused = this;
    blink_ = 0.0f;
    // Whatever was typed before the focus belongs to no one.
    if (Input* input = Input::Current()) {
        input->TakeTypedText();
        input->TakeEditKeys();
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    RefreshShown();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before onEndEdit runs, so a second call, such as a disable after a deselect, returns
    // early and reports nothing.
    focused_ = false;
    if (g_focused == this) g_focused = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    RefreshShown();
    onEndEdit.Invoke(text);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused_) return;
    if (Input* input = Input::Current()) {
        // Text goes in before the edit keys, so an Enter taken in the same update reports what was
        // just typed.
        const std::string typed = input->TakeTypedText();
        if (!typed.empty()) Append(typed);
        for (Input::EditKey key : input->TakeEditKeys()) {
            if (key == Input::EditKey::Backspace) {
                Backspace();
            } else if (key == Input::EditKey::Enter) {
                // A selected field ends through the event system, so that the selection goes along
                // with the focus; otherwise only the focus is given up. Keys after the Enter in
                // this batch are not applied.
                if (EventSystem* events = EventSystem::current();
                    events && events->currentSelected() == this) {
                    events->SetSelected(nullptr);
                } else {
                    DeactivateInputField();
                }
                return;
            }
        }
    }
    blink_ += Time::unscaledDeltaTime();
    if (caret) {
        // A one-second cycle: the caret shows for the first 0.55 s and hides for the rest.
        // Activation resets blink_, so it starts visible.
        const bool on = std::fmod(blink_, 1.0f) < 0.55f;
        if (caret->enabled() != on) caret->SetEnabled(on);
    }
}

void InputField::RefreshShown() {
    if (textComponent) textComponent->text = text;
    if (placeholder) placeholder->gameObject()->SetActive(text.empty() && !focused_);
    if (!caret) return;
    caret->gameObject()->SetActive(focused_);
    if (!focused_ || !textComponent) return;
    // The caret is a child of the text; it sits after the last character of a left-aligned or
    // centred single line.
    RectTransform* caretRect = caret->rectTransform();
    RectTransform* textRect = textComponent->rectTransform();
    if (!caretRect || !textRect) return;
    float width = 0.0f;
    if (!text.empty()) {
        const Canvas* canvas = textRect->canvas();
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        TextStyle style;
        style.text = text;
        // Measured in screen pixels, then divided by the scale to get back to reference pixels:
        // font size 40 at scale 1.5 is measured at 60, and a 90 pixel result is a width of 60. If
        // measuring fails, the width stays 0.
        style.pixelSize = std::max(1, static_cast<int>(std::lround(textComponent->fontSize * scale)));
        style.bold = textComponent->bold;
        int w = 0, h = 0;
        if (TextRasterizer::Measure(style, w, h)) width = static_cast<float>(w) / scale;
    }
    const bool centred = static_cast<int>(textComponent->alignment) % 3 == 1;
    // A width of 60 puts the caret 34 right of the middle when centred (half the width plus a gap
    // of 4), or 64 from the left edge otherwise.
    caretRect->Place({centred ? 0.5f : 0.0f, 0.5f}, {(centred ? width * 0.5f : width) + 4.0f, 0.0f},
                     {5.0f, textComponent->fontSize * 1.15f});
    // Place also sets the pivot to the anchor; this puts it back to the left edge, so a centred
    // caret starts at the computed position instead of straddling it.
    caretRect->pivot = {0.0f, 0.5f};
}

}  // namespace ph
