#pragma once
#include <deque>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupRequest.h"
#include "game/ui/ScreenSection.h"

namespace farmshop {

// Opens and closes the game's popups by request. For each screen section it keeps the requests
// whose popups are open (the last one on top) and a first-in first-out queue of requests waiting
// for the section to be free; sections are independent of each other. The popup for a request is
// the one whose RequestType is the request's class; there is one popup object per request class.
//
//   popups.RequestPopup(std::make_shared<SettingsPopupRequest>(this));
//   popups.ClosePopupOfType<SettingsPopup>();
//
// Traps: only popups present and active in the scene when Init runs are known. Closing raises
// PopupClosedEvent after the next queued popup of the section has already started opening;
// CloseAllPopups() raises no closed events at all.
class PopupManager : public engine::Component {
public:
    struct ScreenSectionPopups {
        std::vector<std::shared_ptr<PopupRequest>> OpenPopups;  // opening order, last on top
        std::deque<std::shared_ptr<PopupRequest>> PopupQueue;

        // The topmost open request, else the next queued one, else none.
        PopupRequest* TopPopup() const;
    };

    // Collects the scene's popups, initialises each and makes the sections they use.
    void Init();

    // Opens now if the section shows nothing, else queues. With checkAlreadyOpen a request whose
    // popup is already open or queued in the section is dropped.
    void RequestPopup(std::shared_ptr<PopupRequest> request, bool checkAlreadyOpen = true);
    // Requests once no popup is showing and the camera has finished its tour.
    void RequestPopupAfterAllClosed(std::shared_ptr<PopupRequest> request);
    // Opens at once above the section's open popups, optionally hiding them until it closes.
    void OpenPopupOnTop(std::shared_ptr<PopupRequest> request, bool hideUnderneath);

    // Closes the popup's open request (of that requester, when one is given).
    void ClosePopup(Popup* popup, PopupRequester requester = {});
    template <class P>
    void ClosePopupOfType(PopupRequester requester = {}) {
        ClosePopup(GetPopupOfType(typeid(P)), requester);
    }
    template <class R>
    void ClosePopupOfRequestType(PopupRequester requester = {}) {
        ClosePopup(GetPopupOfRequestType(typeid(R)), requester);
    }
    // Empties every queue and closes every open popup without closed events.
    void CloseAllPopups();
    // Closes the requester's open popups, topmost first, with closed events; queues are kept.
    void CloseAllPopupsOf(PopupRequester requester);

    bool IsShowingPopup() const;
    // In the order Init found them.
    std::vector<Popup*> GetOpenPopups() const;
    template <class P>
    bool IsShowingOrQueuedPopupOfType(PopupRequester requester = {}) const {
        return IsShowingOrQueuedPopupOfType(typeid(P), requester);
    }
    // False when the scene has no popup of that class.
    bool IsShowingOrQueuedPopupOfType(std::type_index popupType,
                                      PopupRequester requester = {}) const;

    // The first popup whose own class is exactly P.
    template <class P>
    P* GetPopupOfType() const {
        return static_cast<P*>(GetPopupOfType(typeid(P)));
    }
    Popup* GetPopupOfType(std::type_index popupType) const;
    template <class R>
    Popup* GetPopupOfRequestType() const {
        return GetPopupOfRequestType(typeid(R));
    }
    Popup* GetPopupOfRequestType(std::type_index requestType) const;
    Popup* GetPopup(const PopupRequest& request) const;

    // Null for a section that no popup of the scene uses.
    const ScreenSectionPopups* GetScreenSectionPopups(ScreenSection section) const;

    engine::Event<const PopupRequest&> PopupOpenedEvent;
    engine::Event<const PopupRequest&> PopupClosedEvent;

private:
    void OpenPopup(ScreenSectionPopups& section, std::shared_ptr<PopupRequest> request);
    engine::Routine RequestAfterAllClosedRoutine(std::shared_ptr<PopupRequest> request);
    bool IsCameraFocusing() const;

    std::vector<engine::Ref<Popup>> _allPopups;
    std::map<ScreenSection, ScreenSectionPopups> _screenSectionPopups;
};

}  // namespace farmshop
