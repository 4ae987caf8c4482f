/*
 * Turns a filled progress into a pay run of the siphon and shows the siphon's account on the tag.
 * Init ties the two together: the spot starts and stops the run through SetPaying, and the siphon
 * answers through four events that redraw the tag, empty the progress or hide the spot. No amounts
 * are stored here; each redraw reads price and remainder from the siphon again. The siphon is held
 * by a reference that can go empty, so every use of it checks first.
 */
#include "game/world/SiphonSpot.h"

#include <string>
#include <utility>

#include "game/economy/Balance.h"
#include "game/session/Session.h"
#include "game/world/FormatNumber.h"
#include "game/world/Player.h"
#include "game/world/Siphon.h"

namespace farmshop {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

// The move is relative, so calling it twice moves the object twice; a shift is undone by the same
// distance with the opposite sign. A missing object or one without a RectTransform is skipped.
void ShiftDown(engine::GameObject* object, float distance) {
    if (auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr) {
        rect->SetAnchoredPosition(rect->AnchoredPosition() - glm::vec2(0.0f, distance));
    }
}

template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& ref) {
    T* target = ref.Get();
    return target ? &target->GetGameObject() : nullptr;
}

}  // namespace

void SiphonSpot::Configure(Settings settings) {
    // The spot record must be taken out before the rest is moved, since the next line leaves the
    // parameter moved-from.
    InteractiveSpot::Configure(std::exchange(settings.spot, {}));
    _settings = std::move(settings);
}

void SiphonSpot::Init(const std::string& displayName, const std::string& icon, Siphon& siphon,
                      MapElement* mapElement) {
    _siphon = siphon;
    siphon.RequiredCurrenciesChangedEvent.Subscribe(this, &SiphonSpot::OnPriceOrPaymentChanged);
    siphon.CurrenciesReceivedChangedEvent.Subscribe(this, &SiphonSpot::OnPriceOrPaymentChanged);
    siphon.PaymentCompletedEvent.Subscribe(this, &SiphonSpot::OnPaymentCompleted);
    siphon.PaymentInterruptedEvent.Subscribe(this, &SiphonSpot::OnPaymentInterrupted);
    InteractiveSpot::Init(mapElement);
    if (!displayName.empty()) {
        SetDisplayName(displayName);
    }
    if (!icon.empty()) {
        SetIcon(icon);
    }
    // Without a session or a balance the spot keeps the action duration it already had.
    const Session* session = Session::Of(*this);
    if (const Balance* balance = session ? session->GetBalance() : nullptr) {
        SetActionDuration(balance->CashSiphonDelay);
    }
}

void SiphonSpot::SetDisplayName(const std::string& displayName) {
    if (engine::Label* label = _settings.nameText.Get()) {
        label->SetText(displayName);
    }
}

void SiphonSpot::SetIcon(const std::string& icon) {
    if (engine::Image* image = _settings.icon.Get()) {
        image->SetSpriteId(icon);
    }
}

std::string SiphonSpot::Icon() const {
    const engine::Image* image = _settings.icon.Get();
    return image ? image->SpriteId() : std::string();
}

bool SiphonSpot::ShouldBeVisible() const {
    const Siphon* siphon = _siphon.Get();
    // With no siphon bound, the base's answer alone decides.
    return InteractiveSpot::ShouldBeVisible() && !(siphon && siphon->FullyPaid());
}

bool SiphonSpot::CharacterEnterValid(Character& character) const {
    const Siphon* siphon = _siphon.Get();
    const auto* player = dynamic_cast<const Player*>(&character);
    if (!InteractiveSpot::CharacterEnterValid(character) || !siphon || !player) {
        return false;
    }
    // Only cash is checked at the entrance. With a price of 45 cash an empty wallet is refused,
    // while a price of coins alone lets the player in and leaves the coin check to ProgressFull.
    return player->Stats().Cash() > 0 || siphon->RequiredCurrencies().Cash < 1;
}

// The base action is not run: the progress stays full for as long as the payment runs.
void SiphonSpot::ProgressFull() {
    Siphon* siphon = _siphon.Get();
    const Player* player = Session::PlayerOf(*this);
    if (!siphon || !player) {
        return;
    }
    const PlayerStats& stats = player->Stats();
    const Currencies& price = siphon->RequiredCurrencies();
    // Each currency the price asks for needs at least one unit in the wallet, not the full sum: 10
    // cash is enough to start on a price of 45. If either check fails, no run starts.
    if (stats.Cash() <= 0 && price.Cash >= 1) {
        return;
    }
    if (stats.Coin() > 0 || price.Coin < 1) {
        siphon->SetPaying(true);
    }
}

void SiphonSpot::ProgressUpdated() {
    // A full progress must not reach SetPaying(false), or it would stop the run that ProgressFull
    // starts.
    if (NormalizedProgress() >= 1.0f) {
        return;
    }
    if (Siphon* siphon = _siphon.Get()) {
        siphon->SetPaying(false);
    }
}

