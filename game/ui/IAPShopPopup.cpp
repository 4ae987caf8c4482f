/*
 * Builds the shop's object tree as a prefab and runs its purchases. Template creates the widgets
 * and gathers references to them in a Settings, which Configure hands to the component; Init then
 * connects the buttons, and OnDestroy disconnects them. An opening recomputes the offers' cash
 * and, a frame later, scrolls to the section the request names. A tap on an offer goes from its
 * deal id to its terms, then to the player's stats, and ends in the success or the failure panel.
 * Both panels are hidden through CloseOffer, and the success panel also by a timed routine.
 */
#include "game/ui/IAPShopPopup.h"

#include <cstdint>
#include <utility>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/RectMask.h"
#include "game/economy/PlayerStats.h"
#include "game/session/Session.h"
#include "game/ui/ChestSuccessPopup.h"
#include "game/ui/DailyChestsContainer.h"
#include "game/ui/PopupWidgets.h"
#include "game/world/Player.h"

namespace farmshop {
namespace {

// The viewport is smaller than the panel, which leaves room around the list for the popup's frame.
constexpr glm::vec2 kPanelSize{960.0f, 1400.0f};
constexpr glm::vec2 kViewportSize{900.0f, 1220.0f};
constexpr glm::vec2 kOfferSize{280.0f, 460.0f};
// Distance from the content's top to the chests. The offers' row starts at 120 and is 480 high, so
// it ends at 600 and leaves a gap of 40; a taller row needs a larger value here.
constexpr float kChestsTop = 640.0f;
// The scrollable height follows from the chests' own height plus 40 of space below them, so a
// change to DailyChestsContainer::Height carries over by itself.
constexpr float kContentHeight = kChestsTop + DailyChestsContainer::Height + 40.0f;
constexpr glm::vec4 kDarkText{0.15f, 0.2f, 0.25f, 1.0f};
constexpr glm::vec4 kGreen{0.3f, 0.72f, 0.35f, 1.0f};

engine::Button& AddGreenButton(engine::RectTransform& parent, std::string name, std::string caption,
                               glm::vec2 size, glm::vec2 position) {
    engine::Button& button =
        AddTextButton(parent, std::move(name), "rounded", std::move(caption), size, position);
    // The tint goes on the Image that sits on the button's own object, so AddTextButton has to put
    // one there.
    button.GetGameObject().GetComponent<engine::Image>()->SetColor(kGreen);
    return button;
}

// An offer's card: the cash it gives and a button with its price in gems.
void AddOfferCard(engine::RectTransform& parent, const BucksOffer& offer, glm::vec2 position,
                  engine::Ref<engine::Label>& amount, engine::Ref<engine::Button>& buy) {
    // The deal id doubles as the card's object name, so the cards can be told apart in the tree.
    engine::Image& card =
        AddImage(parent, std::string(offer.dealId), "rounded", kOfferSize, position);
    card.SetColor({1.0f, 0.97f, 0.88f, 1.0f});
    engine::RectTransform& rect = RectOf(card);
    AddImage(rect, "Icon", std::string(offer.icon), {170.0f, 170.0f}, {0.0f, 110.0f});
    engine::Label& label = AddLabel(rect, "Amount", "", {kOfferSize.x, 90.0f}, {0.0f, -20.0f});
    label.SetFontSize(64.0f);
    label.SetColor(kDarkText);
    // The label starts empty and is handed back through the reference, because the amount depends
    // on the player's level and is written by RefreshStore. The price below is fixed and is
    // written once, here.
    amount = label;
    engine::Button& button =
        AddButton(rect, "BuyButton", "rounded", {230.0f, 110.0f}, {0.0f, -150.0f});
    button.GetGameObject().GetComponent<engine::Image>()->SetColor(kGreen);
    engine::RectTransform& buttonRect = RectOf(button);
    // The gem takes no raycasts, so it does not come between a tap and the button beneath it.
    AddImage(buttonRect, "Gem", "premium", {70.0f, 70.0f}, {-60.0f, 0.0f}).SetRaycastTarget(false);
    engine::Label& price = AddLabel(buttonRect, "Price", std::to_string(offer.gemCost),
                                    {110.0f, 100.0f}, {35.0f, 0.0f});
    price.SetFontSize(52.0f);
    price.SetShadowColor(kTextShadow);
    buy = button;
}

// A dimmed layer over the whole panel with a box in the middle; hidden.
engine::RectTransform& AddPurchasePanel(engine::RectTransform& panel, std::string name,
                                        std::string title, glm::vec2 boxSize,
                                        engine::Ref<engine::GameObject>& view) {
    // Created without a size, since StretchOverParent fits it to the panel just below.
    engine::Image& dim = AddImage(panel, std::move(name), "", {});
    dim.SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    engine::RectTransform& rect = RectOf(dim);
    StretchOverParent(rect);
    engine::RectTransform& box = RectOf(AddImage(rect, "Box", "rounded", boxSize));
    // The title's centre stays 80 below the box's top edge whatever the height: a box 640 high
    // puts it at 240, one 460 high at 150.
    engine::Label& titleLabel = AddLabel(box, "Title", std::move(title), {boxSize.x, 110.0f},
                                         {0.0f, boxSize.y * 0.5f - 80.0f});
    titleLabel.SetFontSize(60.0f);
    titleLabel.SetColor(kDarkText);
    // The reference is to the dimmed layer, not to the box, so switching that one object shows or
    // hides the box and everything in it.
    view = dim.GetGameObject();
    dim.GetGameObject().SetActive(false);
    return box;
}

}  // namespace

// The prefab captures both pointers as they are and owns neither, so whatever is passed must
// outlive every instantiation and the chests that receive it. Null is accepted for both, as the
// header's defaults show.
engine::Prefab IAPShopPopup::Template(const TimeService* timeService,
                                      engine::PreferenceStore* store) {
    return engine::Prefab("IAPShopPopup", [timeService, store](engine::GameObject& root) {
        const PopupFrame frame = AddPopupFrame(root, "Shop", kPanelSize);
        Settings settings{.popup = frame.PopupSettings()};

        engine::RectTransform& viewportRect = AddElement(*frame.content, "Viewport", kViewportSize);
        engine::GameObject& viewport = viewportRect.GetGameObject();
        viewport.AddComponent<engine::NonDrawingGraphic>();  // takes the drags
        viewport.AddComponent<engine::RectMask>();
        // The content is a child of the masked viewport, so whatever is added to it scrolls and is
        // clipped. The purchase panels are added to the frame's panel instead, and so stay put
        // over the list.
        engine::RectTransform& content =
            AddElement(viewportRect, "Content", {0.0f, kContentHeight});
        auto& scroll = viewport.AddComponent<engine::ScrollView>();
        scroll.Configure({.viewport = viewportRect, .content = content});
        settings.content = scroll;

        engine::Label& offersTitle = AddLabel(content, "OffersTitle", "Gems for Cash",
                                              {kViewportSize.x, 100.0f}, {0.0f, -60.0f});
        offersTitle.SetFontSize(60.0f);
        offersTitle.GetGameObject().GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 1.0f},
                                                                                      {0.5f, 1.0f});
        engine::RectTransform& offers = AddElement(content, "Offers", {kViewportSize.x, 480.0f});
        // With anchors and pivot at the top edge, the position below is measured down from the
        // content's top: the row covers 120 to 600 and does not shift if the content's height
        // changes.
        offers.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        offers.SetPivot({0.5f, 1.0f});
        offers.SetAnchoredPosition({0.0f, -120.0f});
        for (std::size_t i = 0; i < Offers.size(); ++i) {
            // Centres three cards with gaps of 20: i = 0, 1, 2 gives x = -300, 0, 300. The
            // subtracted 1 is the middle index, so another number of offers needs another value.
            const float x = (static_cast<float>(i) - 1.0f) * (kOfferSize.x + 20.0f);
            AddOfferCard(offers, Offers[i], {x, 0.0f}, settings.bucksOfferAmounts[i],
                         settings.offerButtons[i]);
        }

        engine::RectTransform& success = AddPurchasePanel(
            *frame.panel, "SuccessPop", "Purchase Complete", {720.0f, 640.0f}, settings.successPop);
        settings.successProductImage =
            AddImage(success, "ProductImage", "cash", {220.0f, 220.0f}, {0.0f, 60.0f});
        engine::Label& amount =
            AddLabel(success, "ProductAmount", "", {600.0f, 100.0f}, {0.0f, -110.0f});
        amount.SetFontSize(64.0f);
        amount.SetColor(kDarkText);
        settings.successProductAmount = amount;
        settings.continueButton =
            AddGreenButton(success, "ContinueButton", "Continue", {360.0f, 120.0f}, {0, -230});

        engine::RectTransform& failed = AddPurchasePanel(*frame.panel, "FailedPop", "Oops!",
                                                         {720.0f, 460.0f}, settings.failedPop);
        engine::Label& reason = AddLabel(failed, "FailReason", "", {660.0f, 120.0f}, {0, 10});
        reason.SetFontSize(48.0f);
        reason.SetColor(kDarkText);
        settings.failReason = reason;
        settings.okButton = AddGreenButton(failed, "OkButton", "OK", {300.0f, 120.0f}, {0, -140});

        // Created before the chests' container, which takes it by reference, and placed on the
        // panel so that it does not scroll with the list.
        ChestSuccessPopup& chestSuccess = ChestSuccessPopup::Create(*frame.panel);
        settings.chestSuccessPopup = chestSuccess;
        settings.dailyChestsContainer = DailyChestsContainer::Create(
            content, kViewportSize.x, kChestsTop, chestSuccess, timeService, store);
        // Comes last because the settings are moved away here; a reference filled in after this
        // line would not reach the component.
        root.AddComponent<IAPShopPopup>().Configure(std::move(settings));
    });
}

