#pragma once
// The tutorial's instruction box at the top of the HUD: a text in a rounded panel that pops in
// with each step's instruction, pulses gently while it is shown, ticks off a finished step and
// shrinks away.
//
//   TutorialText& box = TutorialText::Create(*gameUI.InstructionBoxSlot());
//   box.SetText("Walk over the cash to collect it");
//   box.Complete();   // the tick pops, then the box hides
//
// The box lets every touch through, so it never keeps a tap from what lies below.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Label;
class RectTransform;
class Transform;
}  // namespace engine

namespace farmshop {

class TutorialText : public engine::Component {
public:
    static constexpr float ShowSeconds = 0.3f;
    static constexpr float PulseScale = 1.05f;
    static constexpr float PulseSeconds = 0.7f;

    struct Settings {
        engine::Ref<engine::Transform> container;  // scaled to show and hide the box
        engine::Ref<engine::Transform> pulseContainer;
        engine::Ref<engine::Label> text;
        engine::Ref<engine::Image> doneMark;  // shown when a step is finished
    };

    // Fills the HUD's instruction box slot and shows it (the box itself starts shrunk away).
    static TutorialText& Create(engine::RectTransform& slot);

    void SetText(std::string text);
    void Hide();
    // The short pop of a finished step: the tick shows and the box punches, then hides.
    void Complete();

    const engine::Label& Text() const { return *_settings.text.Get(); }
    engine::Transform& Container() const { return *_settings.container.Get(); }
    const engine::Image& DoneMark() const { return *_settings.doneMark.Get(); }

protected:
    void Awake() override;

private:
    Settings _settings;
};

}  // namespace farmshop
