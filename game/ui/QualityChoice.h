#pragma once
// One graphics quality button of the settings popup: the level's name, and a highlight while it
// is the level in use.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {
class RectTransform;
}

namespace farmshop {

class QualityChoice : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> buttonImage;  // the highlight
        engine::Ref<engine::Label> buttonText;
    };

    static QualityChoice& Add(engine::RectTransform& parent, glm::vec2 position);

    void UpdateButton(std::string name, int qualityIndex, int currentQuality);
    engine::Button* GetButton() const { return _settings.button.Get(); }
    bool Highlighted() const;
    std::string Name() const;

private:
    Settings _settings;
};

}  // namespace farmshop
