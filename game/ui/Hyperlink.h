#pragma once
// A label that is a link: a tap on it opens its one address in the system browser. Labels hold
// plain text, so the whole label is the link; a sentence with a link in it is laid out as labels
// side by side, the link one of them.
//
//   Hyperlink& link = Hyperlink::Add(content, "Privacy", "Privacy policy", {520.0f, 90.0f},
//                                    {.link = links.privacyPolicy, .openWebAddress = launcher});
//
// Only http and https addresses are opened (engine::OpenWebAddress): a file:, javascript: or any
// other link is refused with a warning naming it, and the launcher is not called. Without a
// launcher a tap does nothing.
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/platform/WebBrowser.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class RectTransform;
}

namespace farmshop {

class Hyperlink : public engine::Component, public engine::IPointerClickHandler {
public:
    struct Settings {
        std::string link;
        engine::WebLauncher openWebAddress;
    };

    // A label of `text` in the links' colour that opens `settings.link`.
    static Hyperlink& Add(engine::RectTransform& parent, std::string name, std::string text,
                          glm::vec2 size, Settings settings);

    void Configure(Settings settings) { _settings = std::move(settings); }
    // True when the address went to the launcher and it started.
    bool Open() const;
    void OnPointerClick(const engine::PointerEventData& event) override;

private:
    Settings _settings;
};

}  // namespace farmshop