int IAPShopPopup::BucksValue(int level, int cashMultiplier) {
    // Worked out in 64 bits, since signed 32-bit arithmetic must not overflow in C++. Level 10
    // with multiplier 5 gives (1500 + 50) × 5 = 7750.
    const std::int64_t value =
        (static_cast<std::int64_t>(level) * 150 + 50) * static_cast<std::int64_t>(cashMultiplier);
    // Keeps the low 32 bits and reads them as signed. Level 1000000 with multiplier 20 makes
    // 3000001000, which comes out as -1294966296.
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

void IAPShopPopup::Configure(Settings settings) {
    // Takes the popup part out before the rest is moved into _settings, so the base class holds
    // the one copy and this class keeps an empty one.
    ConfigurePopup(std::exchange(settings.popup, {}));
    _settings = std::move(settings);
}

void IAPShopPopup::Init() {
    // The base is initialised first, then the two chest parts, whose Init is called from here, and
    // last the buttons.
    PopupFor::Init();
    if (ChestSuccessPopup* chestSuccess = _settings.chestSuccessPopup.Get()) {
        chestSuccess->Init();
    }
    if (DailyChestsContainer* chests = _settings.dailyChestsContainer.Get()) {
        chests->Init();
    }
    for (std::size_t i = 0; i < Offers.size(); ++i) {
        if (engine::Button* button = _settings.offerButtons[i].Get()) {
            // Copying the view is enough: it points at a string literal in the static Offers
            // table, so it outlives the subscription.
            const std::string_view dealId = Offers[i].dealId;
            // A lambda cannot be named again later, so its id is kept for OnDestroy. The two
            // buttons below subscribe a method and are removed by naming the same method.
            _offerSubscriptions[i] =
                button->ClickEvent.Subscribe([this, dealId] { PurchaseBucksForGems(dealId); });
        }
    }
    if (engine::Button* button = _settings.continueButton.Get()) {
        button->ClickEvent.Subscribe(this, &IAPShopPopup::CloseOffer);
    }
    if (engine::Button* button = _settings.okButton.Get()) {
        button->ClickEvent.Subscribe(this, &IAPShopPopup::CloseOffer);
    }
}

// Undoes Init's subscriptions, because the callbacks hold a pointer to this popup and a button
// could otherwise call into a destroyed object. The base's OnDestroy runs after that.
void IAPShopPopup::OnDestroy() {
    for (std::size_t i = 0; i < Offers.size(); ++i) {
        if (engine::Button* button = _settings.offerButtons[i].Get()) {
            button->ClickEvent.Unsubscribe(_offerSubscriptions[i]);
        }
    }
    if (engine::Button* button = _settings.continueButton.Get()) {
        button->ClickEvent.Unsubscribe(this, &IAPShopPopup::CloseOffer);
    }
    if (engine::Button* button = _settings.okButton.Get()) {
        button->ClickEvent.Unsubscribe(this, &IAPShopPopup::CloseOffer);
    }
    PopupFor::OnDestroy();
}

void IAPShopPopup::OnOpen() {
    PopupFor::OnOpen();
    // Done on each opening because the player's level, and with it the cash, may have changed
    // since the last one.
    RefreshStore();
    StartRoutine(FocusRoutine());
}

void IAPShopPopup::RefreshStore() {
    CloseOffer();
    for (std::size_t i = 0; i < Offers.size(); ++i) {
        if (engine::Label* label = _settings.bucksOfferAmounts[i].Get()) {
            label->SetText(fmt::format("{}", GetCurrentBucksValue(Offers[i].cashMultiplier)));
        }
    }
}

int IAPShopPopup::GetCurrentBucksValue(int cashMultiplier) const {
    // Without a player the shop still shows amounts, those of level 1: 200, 1000 and 4000 for
    // multipliers 1, 5 and 20.
    const Player* player = Session::PlayerOf(*this);
    return BucksValue(player ? player->Stats().Level() : 1, cashMultiplier);
}

// Finds the terms in the static table by id, so the buttons carry an id rather than a price, and
// passes them to the overload that does the exchange.
void IAPShopPopup::PurchaseBucksForGems(std::string_view dealId) {
    for (const BucksOffer& offer : Offers) {
        if (offer.dealId == dealId) {
            PurchaseBucksForGems(offer.gemCost, offer.cashMultiplier, offer.icon);
            return;
        }
    }
}

void IAPShopPopup::PurchaseBucksForGems(int gemCost, int cashMultiplier, std::string_view icon) {
    Player* player = Session::PlayerOf(*this);
    if (!player) {
        return;
    }
    PlayerStats& stats = player->Stats();
    // Fixed before the stats are touched, so the cash added and the cash shown on the success
    // panel are the same number.
    const int amount = GetCurrentBucksValue(cashMultiplier);
    // Having exactly the price is enough: 5 gems buy a 5-gem offer and leave 0. A refusal returns
    // before anything is taken.
    if (stats.PremiumCurrency() < gemCost) {
        HandleManualFail(stats.PremiumCurrency(), NotEnoughGems);
        return;
    }
    // Nothing between the check and these two calls can return early, so the gems are not taken
    // without the cash being given.
    stats.RemovePremiumCurrency(gemCost);
    stats.AddCash(amount);
    HandleManualSuccessPop(amount, icon);
}

void IAPShopPopup::HandleManualSuccessPop(int amount, std::string_view icon) {
    if (engine::GameObject* panel = _settings.successPop.Get()) {
        panel->SetActive(true);
    }
    if (engine::Label* label = _settings.successProductAmount.Get()) {
        label->SetText(fmt::format("{}", amount));
    }
    if (engine::Image* image = _settings.successProductImage.Get()) {
        image->SetSpriteId(std::string(icon));
    }
    // A second purchase starts the two seconds afresh instead of being cut short by the first's.
    StopRoutine(_successClose);
    // The handle is kept so that the next purchase can stop this wait. With purchases at 0 s and
    // 1.5 s the panel closes at 3.5 s rather than at 2 s. CloseOffer does not stop the wait, so
    // one left over from a panel closed by hand is also ended by the next purchase.
    _successClose = StartRoutine(WaitAndClose(SuccessSeconds, _settings.successPop));
}

// Starts no timer, unlike the success panel. The number goes after the reason, as in "Not Enough
// Gems! you have 3".
void IAPShopPopup::HandleManualFail(int amount, std::string_view reason) {
    if (engine::GameObject* panel = _settings.failedPop.Get()) {
        panel->SetActive(true);
    }
    if (engine::Label* label = _settings.failReason.Get()) {
        label->SetText(fmt::format("{} {}", reason, amount));
    }
}

// Serves both buttons and RefreshStore, so it does not ask which panel is showing; hiding a hidden
// one changes nothing.
void IAPShopPopup::CloseOffer() {
    for (const engine::Ref<engine::GameObject>& panel :
         {_settings.successPop, _settings.failedPop}) {
        if (engine::GameObject* object = panel.Get()) {
            object->SetActive(false);
        }
    }
}

// Takes the reference by value because the coroutine outlives the call that started it; the panel
// is looked up after the wait, when it may be gone.
engine::Routine IAPShopPopup::WaitAndClose(float delay, engine::Ref<engine::GameObject> toClose) {
    co_await engine::WaitForSeconds(delay);
    // This routine is about to end, so its handle is dropped and a later StopRoutine is not given
    // a finished one.
    _successClose = {};
    if (engine::GameObject* object = toClose.Get()) {
        object->SetActive(false);
    }
}

engine::Routine IAPShopPopup::FocusRoutine() {
    co_await engine::NextFrame();
    // Read after the wait, not before it, so a list or request that went away during that frame
    // ends the routine quietly.
    engine::ScrollView* scroll = _settings.content.Get();
    const IAPShopPopupRequest* request = Request();
    if (!scroll || !request) {
        co_return;
    }
    switch (request->Focus) {
        case FocusType::None:
            // Set explicitly, so an earlier scroll position is not carried into this opening.
            scroll->SetScrollPosition(0.0f);
            break;
        case FocusType::Chests:
            if (const DailyChestsContainer* chests = _settings.dailyChestsContainer.Get()) {
                // The section's pivot is its top edge, so its offset below the content's top is
                // where the list must stand to show it from its title down.
                scroll->SetScrollPosition(-RectOf(*chests).AnchoredPosition().y);
            }
            break;
        default:
            // Reached by a number cast to FocusType that matches neither value; the list then
            // stays where it is.
            engine::Log::Error("The shop was asked to open at focus {}, which it does not know",
                               static_cast<int>(request->Focus));
            break;
    }
}

}  // namespace farmshop
