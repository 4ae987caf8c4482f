#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Object.h"

namespace farmshop {

// The object on whose behalf a popup is requested (a world spot, a HUD button, the player), by
// its engine id: popups compare it and never read through it, and an object made after the
// requester was destroyed never passes for it, even at the same address. Empty: no requester.
using PopupRequester = engine::ObjectId;

inline PopupRequester RequesterOf(const engine::Object& object) {
    return object.Id();
}

// What a popup is asked to show. Every concrete request derives from PopupRequestFor<ItsPopup>
// and adds the payload its popup reads; the request's own class picks the popup that shows it.
//
//   class SettingsPopup;
//   class SettingsPopupRequest : public PopupRequestFor<SettingsPopup> {
//       using PopupRequestFor::PopupRequestFor;
//   };
class PopupRequest {
public:
    explicit PopupRequest(PopupRequester requester) : _requester(requester) {}
    virtual ~PopupRequest() = default;

    PopupRequester Requester() const { return _requester; }
    void SetRequester(PopupRequester requester) { _requester = requester; }

    // The popup class that shows this request.
    virtual std::type_index PopupType() const = 0;
    // The request's own class.
    std::type_index RequestType() const { return typeid(*this); }
    // The request's class name without the game's namespace, for log lines.
    std::string RequestTypeName() const;
    // The popup class's name without the game's namespace ("framework::SettingsPopup" keeps its
    // own), for log lines and run reports.
    std::string PopupTypeName() const;

private:
    PopupRequester _requester;
};

template <class P>
class PopupRequestFor : public PopupRequest {
public:
    using PopupRequest::PopupRequest;
    std::type_index PopupType() const final { return typeid(P); }
};

}  // namespace farmshop
