#pragma once
// TextField: one line of text a player types into, such as a developer console's command line.
//
//   RectTransform& field = ...;    // with an Image that catches presses
//   Label& text = ...;             // a child showing the text
//   RectTransform& caret = ...;    // a thin Image, also a child
//   auto& input = field.GetGameObject().AddComponent<TextField>();
//   input.Configure({.label = text, .caret = caret, .characterLimit = 64});
//   input.Submitted.Subscribe([](const std::string& line) { ... });
//
// Focus. A press on the field (or on something inside it) or Focus() selects it in the
// EventSystem, which starts Input's text input (a phone shows its on-screen keyboard); a press
// anywhere else, Escape, Blur(), another field taking the focus, or disabling the field drops it
// and stops text input. Only an interactable, active and enabled field takes the focus.
//
// Editing, each frame while focused: the typed text (Input::InputString, without control
// characters and broken UTF-8) goes in at the caret, as long as the text stays within
// characterLimit characters (0: no limit); then Backspace deletes the character before the caret,
// Delete the one after it, Left/Right move the caret one character and Home/End to the ends;
// Return raises Submitted(text) and keeps the focus. A character is a UTF-8 code point. Every
// change of the text raises TextChanged(text), SetText's too.
//
// Drawing. The label shows the text with its own font and alignment. While focused the caret is
// shown, blinking on unscaled time (half of blinkPeriod shown, half hidden, and shown afresh at
// every edit or move), with its pivot placed after the text before the caret as the UiRenderer's
// font measures it, at the label's middle height; unfocused it is hidden.
//
// Traps: the caret assumes the text fits on one line, and without a UiRenderer font it stays at
// the text's start. Leave the label's RichText off, or typed markup would colour the text. Keys
// the field reads reach everyone's GetKey as well (Escape, the arrows, W/A/S/D); Input::Typing
// tells them the keys type text, and the axes leave them out then.
#include <cstddef>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Input;
class Label;
class RectTransform;

class TextField : public Selectable, public IPointerDownHandler, public ISelectHandler {
public:
    struct Settings {
        Ref<Label> label;
        Ref<RectTransform> caret;
        std::size_t characterLimit = 0;  // code points; 0: any number
        float blinkPeriod = 1.0f;        // seconds of unscaled time
    };

    Event<const std::string&> TextChanged;
    Event<const std::string&> Submitted;

    void Configure(Settings settings);

    const std::string& Text() const { return _text; }
    // Cut to the character limit; the caret goes to the end.
    void SetText(std::string text);
    // The caret's place, in bytes of Text() (always at the start of a character).
    std::size_t CaretPosition() const { return _caret; }
    bool Focused() const { return _focused; }
    // Shown in this frame: focused and in the shown half of a blink.
    bool CaretVisible() const;

    void Focus();
    void Blur();

    void OnPointerDown(const PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    // Presses reach the field only through the EventSystem, which a scene may not have made yet.
    void Awake() override;
    void Update() override;
    void OnDisable() override { Blur(); }

private:
    void Type(const std::string& typed);
    void Edit(const Input& input);
    void Erase(std::size_t begin, std::size_t end);
    void MoveCaret(std::size_t position);
    void Changed();
    void RestartBlink();
    void ShowText();
    void PlaceCaret();

    Settings _settings;
    std::string _text;
    std::size_t _caret = 0;
    bool _focused = false;
    double _blinkStart = 0.0;
};

}  // namespace engine
