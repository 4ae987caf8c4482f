#pragma once
// The framework's on/off switch: a handle that slides along a coloured fill, and an "ON" or
// "OFF" text that pops in. The switch reads and writes its setting through a getter and a
// setter it is given, so it shows whatever the setting holds when it is enabled.
//
//   toggle.SetGetter([&] { return settings.SfxEnabled(); });
//   toggle.SetSetter([&](bool on) { settings.SetSfxEnabled(on); });
//
// Off, the handle rests where it was built; on, it sits at the mirrored place (its horizontal
// position negated). A tap slides it over 0.2 s while the fill and handle colours blend, the old
// text shrinks away in 0.05 s and the new one grows back in 0.05 s after 0.1 s. Traps: without a
// getter the switch shows off; without a setter a tap only refreshes the view.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace farmshop {

class ToggleButton : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Transform> offText;
        engine::Ref<engine::Transform> onText;
        engine::Ref<engine::RectTransform> handle;
        engine::Ref<engine::Image> fill;
        glm::vec4 offFillColor{1.0f};
        glm::vec4 onFillColor{1.0f};
        std::vector<glm::vec4> offHandleColors;  // parallel to handleImages
        std::vector<glm::vec4> onHandleColors;
        std::vector<engine::Ref<engine::Image>> handleImages;
    };

    // A row under `parent`: the title at its left, the switch at its right.
    static ToggleButton& AddRow(engine::RectTransform& parent, const std::string& title);

    void Configure(Settings settings) { _settings = std::move(settings); }
    void SetGetter(std::function<bool()> getter) { _getter = std::move(getter); }
    void SetSetter(std::function<void(bool)> setter) { _setter = std::move(setter); }

    void OnToggleClicked();
    void RefreshView(bool animate);

    bool IsOn() const { return _getter && _getter(); }
    const Settings& Widgets() const { return _settings; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CompleteTextAndImageTweens();

    Settings _settings;
    std::function<bool()> _getter;
    std::function<void(bool)> _setter;
    glm::vec2 _startHandleAnchoredPosition{0.0f};
    glm::vec2 _oppositeHandleAnchoredPosition{0.0f};
};

}  // namespace farmshop
