/*
 * Runs the tutorial as an index into a fixed list of steps. Init picks the starting index, shows
 * that step and hooks the On... handlers to events of the player, its stats and the shop. A
 * handler asks CurrentStep whether the running step is of its kind, checks the detail and on a
 * match calls CompleteTutorialStep, which moves the index on and either schedules the next display
 * or, after the last step, unhooks the handlers. The walking lesson runs beside the steps under
 * its own flag. Configure has to come before Init, which reads the settings at once.
 */
#include "game/tutorial/TutorialController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/PreferenceStore.h"
#include "game/economy/PlayerStats.h"
#include "game/tutorial/CanvasTutorial.h"
#include "game/tutorial/FloatingTutorialTextBox.h"
#include "game/tutorial/ScreenArrow.h"
#include "game/tutorial/TutorialHand.h"
#include "game/tutorial/TutorialText.h"
#include "game/world/BuildSiphon.h"
#include "game/world/CashStack.h"
#include "game/world/Player.h"
#include "game/world/ShopManager.h"
#include "game/world/ShopStorage.h"
#include "game/world/Siphon.h"
#include "game/world/StorageSpot.h"
#include "services/analytics/CustomEventManager.h"
#include "services/core/AudioController.h"

namespace farmshop {
namespace {

// The swipe of the walking lesson, in canvas units from the screen's centre: over the lower
// half, where a thumb steers.
constexpr glm::vec2 kSwipeStart{-160.0f, -520.0f};
// With y growing upwards, the stroke goes 320 units to the right and climbs 140.
constexpr glm::vec2 kSwipeEnd{160.0f, -380.0f};
constexpr glm::vec2 kWalkHintPosition{0.5f, 0.22f};

// Works for storages and shelves alike, since it needs no more than Id() and GetTransform(). Refs
// that no longer resolve are skipped, the first match wins, and null means that the arrow gets no
// request.
template <class T>
engine::Transform* FindById(const std::vector<engine::Ref<T>>& list, const std::string& id) {
    for (const auto& ref : list) {
        if (const T* element = ref.Get(); element != nullptr && element->Id() == id) {
            return &element->GetTransform();
        }
    }
    return nullptr;
}

// A site without a cash siphon falls back to the site's own transform, so a site that is found
// still gives the arrow a target.
engine::Transform* SiteSpot(const std::vector<engine::Ref<BuildSiphon>>& sites,
                            const std::string& id) {
    for (const auto& ref : sites) {
        if (const BuildSiphon* site = ref.Get(); site != nullptr && site->Id() == id) {
            // The arrow shows where to stand to pay, not the middle of what gets built.
            const Siphon* pay = site->BuildCashSiphon();
            return pay != nullptr ? &pay->GetTransform() : &site->GetTransform();
        }
    }
    return nullptr;
}

}  // namespace

// In testing mode the store is neither read here nor written later, so a test run leaves the
// player's saved progress as it was.
void TutorialController::Init(bool isTesting) {
    _isTesting = isTesting;
    _tutorialStep = isTesting ? 0 : _settings.store->GetInt(StepKey, 0);
    // An index equal to the step count means that all steps are done: with 8 steps, a stored 8
    // ends here, before the lesson, the display or a subscription starts. A stored index beyond a
    // list that has become shorter counts as finished too.
    if (Finished()) {
        if (ScreenArrow* arrow = _settings.screenArrow.Get()) {
            arrow->RemoveRequest(Id());
        }
        return;
    }
    if (_tutorialStep == 0) {
        BeginWalkLesson();
    }
    ShowCurrentStep();
    Subscribe();
}

void TutorialController::ShowCurrentStep() {
    // Guards the list access below. It also catches the delayed call from ShowNextStepLater when
    // the last step was completed during the wait.
    if (Finished()) {
        return;
    }
    const Steps& step = GetTutorialData().TutorialSteps[static_cast<std::size_t>(_tutorialStep)];
    if (TutorialText* text = _settings.tutorialText.Get()) {
        text->SetText(step.description);
    }
    // Calling an empty std::function would throw, so it is tested first. Without a shop the step
    // still shows its text, but the arrow is not requested.
    ShopManager* shop = _settings.currentShop ? _settings.currentShop() : nullptr;
    engine::Transform* target = shop != nullptr ? ArrowTarget(step, *shop) : nullptr;
    if (ScreenArrow* arrow = _settings.screenArrow.Get(); arrow != nullptr && target != nullptr) {
        // The position is taken once, when the step is shown, and the arrow does not follow the
        // target afterwards. The arrow ignores a second request under the same id, so
        // CompleteTutorialStep has to remove this one before the next step can point elsewhere.
        arrow->Request(Id(), target->Position(), nullptr, true);
    }
}

// Turns a step into a place in the shop. Build, pickup and drop steps search by buildID; the other
// kinds have one fixed spot per shop. Null means there is nothing to point at.
engine::Transform* TutorialController::ArrowTarget(const Steps& step, ShopManager& shop) const {
    auto transformOf = [](const engine::Component* component) {
        return component != nullptr ? &component->GetTransform() : nullptr;
    };
    switch (step.stepType) {
        case StepType::cash:
            // The starting cash lies on the tutorial shop's own stack.
            return transformOf(shop.GetCashStack());
        case StepType::shop:
            return transformOf(shop.BuildCashSiphon());
        case StepType::build:
            return SiteSpot(shop.Siphons(), step.buildID);
        case StepType::pickup:
            return FindById(shop.Storages(), step.buildID);
        case StepType::drop:
            return FindById(shop.Shelves(), step.buildID);
        case StepType::hire:
            return shop.HRSpotTransform();
        case StepType::upgrade:
            return shop.UpgradeSpotTransform();
        case StepType::sell:
            return shop.CheckoutSpotTransform();
    }
    return nullptr;
}

void TutorialController::CompleteTutorialStep() {
    // The index moves first, so everything below works with the number of completed steps:
    // finishing the first step stores, sends and raises 1. A listener that reads TutorialStep() or
    // Finished() also sees the new state.
    ++_tutorialStep;
    if (!_isTesting) {
        _settings.store->SetInt(StepKey, _tutorialStep);
    }
    if (TutorialText* text = _settings.tutorialText.Get()) {
        text->Complete();
    }
    if (ScreenArrow* arrow = _settings.screenArrow.Get()) {
        arrow->RemoveRequest(Id());
    }
    if (AudioController* audio = _settings.audio.Get()) {
        audio->StartSound(StepDoneSound);
    }
    if (CustomEventManager* events = CustomEventManager::Instance()) {
        events->SendFTUEStepFinished(_tutorialStep);
    }
    StepFinishedEvent.Raise(_tutorialStep);
    if (!Finished()) {
        // The next step is already current during the delay, so its event can complete it before
        // it was shown. The pending display is then stopped and the wait starts afresh: if step 3
        // is completed 0.4 seconds after step 2, step 4 shows one second after that.
        StopRoutine(_nextStep);
        _nextStep = StartRoutine(ShowNextStepLater());
        return;
    }
    Unsubscribe();
}

// The step is looked up after the wait, not captured before it, so the index current at that
// moment decides what is shown.
engine::Routine TutorialController::ShowNextStepLater() {
    co_await engine::WaitForSeconds(NextStepDelay);
    ShowCurrentStep();
}

// The gate for the event handlers: they stay subscribed through the whole tutorial, and this null
// makes them ignore events that don't belong to the running step.
const Steps* TutorialController::CurrentStep(StepType type) const {
    if (Finished()) {
        return nullptr;
    }
    const Steps& step = GetTutorialData().TutorialSteps[static_cast<std::size_t>(_tutorialStep)];
    return step.stepType == type ? &step : nullptr;
}

void TutorialController::OnCashPickedUp(int newAmount, int /*oldAmount*/) {
    // The comparison is strict: with a value of 10, a change to 10 leaves the step open and a
    // change to 11 completes it.
    if (const Steps* step = CurrentStep(StepType::cash); step && newAmount > step->value) {
        CompleteTutorialStep();
    }
}

void TutorialController::OnShopBuilt(const std::string& buildID) {
    if (const Steps* step = CurrentStep(StepType::shop); step && buildID == step->buildID) {
        CompleteTutorialStep();
    }
}

void TutorialController::OnBuildComplete(const std::string& buildID) {
    if (const Steps* step = CurrentStep(StepType::build); step && buildID == step->buildID) {
        CompleteTutorialStep();
    }
}

void TutorialController::OnPickedUpItem(const ItemData& item) {
    // Items are compared by address, not by id, so the event has to carry the very record of the
    // economy's Items that ReadItem stored in the step.
    if (const Steps* step = CurrentStep(StepType::pickup); step && &item == step->itemNeeded) {
        CompleteTutorialStep();
    }
}

void TutorialController::OnDropedItem(const ItemData& item) {
    if (const Steps* step = CurrentStep(StepType::drop); step && &item == step->itemNeeded) {
        CompleteTutorialStep();
    }
}

void TutorialController::OnHireWorker(StatIncreaseType type) {
    const Steps* step = CurrentStep(StepType::hire);
    if (step && static_cast<std::int32_t>(type) == step->upgradeType) {
        CompleteTutorialStep();
    }
}

void TutorialController::OnUpgrade(StatIncreaseType type) {
    const Steps* step = CurrentStep(StepType::upgrade);
    if (step && static_cast<std::int32_t>(type) == step->upgradeType) {
        CompleteTutorialStep();
    }
}

void TutorialController::OnItemSold(const ItemData& /*item*/) {
    if (CurrentStep(StepType::sell)) {
        CompleteTutorialStep();
    }
}

// Without a player nothing is hooked up and _subscribed stays false, so Unsubscribe has nothing to
// undo. Without a shop the player's events are still followed.
void TutorialController::Subscribe() {
    Player* player = _settings.player.Get();
    ShopManager* shop = _settings.currentShop ? _settings.currentShop() : nullptr;
    if (player == nullptr) {
        return;
    }
    PlayerStats& stats = player->Stats();
    stats.CashChangedEvent.Subscribe(this, &TutorialController::OnCashPickedUp);
    if (shop != nullptr) {
        shop->OnShopBuiltEvent.Subscribe(this, &TutorialController::OnShopBuilt);
        shop->OnBuiltEvent.Subscribe(this, &TutorialController::OnBuildComplete);
        // Remembered because currentShop() may return another shop by the time Unsubscribe runs.
        _subscribedShop = shop;
    }
    player->StartCarryEvent.Subscribe(this, &TutorialController::OnPickedUpItem);
    player->StopCarryEvent.Subscribe(this, &TutorialController::OnDropedItem);
    // Hiring and upgrading arrive through the same event, so both handlers hear each change and
    // the type of the current step tells them apart.
    player->OnStatsChange.Subscribe(this, &TutorialController::OnUpgrade);
    player->OnStatsChange.Subscribe(this, &TutorialController::OnHireWorker);
    stats.SoldEvent.Subscribe(this, &TutorialController::OnItemSold);
    _subscribed = true;
}

// Runs after the last step and again from OnDestroy; the flag turns the second call into a no-op.
// Each Subscribe above needs its counterpart here, or the event would keep a handler of a
// destroyed controller.
void TutorialController::Unsubscribe() {
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    if (ShopManager* shop = _subscribedShop.Get()) {
        shop->OnShopBuiltEvent.Unsubscribe(this, &TutorialController::OnShopBuilt);
        shop->OnBuiltEvent.Unsubscribe(this, &TutorialController::OnBuildComplete);
    }
    Player* player = _settings.player.Get();
    if (player == nullptr) {
        return;
    }
    PlayerStats& stats = player->Stats();
    stats.CashChangedEvent.Unsubscribe(this, &TutorialController::OnCashPickedUp);
    player->StartCarryEvent.Unsubscribe(this, &TutorialController::OnPickedUpItem);
    player->StopCarryEvent.Unsubscribe(this, &TutorialController::OnDropedItem);
    player->OnStatsChange.Unsubscribe(this, &TutorialController::OnUpgrade);
    player->OnStatsChange.Unsubscribe(this, &TutorialController::OnHireWorker);
    stats.SoldEvent.Unsubscribe(this, &TutorialController::OnItemSold);
}

void TutorialController::BeginWalkLesson() {
    CanvasTutorial* lesson = _settings.canvasTutorial.Get();
    FloatingTutorialTextBox* hint = _settings.walkHint.Get();
    Player* player = _settings.player.Get();
    // All three are needed: the hand and the bubble make up the lesson, and the player's first
    // move is what ends it.
    if (lesson == nullptr || hint == nullptr || player == nullptr) {
        return;
    }
    lesson->GetTutorialHand().AnimateHandSwiping(kSwipeStart, kSwipeEnd);
    hint->GetGameObject().SetActive(true);
    hint->SetNormalizedPosition(kWalkHintPosition, false);
    hint->SetText("Drag anywhere to walk");
    player->MovedEvent.Subscribe(this, &TutorialController::EndWalkLesson);
    _walkLessonShown = true;
}

// Called by the player's MovedEvent and by OnDestroy, whichever comes first. Dropping the
// subscription here keeps later moves from calling in again.
void TutorialController::EndWalkLesson() {
    if (!_walkLessonShown) {
        return;
    }
    _walkLessonShown = false;
    if (Player* player = _settings.player.Get()) {
        player->MovedEvent.Unsubscribe(this, &TutorialController::EndWalkLesson);
    }
    if (CanvasTutorial* lesson = _settings.canvasTutorial.Get()) {
        lesson->GetTutorialHand().StopHandAnimation();
    }
    if (FloatingTutorialTextBox* hint = _settings.walkHint.Get()) {
        hint->GetGameObject().SetActive(false);
    }
}

void TutorialController::OnDestroy() {
    EndWalkLesson();
    Unsubscribe();
}

}  // namespace farmshop
