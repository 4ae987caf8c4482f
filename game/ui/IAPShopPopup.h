#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupRequest.h"

namespace farmshop {

class ChestSuccessPopup;
class DailyChestsContainer;
class IAPShopPopup;
class TimeService;

// The section the shop opens scrolled to.
enum class FocusType { None = 0, Chests = 1 };

class IAPShopPopupRequest : public PopupRequestFor<IAPShopPopup> {
public:
    IAPShopPopupRequest(PopupRequester requester, FocusType focus)
        : PopupRequestFor(requester), Focus(focus) {}

    FocusType Focus = FocusType::None;
};

// One exchange of gems for cash.
struct BucksOffer {
    std::string_view dealId;
    int gemCost = 0;
    int cashMultiplier = 0;
    std::string_view icon;  // the sprite the success panel shows
};

// The shop: three offers of cash for gems, whose cash grows with the player's level, above the
// daily chests (DailyChestsContainer), in a list that scrolls. A purchase is immediate and shows
// a success panel that closes after two seconds or on its continue button; without the gems it
// shows a failure panel with the player's gem count until its OK button is pressed. Real-money
// products and rewarded videos have no provider in this game, so neither is offered.
//
// Requested by the HUD's shop button (UiShopButton) with focus None; a request with focus Chests
// opens it scrolled down to the chests.
class IAPShopPopup : public PopupFor<IAPShopPopupRequest> {
public:
    static constexpr std::array<BucksOffer, 3> Offers{{
        {"offer1", 5, 1, "cash"},
        {"offer2", 18, 5, "cash"},
        {"offer3", 50, 20, "cash"},
    }};
    static constexpr std::string_view NotEnoughGems = "Not Enough Gems! you have";
    static constexpr float SuccessSeconds = 2.0f;

    struct Settings {
        Popup::Settings popup;
        std::array<engine::Ref<engine::Label>, Offers.size()> bucksOfferAmounts;
        std::array<engine::Ref<engine::Button>, Offers.size()> offerButtons;
        engine::Ref<engine::GameObject> failedPop;
        engine::Ref<engine::Label> failReason;
        engine::Ref<engine::Button> okButton;
        engine::Ref<engine::GameObject> successPop;
        engine::Ref<engine::Image> successProductImage;
        engine::Ref<engine::Label> successProductAmount;
        engine::Ref<engine::Button> continueButton;
        engine::Ref<ChestSuccessPopup> chestSuccessPopup;
        engine::Ref<engine::ScrollView> content;
        engine::Ref<DailyChestsContainer> dailyChestsContainer;
    };

    // The full-screen panel: the offers and the chests in a scrolled list, and the panels of a
    // purchase over them. The daily chests read the time service's clock and keep their progress
    // in the store; without a time service they stay shut.
    static engine::Prefab Template(const TimeService* timeService = nullptr,
                                   engine::PreferenceStore* store = nullptr);

    // The cash of an offer at a level: (level × 150 + 50) × multiplier, wrapping as 32-bit
    // integers do.
    static int BucksValue(int level, int cashMultiplier);

    void Configure(Settings settings);
    ScreenSection GetScreenSection() const override { return ScreenSection::FullScreen; }
    void Init() override;

    // Hides the purchase panels and shows each offer's cash at the player's level.
    void RefreshStore();
    int GetCurrentBucksValue(int cashMultiplier) const;
    // The offer with that id; an unknown id does nothing.
    void PurchaseBucksForGems(std::string_view dealId);
    void PurchaseBucksForGems(int gemCost, int cashMultiplier, std::string_view icon);
    void HandleManualSuccessPop(int amount, std::string_view icon);
    void HandleManualFail(int amount, std::string_view reason);
    // Hides the success and the failure panel.
    void CloseOffer();

    const Settings& Parts() const { return _settings; }

protected:
    void OnOpen() override;
    void OnDestroy() override;

private:
    engine::Routine WaitAndClose(float delay, engine::Ref<engine::GameObject> toClose);
    engine::Routine FocusRoutine();

    Settings _settings;  // its popup part is Popup's, left empty here
    std::array<engine::SubscriptionId, Offers.size()> _offerSubscriptions{};
    engine::RoutineHandle _successClose;
};

}  // namespace farmshop
