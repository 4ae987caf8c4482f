#pragma once
// A speech bubble with a short text for walkthroughs of the UI: each new text pops with a sound,
// and the bubble can be placed anywhere in its parent by a normalised position.
//
//   FloatingTutorialTextBox& bubble = FloatingTutorialTextBox::Create(canvasRect, audio);
//   bubble.SetText("Drag anywhere to walk");
//   bubble.SetNormalizedPosition({0.5f, 0.3f}, false);   // (0, 0) bottom-left, (1, 1) top-right
//
// The sound goes through the scene's AudioController (none: silent). Touches pass through.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

namespace farmshop {

class AudioController;

class FloatingTutorialTextBox : public engine::Component {
public:
    static constexpr std::string_view BubbleSound = "ping";
    static constexpr float MoveSeconds = 0.3f;

    struct Settings {
        engine::Ref<engine::RectTransform> parentRectTransform;
        engine::Ref<engine::RectTransform> ownRectTransform;
        engine::Ref<engine::Label> text;
        engine::Ref<AudioController> audio;
    };

    static FloatingTutorialTextBox& Create(engine::RectTransform& parent,
                                           engine::Ref<AudioController> audio);

    void SetText(std::string text);
    void SetNormalizedPosition(glm::vec2 normalized, bool animate);

    const engine::Label& Text() const { return *_settings.text.Get(); }
    engine::RectTransform& OwnRect() const { return *_settings.ownRectTransform.Get(); }

private:
    Settings _settings;
};

}  // namespace farmshop
