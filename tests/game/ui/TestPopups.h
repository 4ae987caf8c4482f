#pragma once
// Popup classes for tests: each Id is its own popup class with its own request class, in a chosen
// section, with or without the movement rules and an animation container.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupRequest.h"

namespace farmshop::testing {

template <int Id, ScreenSection Section, bool Obstructs = true>
class TestPopup;

template <int Id, ScreenSection Section, bool Obstructs = true>
class TestRequest : public PopupRequestFor<TestPopup<Id, Section, Obstructs>> {
public:
    using PopupRequestFor<TestPopup<Id, Section, Obstructs>>::PopupRequestFor;
};

template <int Id, ScreenSection Section, bool Obstructs>
class TestPopup : public PopupFor<TestRequest<Id, Section, Obstructs>> {
public:
    using RequestClass = TestRequest<Id, Section, Obstructs>;

    ScreenSection GetScreenSection() const override { return Section; }
    bool ObstructsPlayerMovement() const override { return Obstructs; }
    bool CloseOnPlayerMovement() const override { return true; }

    static std::shared_ptr<RequestClass> MakeRequest(PopupRequester requester = {}) {
        return std::make_shared<RequestClass>(requester);
    }
};

// Builds a popup object with a view child holding a close button (the view is also the scale
// container when animated) and logs its four events as "<name> open", "<name> opened",
// "<name> close" and "<name> closed".
template <class P>
P& AddPopup(engine::World& world, const std::string& name, std::vector<std::string>& log,
            bool animated = false) {
    engine::GameObject& object = world.CreateGameObject(name);
    engine::GameObject& view = world.CreateGameObject(name + "View", &object.GetTransform());
    engine::GameObject& close = world.CreateGameObject(name + "Close", &view.GetTransform());
    P& popup = object.AddComponent<P>();
    Popup::Settings settings;
    settings.view = view;
    if (animated) {
        settings.animationScaleContainer = view.GetTransform();
    }
    settings.closeButton = close.AddComponent<engine::Button>();
    popup.ConfigurePopup(std::move(settings));
    popup.OpenEvent.Subscribe([&log, name](Popup&) { log.push_back(name + " open"); });
    popup.OpenedEvent.Subscribe([&log, name](Popup&) { log.push_back(name + " opened"); });
    popup.CloseEvent.Subscribe([&log, name](Popup&) { log.push_back(name + " close"); });
    popup.ClosedEvent.Subscribe([&log, name](Popup&) { log.push_back(name + " closed"); });
    return popup;
}

// A tap on the popup's close button.
inline void ClickClose(const Popup& popup) {
    popup.GetTransform()
        .GetChild(0)
        .GetChild(0)
        .GetGameObject()
        .GetComponent<engine::Button>()
        ->OnPointerClick({});
}

}  // namespace farmshop::testing
