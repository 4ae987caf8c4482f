/*
 * Drains a price from the player's wallet bit by bit while paying is switched on. Deserialize sets
 * the price and what was already received, SetPaying starts or stops a routine, and PayRoutine
 * calls PayStep once a frame until the price is met or the wallet runs dry. The amounts received
 * are shared state: the remaining price, the saved record and the listeners' events all rest on
 * them. A price paid by video runs AdFillRoutine instead, which only fills a gauge.
 */
#include "game/world/Siphon.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/motion/TweenSystem.h"
#include "game/economy/Balance.h"
#include "game/economy/PlayerStats.h"
#include "game/session/MapElement.h"
#include "game/session/Session.h"
#include "game/world/Player.h"
#include "game/world/SiphonSpot.h"
#include "services/core/AudioController.h"

namespace farmshop {
namespace {

AudioController* SessionAudio(const engine::Component& from) {
    const Session* session = Session::Of(from);
    return session ? session->GetAudioController() : nullptr;
}

}  // namespace

// Each entry joins three member pointers, to the amount in Currencies, the wallet getter and the
// token template, so one PayRoutine serves both currencies. A new one needs its own entry and a
// branch in CreatePayRoutine.
const Siphon::PaidCurrency Siphon::CashPayment{&Currencies::Cash, &PlayerStats::Cash,
                                               &Settings::cashTokenTemplate};
const Siphon::PaidCurrency Siphon::CoinPayment{&Currencies::Coin, &PlayerStats::Coin,
                                               &Settings::coinTokenTemplate};

void Siphon::Configure(Settings settings) {
    _settings = std::move(settings);
}

void Siphon::Deserialize(MapElement* mapElement, const std::string& displayName,
                         const std::string& icon, Currencies requiredCurrencies, int rewardedXP,
                         DataContainer dataContainer) {
    _mapElement = mapElement;
    _rewardedXP = rewardedXP;
    _requiredCurrencies = requiredCurrencies;
    _currenciesReceived = dataContainer.GetStorable(CashReceivedKey, Currencies{}, false);
    _completed = dataContainer.Get(CompletedKey, false);
    // The spot receives this siphon, so the price and the received amounts are set before it is
    // initialised.
    if (SiphonSpot* spot = _settings.siphonSpot.Get()) {
        spot->Init(displayName, icon, *this, mapElement);
    }
    RequiredCurrenciesChangedEvent.Raise(*this);
    _active = true;
}

// The fraction of a unit carried between frames and the ad gauge are not saved.
DataContainer Siphon::Serialize() const {
    DataContainer data;
    data.Set(CashReceivedKey, _currenciesReceived);
    data.Set(CompletedKey, _completed);
    return data;
}

void Siphon::SetRequiredCurrency(Currencies requiredCurrencies, int rewardedXP,
                                 bool resetProgressIfCompleted) {
    _requiredCurrencies = requiredCurrencies;
    _rewardedXP = rewardedXP;
    // What was received normally stays: with 60 of 100 paid, a new price of 150 leaves 90. Only a
    // completed payment with the reset flag starts again from zero. The new price is stored before
    // either event, so listeners read the two together.
    if (resetProgressIfCompleted && _completed) {
        _completed = false;
        _currenciesReceived = Currencies{};
        CurrenciesReceivedChangedEvent.Raise(*this);
    }
    if (SiphonSpot* spot = _settings.siphonSpot.Get()) {
        spot->UpdateVisibility();
    }
    RequiredCurrenciesChangedEvent.Raise(*this);
}

void Siphon::SetDisplayName(const std::string& displayName) {
    if (SiphonSpot* spot = _settings.siphonSpot.Get()) {
        spot->SetDisplayName(displayName);
    }
}

void Siphon::SetIcon(const std::string& icon) {
    if (SiphonSpot* spot = _settings.siphonSpot.Get()) {
        spot->SetIcon(icon);
    }
}

void Siphon::SetPaying(bool paying) {
    // Stopped in both cases, so a second call with true never leaves two routines draining the
    // wallet at once.
    StopRoutine(_payRoutine);
    if (paying) {
        _payRoutine = StartRoutine(CreatePayRoutine());
        return;
    }
    // Leaving gives up the ad gauge but not the money: the received amounts stay for the next
    // visit.
    _adFillNormalizedProgress = 0.0f;
    CurrenciesReceivedChangedEvent.Raise(*this);
}

void Siphon::SetActive(bool active) {
    if (active == _active) {
        return;
    }
    _active = active;
    // Tweens on the transform are ended first, so none goes on animating it after the switch.
    if (auto* tweens = GetWorld().FindModule<engine::TweenSystem>()) {
        tweens->Kill(GetTransform());
    }
    GetGameObject().SetActive(active);
}

// Cash and premium currency stop at 0, but Coin and XP can go negative: 8 coins received for a
// price of 5 give -3. Callers should test for <= 0 rather than == 0.
Currencies Siphon::RemainingRequiredCurrencies() const {
    const Currencies left = _requiredCurrencies - _currenciesReceived;
    return {.Cash = std::max(0, left.Cash),
            .Coin = left.Coin,
            .PremiumCurrency = std::max(0, left.PremiumCurrency),
            .WatchVideo = false,
            .XP = left.XP};
}

// A price with WatchVideo set never counts as fully paid here, and XP is not looked at. A price of
// zero counts as paid at once.
bool Siphon::FullyPaid() const {
    const Currencies left = _requiredCurrencies - _currenciesReceived;
    return left.Cash <= 0 && left.Coin < 1 && left.PremiumCurrency < 1 &&
           !_requiredCurrencies.WatchVideo;
}

std::string Siphon::Icon() const {
    const SiphonSpot* spot = _settings.siphonSpot.Get();
    return spot ? spot->Icon() : std::string();
}

// Goes by the full price, not by what remains, and tries cash, then coins, then video.
engine::Routine Siphon::CreatePayRoutine() {
    if (_requiredCurrencies.Cash >= 1) {
        return PayRoutine(CashPayment);
    }
    if (_requiredCurrencies.Coin >= 1) {
        return PayRoutine(CoinPayment);
    }
    if (_requiredCurrencies.WatchVideo && _requiredCurrencies.PremiumCurrency < 1) {
        return AdFillRoutine();
    }
    // Premium currency is bought through the shop's popups, never drained from the wallet here.
    return {};
}

engine::Routine Siphon::PayRoutine(PaidCurrency currency) {
    Session* session = Session::Of(*this);
    // Held as a Ref and fetched again each frame, since the player may be gone after a wait.
    engine::Ref<Player> player = session ? session->GetPlayer() : nullptr;
    const Balance* balance = session ? session->GetBalance() : nullptr;
    if (!player || !balance) {
        engine::Log::Error(
            "Payment point '{}' takes no payment: the session has no player or "
            "no balance table",
            GetGameObject().Name());
        co_return;
    }
    // What is already paid shortens the run, so a resumed payment keeps the fresh one's pace.
    const float paidShare = static_cast<float>(_currenciesReceived.*currency.amount) /
                            static_cast<float>(_requiredCurrencies.*currency.amount);
    const float duration = balance->SiphonDuration * (1.0f - paidShare);
    float tokenTimer = 0.0f;
    Session::StartSound(*this, "siphon");
    while (true) {
        // Tested before paying, so a price already settled completes without touching the wallet.
        // The last payment of a run is noticed here one frame later.
        if (FullyPaid()) {
            CompletePayment();
            co_return;
        }
        Player* payer = player.Get();
        if (payer == nullptr) {
            co_return;
        }
        PlayerStats& stats = payer->Stats();
        const float frameTime = GetWorld().GetTime().DeltaTime();
        PayStep(currency, stats, duration, frameTime);
        tokenTimer -= frameTime;
        if (tokenTimer <= 0.0f) {
            // Adding the delay instead of setting it keeps the overshoot: with a delay of 0.5 and
            // a frame of 0.125 the timer goes from 0 to -0.125, then to 0.375. The first token
            // comes on the first frame, and a frame spawns at most one.
            tokenTimer += _settings.cashSpawnDelay;
            SpawnToken(_settings.*currency.token, *payer);
        }
        // The second test covers a wallet emptied by the very last unit: the loop goes on and
        // completes instead of reporting an interruption. After an interruption the routine is
        // over, and only another SetPaying(true) resumes it.
        if ((stats.*currency.held)() > 0 || RemainingRequiredCurrencies().*currency.amount <= 0) {
            co_await engine::NextFrame();
            continue;
        }
        PaymentInterruptedEvent.Raise(*this);
        co_return;
    }
}

void Siphon::PayStep(PaidCurrency currency, PlayerStats& stats, float duration, float frameTime) {
    const int remaining = RemainingRequiredCurrencies().*currency.amount;
    // A run with no time left (a zero SiphonDuration, or more received than the price) settles
    // the rest at once instead of dividing by zero.
    float owed = static_cast<float>(remaining);
    if (duration > 0.0f) {
        owed = _remainderPaidCurrency +
               frameTime / duration * static_cast<float>(_requiredCurrencies.*currency.amount);
    }
    const float whole = std::floor(owed);
    // Carries the part of a unit that cannot be paid yet. A price of 20, a duration of 2 and
    // frames of 0.125 owe 1.25 a frame, so four frames from zero pay 1, 1, 1 and 2. Whole units
    // the wallet cannot cover are not carried, as later frames work from what remains.
    _remainderPaidCurrency = owed - whole;
    // In double, so that no bound can overflow the conversion; never a negative payment, which
    // would take back what was received (a wallet below 0 comes only from a damaged save).
    const double capped =
        std::min({static_cast<double>(whole), static_cast<double>((stats.*currency.held)()),
                  static_cast<double>(remaining)});
    Currencies paid;
    paid.*currency.amount = static_cast<int>(std::max(0.0, capped));
    // The same amount leaves the wallet and joins the received sum before the event, so listeners
    // see both sides settled.
    stats.RemoveCurrencies(paid);
    _currenciesReceived = _currenciesReceived + paid;
    CurrenciesReceivedChangedEvent.Raise(*this);
}

void Siphon::SpawnToken(const engine::Prefab& token, Player& player) {
    engine::Transform* anchor = player.CashReceiveAnchor();
    // PayStep has already moved the money, so a missing template or anchor costs only the flying
    // token.
    if (!token || anchor == nullptr) {
        return;
    }
    engine::GameObject& spawned = GetWorld().Instantiate(token, anchor);
    if (auto* flying = spawned.GetComponent<FlyingCurrency>()) {
        flying->Collect(player, 0.0f);
    }
}

void Siphon::CompletePayment() {
    if (AudioController* audio = SessionAudio(*this)) {
        audio->StopSounds();
    }
    // Set before the event, so a listener that answers with SetRequiredCurrency and the reset flag
    // starts the next price from zero.
    _completed = true;
    PaymentCompletedEvent.Raise(*this);
}

engine::Routine Siphon::AdFillRoutine() {
    const Session* session = Session::Of(*this);
    const Balance* balance = session ? session->GetBalance() : nullptr;
    const float duration = balance ? balance->SiphonDuration : 0.0f;
    while (_adFillNormalizedProgress < 1.0f) {
        // Without a balance table or with a zero duration the gauge fills in one step. Otherwise a
        // duration of 2 and frames of 0.125 add 0.0625 each, full after 16 frames.
        const float step = duration > 0.0f ? GetWorld().GetTime().DeltaTime() / duration : 1.0f;
        _adFillNormalizedProgress = std::min(_adFillNormalizedProgress + step, 1.0f);
        CurrenciesReceivedChangedEvent.Raise(*this);
        co_await engine::NextFrame();
    }
}

}  // namespace farmshop
