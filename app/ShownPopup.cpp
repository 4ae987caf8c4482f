#include "app/ShownPopup.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "game/scene/GameController.h"
#include "game/ui/MissionsPopup.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/ShopPopupRequests.h"
#include "game/world/ShopManager.h"

namespace farmshop {
namespace {

struct ShowablePopup {
    std::string_view name;
    std::function<void(GameController&, PopupManager&)> open;
};

ShopManager* FirstShop(const GameController& session) {
    const auto& shops = session.Shops();
    return shops.empty() ? nullptr : shops.front().Get();
}

void OpenShopPopup(GameController& session, PopupManager& popups, ShopPopup popup) {
    if (ShopManager* shop = FirstShop(session)) {
        RequestShopPopup(popups, popup, RequesterOf(session), *shop);
    }
}

const std::vector<ShowablePopup>& Table() {
    static const std::vector<ShowablePopup> table = {
        {"UpgradePopup",
         [](GameController& session, PopupManager& popups) {
             OpenShopPopup(session, popups, ShopPopup::Upgrade);
         }},
        {"HRPopup",
         [](GameController& session, PopupManager& popups) {
             OpenShopPopup(session, popups, ShopPopup::Hiring);
         }},
        {"MissionsPopup",
         [](GameController& session, PopupManager& popups) {
             popups.RequestPopup(std::make_shared<MissionsPopupRequest>(RequesterOf(session)));
         }},
        {"SettingsPopup",
         [](GameController&, PopupManager& popups) {
             popups.RequestPopup(std::make_shared<SettingsPopupRequest>(PopupRequester{}));
         }},
    };
    return table;
}

}  // namespace

std::vector<std::string> ShowablePopups() {
    std::vector<std::string> names;
    for (const ShowablePopup& popup : Table()) {
        names.emplace_back(popup.name);
    }
    return names;
}

void ShowPopupAtStart(std::string_view name) {
    GameController* session = GameController::TryInstance();
    const auto popup = std::ranges::find(Table(), name, &ShowablePopup::name);
    if (session == nullptr || popup == Table().end()) {
        engine::Log::Error("Cannot show the popup '{}' at start", engine::Log::Clipped(name));
        return;
    }
    const auto open = [open = popup->open] {
        GameController* current = GameController::TryInstance();
        if (PopupManager* popups = current ? current->GetPopupManager() : nullptr) {
            open(*current, *popups);
        }
    };
    session->InitializationCompletedEvent.Subscribe(open);
}

}  // namespace farmshop
