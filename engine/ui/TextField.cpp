/*
 * Edits one line of UTF-8 text while the field is the EventSystem's selected component. Focus and
 * Blur only change that selection; OnSelect and OnDeselect then switch the focused state and text
 * input. Each frame Update inserts typed text, applies the editing keys and places the caret. The
 * caret is a byte offset into the text and has to stay on a character boundary. Edits that alter
 * the text end in Changed, which refreshes the label and caret before telling listeners.
 */
#include "engine/ui/TextField.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Control characters, and bytes that are no whole UTF-8 character.
bool Refused(Utf8Char typed) {
    // A real U+FFFD in the input takes three bytes, so a replacement character of length 1 can
    // only stand for a broken byte.
    const bool broken = typed.codePoint == kReplacementCharacter && typed.length == 1;
    return broken || typed.codePoint < 0x20 || typed.codePoint == 0x7F;
}

}  // namespace

void TextField::Awake() {
    GetWorld().Module<EventSystem>();
}

void TextField::Configure(Settings settings) {
    _settings = std::move(settings);
    ShowText();
    PlaceCaret();
}

void TextField::SetText(std::string text) {
    if (const std::size_t limit = _settings.characterLimit; limit > 0) {
        text.resize(Utf8PrefixLength(text, limit));
    }
    // The caret goes to the end even when the text is unchanged and no event follows.
    _caret = text.size();
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    Changed();
}

bool TextField::CaretVisible() const {
    if (!_focused) {
        return false;
    }
    const float period = _settings.blinkPeriod;
    // Written as a negation so that NaN, like zero or a negative period, gives a steady caret and
    // never reaches fmod.
    if (!(period > 0.0f)) {
        return true;
    }
    // With a period of 1 second the caret shows for the first half second after _blinkStart and
    // hides for the next. Unscaled time keeps it independent of the game's time scale.
    const double phase = std::fmod(GetWorld().GetTime().UnscaledTime() - _blinkStart, period);
    return phase < period * 0.5;
}

void TextField::Focus() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        GetWorld().Module<EventSystem>().SetSelected(this);
    }
}

void TextField::Blur() {
    EventSystem* events = GetWorld().FindModule<EventSystem>();
    // Checked first so that blurring this field does not clear another component's selection.
    if (events && events->Selected() == this) {
        events->SetSelected(nullptr);
    }
}

void TextField::OnPointerDown(const PointerEventData& /*event*/) {
    Focus();
}

void TextField::OnSelect() {
    _focused = true;
    GetWorld().Module<Input>().StartTextInput();
    RestartBlink();
    PlaceCaret();
}

void TextField::OnDeselect() {
    _focused = false;
    if (Input* input = GetWorld().FindModule<Input>()) {
        input->StopTextInput();
    }
    PlaceCaret();
}

void TextField::Update() {
    if (!_focused) {
        return;
    }
    const Input& input = GetWorld().Module<Input>();
    // Typing and editing come before Return, so Submitted carries this frame's changes. Submitting
    // does not end the focus.
    Type(input.InputString());
    Edit(input);
    if (input.GetKeyDown(Key::Return)) {
        Submitted.Raise(_text);
    }
    if (input.GetKeyDown(Key::Escape)) {
        Blur();
        return;
    }
    PlaceCaret();
}

void TextField::Type(const std::string& typed) {
    std::string accepted;
    for (std::size_t i = 0; i < typed.size();) {
        const Utf8Char next = DecodeUtf8(typed, i);
        if (!Refused(next)) {
            accepted.append(typed, i, next.length);
        }
        i += next.length;
    }
    if (const std::size_t limit = _settings.characterLimit; limit > 0) {
        // With a limit of 10 and 8 characters present, 2 more fit. The min keeps the unsigned
        // subtraction from wrapping when the text is already over the limit, as after Configure
        // sets a lower one.
        const std::size_t room = limit - std::min(limit, CountUtf8(_text));
        accepted.resize(Utf8PrefixLength(accepted, room));
    }
    if (accepted.empty()) {
        return;
    }
    _text.insert(_caret, accepted);
    _caret += accepted.size();
    Changed();
}

void TextField::Edit(const Input& input) {
    if (input.GetKeyDown(Key::Backspace) && _caret > 0) {
        // Steps back a whole character: in "aé" (3 bytes) with the caret at 3, bytes 1 and 2 go
        // together.
        Erase(PreviousUtf8Start(_text, _caret), _caret);
    }
    if (input.GetKeyDown(Key::Delete) && _caret < _text.size()) {
        Erase(_caret, _caret + DecodeUtf8(_text, _caret).length);
    }
    if (input.GetKeyDown(Key::LeftArrow)) {
        MoveCaret(PreviousUtf8Start(_text, _caret));
    }
    if (input.GetKeyDown(Key::RightArrow)) {
        MoveCaret(_caret + DecodeUtf8(_text, _caret).length);
    }
    if (input.GetKeyDown(Key::Home)) {
        MoveCaret(0);
    }
    if (input.GetKeyDown(Key::End)) {
        MoveCaret(_text.size());
    }
}

void TextField::Erase(std::size_t begin, std::size_t end) {
    _text.erase(begin, end - begin);
    _caret = begin;
    Changed();
}

void TextField::MoveCaret(std::size_t position) {
    _caret = position;
    RestartBlink();
}

// The blink restarts before PlaceCaret, which reads it to decide visibility, so the caret shows
// right after an edit. The event comes last, when label and caret already match the text.
void TextField::Changed() {
    RestartBlink();
    ShowText();
    PlaceCaret();
    TextChanged.Raise(_text);
}

void TextField::RestartBlink() {
    _blinkStart = GetWorld().GetTime().UnscaledTime();
}

void TextField::ShowText() {
    if (Label* label = _settings.label.Get()) {
        label->SetText(_text);
    }
}

void TextField::PlaceCaret() {
    RectTransform* caret = _settings.caret.Get();
    if (!caret) {
        return;
    }
    // Runs before the label check, so the caret object is also hidden or shown when there is no
    // label to measure.
    caret->GetGameObject().SetActive(CaretVisible());
    const Label* label = _settings.label.Get();
    const RectTransform* box = label ? label->GetComponent<RectTransform>() : nullptr;
    if (!box) {
        return;
    }
    const Rect screen = box->ScreenRect();
    const float height = box->LocalRect().height;
    // Turns the label's font size into pixels: a box 40 units high shown 80 pixels high gives 2,
    // so size 20 is measured at 40 pixels. A flat box gives 0 instead of dividing by zero.
    const float pixelsPerUnit = height > 0.0f ? screen.height / height : 0.0f;
    const float pixelSize = label->FontSize() * pixelsPerUnit;
    UiRenderer* ui = GetWorld().FindModule<UiRenderer>();
    const float whole = ui ? ui->TextWidth(_text, pixelSize) : 0.0f;
    const float before =
        ui ? ui->TextWidth(std::string_view(_text).substr(0, _caret), pixelSize) : 0.0f;
    // The alignment fraction shares out the free width: centred text 100 pixels wide in a 300
    // pixel box starts 100 pixels in. The width of the text before the caret is then added.
    // Without a UiRenderer both widths are 0 and the caret sits at the alignment point.
    const float start = screen.x + AnchorPoint(label->Alignment()).x * (screen.width - whole);
    caret->SetScreenPosition({start + before, screen.y + screen.height * 0.5f});
}

}  // namespace engine
