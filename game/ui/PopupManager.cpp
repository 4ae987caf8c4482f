/*
 * Keeps a list of open requests and a waiting queue per screen section, and turns changes in them
 * into calls on the popups. Requests enter through RequestPopup or OpenPopupOnTop and reach the
 * popup in OpenPopup; ClosePopup takes them out, brings hidden popups back and starts the next
 * queued one. A request joins or leaves its list before its popup is opened or closed, so handlers
 * see the new state. Open has two meanings here: a temporarily hidden popup still counts in the
 * lists, but not by its own IsOpen.
 */
#include "game/ui/PopupManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/presentation/CameraController.h"
#include "game/session/Session.h"

namespace farmshop {
namespace {

bool IsOfPopupType(const PopupRequest& request, std::type_index popupType,
                   PopupRequester requester) {
    // An empty requester matches every request for the popup; a given one must be equal.
    return request.PopupType() == popupType && (!requester || request.Requester() == requester);
}

template <class Requests>
bool AnyOfPopupType(const Requests& requests, std::type_index popupType,
                    PopupRequester requester = {}) {
    return std::any_of(requests.begin(), requests.end(), [&](const auto& request) {
        return IsOfPopupType(*request, popupType, requester);
    });
}

bool IsOpen(const engine::Ref<Popup>& popup) {
    const Popup* live = popup.Get();
    return live && live->IsOpen();
}

}  // namespace

PopupRequest* PopupManager::ScreenSectionPopups::TopPopup() const {
    if (!OpenPopups.empty()) {
        return OpenPopups.back().get();
    }
    return PopupQueue.empty() ? nullptr : PopupQueue.front().get();
}

void PopupManager::Init() {
    for (Popup* popup : GetWorld().FindObjectsByType<Popup>()) {
        _allPopups.emplace_back(popup);
    }
    // A second pass, so that the list is complete when the first popup's Init runs. Popups that
    // share a section find its entry already made and leave it alone.
    for (const engine::Ref<Popup>& popup : _allPopups) {
        popup->Init();
        _screenSectionPopups.try_emplace(popup->GetScreenSection());
    }
}

void PopupManager::RequestPopup(std::shared_ptr<PopupRequest> request, bool checkAlreadyOpen) {
    Popup* popup = GetPopup(*request);
    if (!popup) {
        engine::Log::Error(
            "Trying to open popup with request type {}, but it cannot be found. Did you forget to "
            "add it to the scene?",
            request->RequestTypeName());
        return;
    }
    ScreenSectionPopups& section = _screenSectionPopups[popup->GetScreenSection()];
    if (section.OpenPopups.empty()) {
        OpenPopup(section, std::move(request));
        return;
    }
    const std::type_index popupType = request->PopupType();
    // Only popup classes are compared, so a request from a different requester is dropped too.
    // With B queued behind A, another B is dropped; with the flag false it waits and is shown
    // after the first.
    if (checkAlreadyOpen && (AnyOfPopupType(section.PopupQueue, popupType) ||
                             AnyOfPopupType(section.OpenPopups, popupType))) {
        return;
    }
    section.PopupQueue.push_back(std::move(request));
}

void PopupManager::RequestPopupAfterAllClosed(std::shared_ptr<PopupRequest> request) {
    StartRoutine(RequestAfterAllClosedRoutine(std::move(request)));
}

void PopupManager::OpenPopupOnTop(std::shared_ptr<PopupRequest> request, bool hideUnderneath) {
    const Popup* popup = GetPopup(*request);
    if (!popup) {
        return;
    }
    ScreenSectionPopups& section = _screenSectionPopups[popup->GetScreenSection()];
    // One popup object serves a request class, so it cannot show a second request while the first
    // is open. The new request is dropped here, not queued.
    const std::type_index requestType = request->RequestType();
    if (std::any_of(section.OpenPopups.begin(), section.OpenPopups.end(),
                    [&](const auto& open) { return open->RequestType() == requestType; })) {
        engine::Log::Error("Multiple open popups of the same type are not allowed.");
        return;
    }
    if (hideUnderneath) {
        // The hidden popups' requests stay in OpenPopups, which is how ClosePopup finds them
        // again.
        for (const auto& open : section.OpenPopups) {
            if (Popup* underneath = GetPopup(*open)) {
                underneath->CloseTemporarily();
            }
        }
    }
    OpenPopup(section, std::move(request));
}

// With A hidden under B and C queued, closing B leaves A in the list and shows it again, while C
// keeps waiting. Closing A then empties the list, so C opens, and only after that is
// PopupClosedEvent raised for A. Without a matching open request nothing happens, so closing twice
// does no harm.
void PopupManager::ClosePopup(Popup* popup, PopupRequester requester) {
    if (!popup) {
        return;
    }
    auto found = _screenSectionPopups.find(popup->GetScreenSection());
    if (found == _screenSectionPopups.end()) {
        return;
    }
    ScreenSectionPopups& section = found->second;
    const std::type_index popupType = typeid(*popup);
    auto open = std::find_if(
        section.OpenPopups.begin(), section.OpenPopups.end(),
        [&](const auto& request) { return IsOfPopupType(*request, popupType, requester); });
    if (open == section.OpenPopups.end()) {
        return;
    }
    // Keeps the request alive past the erase, as PopupClosedEvent still needs it at the end.
    const std::shared_ptr<PopupRequest> closed = *open;
    section.OpenPopups.erase(open);
    popup->Close();
    // Everything hidden underneath comes back, not only the new topmost popup.
    for (std::size_t i = 0; i < section.OpenPopups.size(); ++i) {
        Popup* underneath = GetPopup(*section.OpenPopups[i]);
        if (underneath && !underneath->IsOpen()) {
            underneath->OpenAfterTemporaryClose();
        }
    }
    if (section.OpenPopups.empty() && !section.PopupQueue.empty()) {
        std::shared_ptr<PopupRequest> next = std::move(section.PopupQueue.front());
        section.PopupQueue.pop_front();
        OpenPopup(section, std::move(next));
    }
    PopupClosedEvent.Raise(*closed);
}

void PopupManager::CloseAllPopups() {
    for (auto& [screenSection, section] : _screenSectionPopups) {
        // Cleared first, so that nothing waiting can follow. Each popup's Close still runs in
        // full; only the manager's PopupClosedEvent is left out.
        section.PopupQueue.clear();
        // Taken out first: a close handler that requests a popup finds the section free.
        const auto open = std::exchange(section.OpenPopups, {});
        for (const auto& request : open) {
            if (Popup* popup = GetPopup(*request)) {
                popup->Close();
            }
        }
    }
}

void PopupManager::CloseAllPopupsOf(PopupRequester requester) {
    for (auto& [screenSection, section] : _screenSectionPopups) {
        for (std::size_t i = section.OpenPopups.size(); i-- > 0;) {
            // Handlers run by a close may remove more entries, so the index is checked against the
            // present size. Going down from the top, an erase does not shift the entries still to
            // be visited.
            if (i < section.OpenPopups.size()) {
                ClosePopup(GetPopup(*section.OpenPopups[i]), requester);
            }
        }
    }
}

bool PopupManager::IsShowingPopup() const {
    // Asks the popups themselves, so one that is hidden temporarily or playing its close animation
    // does not count.
    return std::ranges::any_of(_allPopups, IsOpen);
}

std::vector<Popup*> PopupManager::GetOpenPopups() const {
    std::vector<Popup*> open;
    for (const engine::Ref<Popup>& popup : _allPopups) {
        if (IsOpen(popup)) {
            open.push_back(popup.Get());
        }
    }
    return open;
}

bool PopupManager::IsShowingOrQueuedPopupOfType(std::type_index popupType,
                                                PopupRequester requester) const {
    const Popup* popup = GetPopupOfType(popupType);
    if (!popup) {
        return false;
    }
    const ScreenSectionPopups* section = GetScreenSectionPopups(popup->GetScreenSection());
    return section && (AnyOfPopupType(section->OpenPopups, popupType, requester) ||
                       AnyOfPopupType(section->PopupQueue, popupType, requester));
}

Popup* PopupManager::GetPopupOfType(std::type_index popupType) const {
    for (const engine::Ref<Popup>& popup : _allPopups) {
        if (Popup* live = popup.Get(); live && std::type_index(typeid(*live)) == popupType) {
            return live;
        }
    }
    return nullptr;
}

Popup* PopupManager::GetPopupOfRequestType(std::type_index requestType) const {
    for (const engine::Ref<Popup>& popup : _allPopups) {
        if (Popup* live = popup.Get(); live && live->RequestType() == requestType) {
            return live;
        }
    }
    return nullptr;
}

Popup* PopupManager::GetPopup(const PopupRequest& request) const {
    return GetPopupOfRequestType(request.RequestType());
}

const PopupManager::ScreenSectionPopups* PopupManager::GetScreenSectionPopups(
    ScreenSection section) const {
    auto found = _screenSectionPopups.find(section);
    return found == _screenSectionPopups.end() ? nullptr : &found->second;
}

// The section keeps the request and the popup is handed it as well, so the callers' moves end here.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void PopupManager::OpenPopup(ScreenSectionPopups& section, std::shared_ptr<PopupRequest> request) {
    // Listed before it opens, so a popup requested from within OnOpen finds the section taken and
    // is queued.
    section.OpenPopups.push_back(request);
    if (Popup* popup = GetPopup(*request)) {
        popup->Open(request);
    }
    PopupOpenedEvent.Raise(*request);
}

engine::Routine PopupManager::RequestAfterAllClosedRoutine(std::shared_ptr<PopupRequest> request) {
    // Four of the frame waits are unconditional: a call in frame 10 makes its request in frame 14
    // at the earliest.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    while (IsShowingPopup()) {
        co_await engine::NextFrame();
    }
    while (IsCameraFocusing()) {
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // Popups are not checked again after the camera's wait. If one has opened in the same section
    // meanwhile, the request is queued behind it, or dropped when its own popup is already open or
    // queued.
    RequestPopup(std::move(request), true);
}

bool PopupManager::IsCameraFocusing() const {
    const Session* session = Session::Of(*this);
    const CameraController* camera = session ? session->GetCameraController() : nullptr;
    // False without a session or camera, so the routine above does not wait for a camera that is
    // not there.
    return camera && camera->IsFocusing();
}

}  // namespace farmshop