void SiphonSpot::OnEnable() {
    Session* session = Session::Of(*this);
    // Spots enabled before the session is initialised leave the camera alone; only those that
    // appear later, during play, draw it to themselves.
    if (!_settings.cameraFocusOnUnlock || !session || !session->Initialized()) {
        return;
    }
    session->TemporarilyFocusCamera(GetTransform().Position(), false);
}

void SiphonSpot::OnDestroy() {
    InteractiveSpot::OnDestroy();
    // The siphon may be gone before its spot, and then there is nothing to unsubscribe from.
    // Otherwise each subscription made in Init is removed here, so the siphon cannot call into a
    // destroyed spot.
    if (Siphon* siphon = _siphon.Get()) {
        siphon->RequiredCurrenciesChangedEvent.Unsubscribe(this,
                                                           &SiphonSpot::OnPriceOrPaymentChanged);
        siphon->CurrenciesReceivedChangedEvent.Unsubscribe(this,
                                                           &SiphonSpot::OnPriceOrPaymentChanged);
        siphon->PaymentCompletedEvent.Unsubscribe(this, &SiphonSpot::OnPaymentCompleted);
        siphon->PaymentInterruptedEvent.Unsubscribe(this, &SiphonSpot::OnPaymentInterrupted);
    }
}

void SiphonSpot::OnPaymentInterrupted(Siphon& /*siphon*/) {
    // The progress stays full during a run, so it has to be emptied here before the spot can fill
    // again.
    UpdateProgress(0.0f);
}

void SiphonSpot::OnPaymentCompleted(Siphon& /*siphon*/) {
    // ShouldBeVisible depends on FullyPaid, so the visibility is worked out again once the payment
    // is complete.
    UpdateVisibility();
}

void SiphonSpot::OnPriceOrPaymentChanged(Siphon& /*siphon*/) {
    UpdateVisuals();
}

void SiphonSpot::UpdateVisuals() {
    const Siphon* siphon = _siphon.Get();
    if (siphon == nullptr) {
        return;
    }
    const Currencies& price = siphon->RequiredCurrencies();
    const Currencies remaining = siphon->RemainingRequiredCurrencies();
    SetShown(_settings.cashIcon, price.Cash > 0);
    SetShown(_settings.coinCurrencyIcon, price.Coin > 0);
    // This icon follows the remainder and goes once that part is paid, while the cash and coin
    // icons follow the price and stay.
    SetShown(_settings.premiumCurrencyIcon, remaining.PremiumCurrency > 0);
    SetShown(_settings.watchVideoIcon, price.WatchVideo);
    if (engine::Label* xpText = _settings.rewardedXPAmountText.Get()) {
        xpText->SetText("+" + std::to_string(siphon->RewardedXP()));
    }
    const bool down = siphon->RewardedXP() <= 0;
    SetShown(_settings.xpIcon, !down);
    // MoveTag shifts relative to the current position, so it may run only when the state flips. If
    // the reward drops from 15 to 0 the tag moves down once, and later payment events leave it
    // there; without the flag every payment would push it further.
    if (down != _movedDown) {
        _movedDown = down;
        MoveTag(down);
    }
    ShowAmount(price, remaining, siphon->AdFillNormalizedProgress());
}

void SiphonSpot::MoveTag(bool down) {
    // Down and up use the same distances with opposite signs, so a pair of moves brings the tag
    // back to where it was laid out.
    const float sign = down ? 1.0f : -1.0f;
    for (const engine::Ref<engine::GameObject>* icon :
         {&_settings.cashIcon, &_settings.premiumCurrencyIcon, &_settings.coinCurrencyIcon,
          &_settings.watchVideoIcon}) {
        ShiftDown(icon->Get(), sign * _settings.tagShift);
    }
    ShiftDown(ObjectOf(_settings.requiredAmountText), sign * _settings.tagShift);
    ShiftDown(ObjectOf(_settings.nameText), sign * _settings.nameShift);
}

// The tag names the first of cash, premium currency and coins the price asks for.
void SiphonSpot::ShowAmount(const Currencies& price, const Currencies& remaining,
                            float adFillProgress) {
    int required = 0;
    int left = 0;
    if (price.Cash > 0) {
        required = price.Cash;
        left = remaining.Cash;
    } else if (price.PremiumCurrency > 0) {
        required = price.PremiumCurrency;
        left = remaining.PremiumCurrency;
    } else if (price.Coin > 0) {
        required = price.Coin;
        left = remaining.Coin;
    }
    // These values stand when the price asks for no amount: the tag reads FREE and the fill
    // follows the ad progress.
    std::string text = "FREE";
    float paidShare = adFillProgress;
    if (required > 0) {
        text = FormatNumber(left);
        // With 45 required and 30 left the share is 1 - 30/45, about 0.33. The check above also
        // keeps the division away from zero.
        paidShare = 1.0f - static_cast<float>(left) / static_cast<float>(required);
    }
    if (engine::Label* amountText = _settings.requiredAmountText.Get()) {
        amountText->SetText(std::move(text));
    }
    if (engine::RectTransform* fill = _settings.fillSpriteRenderer.Get()) {
        // Only the y anchor carries the share; x is written back unchanged so the fill keeps its
        // width.
        fill->SetAnchorMax({fill->AnchorMax().x, paidShare});
    }
}

}  // namespace farmshop
