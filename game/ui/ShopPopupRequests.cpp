/*
 * Turns a shop desk's wish into a popup request and queues it. A request carries both the shop and
 * the popup class resolved at that moment, so a popup added to the scene afterwards does not
 * change requests already made.
 */
#include "game/ui/ShopPopupRequests.h"

#include "game/ui/Popup.h"
#include "game/ui/PopupManager.h"
#include "game/world/ShopManager.h"

namespace farmshop {

ShopPopupRequest::ShopPopupRequest(PopupRequester requester, ShopManager& shop,
                                   std::type_index popupType)
    : PopupRequest(requester), _shop(shop), _popupType(popupType) {}

std::type_index ShopPopupRequest::PopupTypeFor(const PopupManager& popups,
                                               std::type_index requestType) {
    if (const Popup* popup = popups.GetPopupOfRequestType(requestType)) {
        // Dereferencing gives the popup's dynamic class; typeid(popup) would name only the pointer
        // type.
        return typeid(*popup);
    }
    return requestType;
}

void ShopPopupRequest::Send(PopupManager& popups, std::shared_ptr<PopupRequest> request) {
    popups.RequestPopup(std::move(request), true);
}

void RequestShopPopup(PopupManager& popups, ShopPopup popup, PopupRequester requester,
                      ShopManager& shop) {
    // Any value other than Upgrade asks for the hiring popup.
    if (popup == ShopPopup::Upgrade) {
        ShopPopupRequest::Request<UpgradePopupRequest>(popups, requester, shop);
    } else {
        ShopPopupRequest::Request<HRPopupRequest>(popups, requester, shop);
    }
}

}  // namespace farmshop
