#pragma once
// The stand-in session of the screen tests: as PresentationTestSession, and besides it sets up
// the popups before initialisation completes and opens a shop's popup when a desk asks for one.
#include <typeindex>
#include <utility>

#include "game/ui/PopupManager.h"
#include "game/ui/ShopPopupRequests.h"
#include "tests/game/presentation/PresentationTestSession.h"

namespace farmshop::testing {

class ScreenTestSession : public PresentationTestSession {
public:
    explicit ScreenTestSession(TestSession::Settings settings,
                               engine::Ref<OverlayElements> overlays = nullptr)
        : PresentationTestSession(std::move(settings), overlays) {}

    void RequestShopPopup(ShopPopup popup, ShopManager& shop, engine::ObjectId requester) override {
        TestSession::RequestShopPopup(popup, shop, requester);
        if (PopupManager* popups = GetPopupManager()) {
            farmshop::RequestShopPopup(*popups, popup, requester, shop);
        }
    }
    bool IsShowingOrQueuedPopupOfType(std::type_index popupType) const override {
        const PopupManager* popups = GetPopupManager();
        return popups && popups->IsShowingOrQueuedPopupOfType(popupType);
    }

protected:
    void InitAbove() override {
        PresentationTestSession::InitAbove();
        if (PopupManager* popups = GetPopupManager()) {
            popups->Init();
        }
    }
};

}  // namespace farmshop::testing
