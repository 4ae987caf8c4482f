#pragma once
// The first-time tutorial: walks a new player through the opening moves, one designer-set step
// at a time (data/tutorial.json, see TutorialData). Each step shows its instruction in the HUD's
// box and points the screen arrow at its target in the tutorial's shop; the step completes when
// its game event happens, ticks off with a sound, and the next step shows one second later. The
// index of the current step is kept in the preference store under "tutorialStep" and written at
// every completion; the session's next save takes it to the disk together with the game it
// belongs to, so a restart resumes at the step of the last save and a finished tutorial never
// shows again. In testing mode the tutorial always starts at the first step and never writes.
//
//   controller.Configure({...});
//   controller.Init(isTesting);              // the session's last start step
//   controller.StepFinishedEvent.Subscribe(...);   // (steps completed so far)
//
// At the very first step a hand swipes over the screen with a bubble saying how to walk, until
// the player first moves.
// Traps: the shop is the one current when Init runs; its events are followed from then on.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/economy/StatIncreaseType.h"
#include "game/tutorial/TutorialData.h"

namespace engine {
class PreferenceStore;
class Transform;
}  // namespace engine

namespace farmshop {

class AudioController;
class CanvasTutorial;
class FloatingTutorialTextBox;
class ItemData;
class Player;
class ScreenArrow;
class ShopManager;
class TutorialText;

class TutorialController : public engine::Component {
public:
    static constexpr std::string_view StepKey = "tutorialStep";
    static constexpr std::string_view StepDoneSound = "upgrade";
    static constexpr float NextStepDelay = 1.0f;

    struct Settings {
        std::shared_ptr<const TutorialData> tutorialData;
        engine::PreferenceStore* store = nullptr;  // owned by the application
        engine::Ref<Player> player;
        std::function<ShopManager*()> currentShop;  // the map manager's
        engine::Ref<TutorialText> tutorialText;
        engine::Ref<ScreenArrow> screenArrow;
        engine::Ref<AudioController> audio;
        engine::Ref<CanvasTutorial> canvasTutorial;  // none: no walking lesson
        engine::Ref<FloatingTutorialTextBox> walkHint;
    };

    void Configure(Settings settings) { _settings = std::move(settings); }

    void Init(bool isTesting);
    void ShowCurrentStep();
    void CompleteTutorialStep();

    void OnCashPickedUp(int newAmount, int oldAmount);
    void OnShopBuilt(const std::string& buildID);
    void OnBuildComplete(const std::string& buildID);
    void OnPickedUpItem(const ItemData& item);
    void OnDropedItem(const ItemData& item);
    void OnHireWorker(StatIncreaseType type);
    void OnUpgrade(StatIncreaseType type);
    void OnItemSold(const ItemData& item);

    const TutorialData& GetTutorialData() const { return *_settings.tutorialData; }
    int TutorialStep() const { return _tutorialStep; }
    int StepCount() const { return static_cast<int>(GetTutorialData().TutorialSteps.size()); }
    bool Finished() const { return _tutorialStep >= StepCount(); }

    // Raised at every completion with the number of steps completed: the seam for the
    // analytics' first-time-experience step event, which has no back end yet.
    engine::Event<int> StepFinishedEvent;

protected:
    void OnDestroy() override;

private:
    // The current step if it is of `type`, else null.
    const Steps* CurrentStep(StepType type) const;
    engine::Transform* ArrowTarget(const Steps& step, ShopManager& shop) const;
    engine::Routine ShowNextStepLater();
    void Subscribe();
    void Unsubscribe();
    void BeginWalkLesson();
    void EndWalkLesson();

    Settings _settings;
    int _tutorialStep = 0;
    bool _isTesting = false;
    engine::Ref<ShopManager> _subscribedShop;
    bool _subscribed = false;
    bool _walkLessonShown = false;
    engine::RoutineHandle _nextStep;
};

}  // namespace farmshop
