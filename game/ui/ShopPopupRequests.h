#pragma once
#include <memory>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Handle.h"
#include "game/session/Session.h"
#include "game/ui/PopupRequest.h"

namespace farmshop {

class PopupManager;
class ShopManager;

// The requests of a shop's desks for the hiring and the upgrade popup, with the shop to show.
// The world does not link against those popups: a request takes its popup class from the scene's
// popup that declares the request class (PopupFor<HRPopupRequest>), found when it is made, so the
// desks work whether or not the popups exist.
//
//   ShopPopupRequest::Request<HRPopupRequest>(popups, this, shop);
class ShopPopupRequest : public PopupRequest {
public:
    ShopPopupRequest(PopupRequester requester, ShopManager& shop, std::type_index popupType);

    ShopManager* Shop() const { return _shop.Get(); }
    std::type_index PopupType() const final { return _popupType; }

    // Asks the manager for the popup of request class R, dropped when it is already open or queued.
    template <class R>
    static void Request(PopupManager& popups, PopupRequester requester, ShopManager& shop) {
        auto request = std::make_shared<R>(requester, shop, PopupTypeFor(popups, typeid(R)));
        Send(popups, std::move(request));
    }

private:
    // The class of the scene's popup for the request class; the request's own class when the scene
    // has none (the manager then reports the missing popup).
    static std::type_index PopupTypeFor(const PopupManager& popups, std::type_index requestType);
    static void Send(PopupManager& popups, std::shared_ptr<PopupRequest> request);

    engine::Ref<ShopManager> _shop;
    std::type_index _popupType;
};

class HRPopupRequest final : public ShopPopupRequest {
public:
    using ShopPopupRequest::ShopPopupRequest;
};

class UpgradePopupRequest final : public ShopPopupRequest {
public:
    using ShopPopupRequest::ShopPopupRequest;
};

// The request for the popup a desk asks the session for.
void RequestShopPopup(PopupManager& popups, ShopPopup popup, PopupRequester requester,
                      ShopManager& shop);

}  // namespace farmshop
