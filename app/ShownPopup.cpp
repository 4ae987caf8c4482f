/*
 * Opens a popup chosen by name once the session has finished initialising. A static table pairs
 * each name with a function that makes the request; ShowablePopups lists the names, and
 * ShowPopupAtStart looks one up and hooks its function to the session's completion event. The
 * session must therefore exist before ShowPopupAtStart is called, while its popup manager is
 * needed only when the event fires.
 */
#include "app/ShownPopup.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "game/economy/Currencies.h"
#include "game/economy/PlayerStats.h"
#include "game/scene/GameController.h"
#include "game/ui/AdBreakPopup.h"
#include "game/ui/BonusDropPopup.h"
#include "game/ui/ChestSuccessPopup.h"
#include "game/ui/FrameworkSettingsPopup.h"
#include "game/ui/IAPShopPopup.h"
#include "game/ui/LevelUpPopup.h"
#include "game/ui/MissionsPopup.h"
#include "game/ui/NoAdPopup.h"
#include "game/ui/PopupManager.h"
#include "game/ui/QuitGamePopup.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/ShopPopupRequests.h"
#include "game/world/Player.h"
#include "game/world/ShopManager.h"

namespace farmshop {
namespace {

// The name is a view without storage of its own, which holds because the entries are built from
// string literals.
struct ShowablePopup {
    std::string_view name;
    std::function<void(GameController&, PopupManager&)> open;
};

// Null both for an empty list and when the first reference is empty; a later shop is not tried.
ShopManager* FirstShop(const GameController& session) {
    const auto& shops = session.Shops();
    return shops.empty() ? nullptr : shops.front().Get();
}

// With no first shop, nothing is requested and no error is logged.
void OpenShopPopup(GameController& session, PopupManager& popups, ShopPopup popup) {
    if (ShopManager* shop = FirstShop(session)) {
        RequestShopPopup(popups, popup, RequesterOf(session), *shop);
    }
}

// Upper bound for trying the purchase in "IAPShopPopup.Failure": a wallet of 4 gems tries it, one
// of 5 or more just gets the shop.
constexpr int kOfferOneGems = 5;

// Requests the shop, then asks the manager for the popup of that request type. The result is null
// when there is none or it is of another class, so callers that go on to use it check first.
IAPShopPopup* OpenGemShop(GameController& session, PopupManager& popups, FocusType focus) {
    popups.RequestPopup(std::make_shared<IAPShopPopupRequest>(RequesterOf(session), focus));
    return dynamic_cast<IAPShopPopup*>(popups.GetPopupOfRequestType<IAPShopPopupRequest>());
}

// Built on the first call and shared afterwards. Callers rely on getting the same vector each
// time, as ShowPopupAtStart compares an iterator from one call with end() from another.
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
        {"LevelUpPopup",
         [](GameController& session, PopupManager& popups) {
             // The celebration of the first level-up, without its XP.
             popups.RequestPopup(
                 std::make_shared<LevelUpPopupRequest>(RequesterOf(*session.GetPlayer()), 1, 2));
         }},
        {"MissionsPopup",
         [](GameController& session, PopupManager& popups) {
             popups.RequestPopup(std::make_shared<MissionsPopupRequest>(RequesterOf(session)));
         }},
        {"IAPShopPopup",
         [](GameController& session, PopupManager& popups) {
             OpenGemShop(session, popups, FocusType::None);
         }},
        {"IAPShopPopup.Chests",
         [](GameController& session, PopupManager& popups) {
             OpenGemShop(session, popups, FocusType::Chests);
         }},
        {"IAPShopPopup.Failure",
         [](GameController& session, PopupManager& popups) {
             // Offer 1 costs more gems than a new player has, so nothing is bought.
             if (IAPShopPopup* shop = OpenGemShop(session, popups, FocusType::None);
                 shop && session.GetPlayer()->Stats().PremiumCurrency() < kOfferOneGems) {
                 shop->PurchaseBucksForGems("offer1");
             }
         }},
        {"IAPShopPopup.ChestReward",
         [](GameController& session, PopupManager& popups) {
             if (IAPShopPopup* shop = OpenGemShop(session, popups, FocusType::None)) {
                 // Opens the reward screen straight from the shop's own parts with a fixed 500
                 // cash and 3 coins, so no chest purchase is needed to see it.
                 shop->Parts().chestSuccessPopup->Open(Currencies{.Cash = 500, .Coin = 3});
             }
         }},
        {"BonusDropPopup",
         [](GameController& session, PopupManager& popups) {
             popups.RequestPopup(std::make_shared<BonusDropPopupRequest>(RequesterOf(session)));
         }},
        {"AdBreakPopup",
         [](GameController& session, PopupManager& popups) {
             popups.RequestPopup(std::make_shared<AdBreakPopupRequest>(RequesterOf(session), 250));
         }},
        {"NoAdPopup",
         [](GameController& session, PopupManager& popups) {
             popups.RequestPopup(std::make_shared<NoAdPopupRequest>(RequesterOf(session)));
         }},
        {"SettingsPopup",
         [](GameController&, PopupManager& popups) {
             popups.RequestPopup(std::make_shared<SettingsPopupRequest>(PopupRequester{}));
         }},
        {"framework::SettingsPopup",
         [](GameController&, PopupManager& popups) {
             popups.RequestPopup(
                 std::make_shared<framework::SettingsPopupRequest>(PopupRequester{}));
         }},
        {"QuitGamePopup",
         [](GameController&, PopupManager& popups) {
             popups.RequestPopup(std::make_shared<QuitGamePopupRequest>(PopupRequester{}));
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
    // The whole name has to match, case included, so "IAPShopPopup" never picks
    // "IAPShopPopup.Chests".
    const auto popup = std::ranges::find(Table(), name, &ShowablePopup::name);
    if (session == nullptr || popup == Table().end()) {
        engine::Log::Error("Cannot show the popup '{}' at start", engine::Log::Clipped(name));
        return;
    }
    // Copies the function but not the session pointer. The session and its popup manager are
    // looked up again when the event fires, and if either is absent then, nothing opens.
    const auto open = [open = popup->open] {
        GameController* current = GameController::TryInstance();
        if (PopupManager* popups = current ? current->GetPopupManager() : nullptr) {
            open(*current, *popups);
        }
    };
    session->InitializationCompletedEvent.Subscribe(open);
}

}  // namespace farmshop
