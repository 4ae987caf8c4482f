/*
 * Covers its parent with a dimmed button and raises Clicked when it is tapped. Being enabled locks
 * the back button and starts the text's pulse; being disabled undoes both, so the lock lasts
 * exactly as long as the overlay is active. A registered command can also show it, and then the
 * overlay hides itself after one tap.
 */
#include "game/ui/TapToContinue.h"

#include "engine/core/GameObject.h"
#include "engine/motion/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/FadeVisibilityAnimators.h"
#include "game/ui/PopupWidgets.h"
#include "services/core/MakeCommand.h"

namespace farmshop {
namespace {

constexpr float kPulseDelaySeconds = 0.8f;
constexpr float kPulseScale = 1.05f;
constexpr float kPulseHalfSeconds = 0.3f;
constexpr float kPulseRestSeconds = 0.1f;
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.45f};

}  // namespace

TapToContinue& TapToContinue::Create(engine::RectTransform& parent) {
    engine::Button& button = AddButton(parent, "TapToContinue", "", {});
    engine::GameObject& object = button.GetGameObject();
    object.GetComponent<engine::Image>()->SetColor(kDim);
    // The button fills the parent, which makes a tap anywhere on it count, not just one on the
    // text.
    StretchOverParent(RectOf(button));
    engine::Label& text =
        AddLabel(RectOf(button), "Text", "Tap to continue", {900.0f, 140.0f}, {0.0f, -520.0f});
    text.SetFontSize(64.0f);
    text.SetShadowColor(kTextShadow);
    object.AddComponent<engine::CanvasGroup>();
    auto& fade = object.AddComponent<CanvasGroupVisibilityAnimator>();
    auto& overlay = object.AddComponent<TapToContinue>();
    overlay.Configure(
        {.textTransform = text.GetTransform(), .visibilityAnimator = fade, .button = button});
    // Returned inactive, so it has to be shown before it takes taps.
    object.SetActive(false);
    return overlay;
}

TapToContinue::~TapToContinue() {
    // Here rather than in OnDestroy: an overlay that was never shown never woke up.
    if (_commandHandlers) {
        // The registered command captures this, so it must be gone before the object is. The raw
        // pointer also means that the handlers have to outlive the overlay.
        _commandHandlers->UnregisterCommandHandlers(this);
    }
}

void TapToContinue::Inject(AndroidBackButtonService& backButtonService,
                           ICommandHandlers& commandHandlers) {
    _backButtonService = backButtonService;
    _commandHandlers = &commandHandlers;
    commandHandlers.RegisterCommandHandler(
        MakeCommand(this, CommandName,
                    "Shows tap to continue overlay that you can turn off by clicking anywhere", {},
                    std::function<void()>([this] { ShowTapToContinue(); })));
}

void TapToContinue::Inject(engine::LifetimeScope& scope) {
    // The back button service is required, the command handlers are optional: without them the
    // overlay works but has no command.
    AndroidBackButtonService& backButtonService = scope.Resolve<AndroidBackButtonService>();
    if (ICommandHandlers* commandHandlers = scope.TryResolve<ICommandHandlers>()) {
        Inject(backButtonService, *commandHandlers);
    } else {
        _backButtonService = backButtonService;
    }
}

void TapToContinue::Awake() {
    if (engine::Button* button = _settings.button.Get()) {
        button->ClickEvent.Subscribe(this, &TapToContinue::OnTapToContinueClicked);
    }
}

void TapToContinue::OnDestroy() {
    if (engine::Button* button = _settings.button.Get()) {
        button->ClickEvent.Unsubscribe(this, &TapToContinue::OnTapToContinueClicked);
    }
}

void TapToContinue::OnEnable() {
    // Comes before the text check, so the back button is locked even when there is no text to
    // animate.
    SetBackButtonLocked(true);
    engine::Transform* text = _settings.textTransform.Get();
    if (!text) {
        return;
    }
    // An earlier pulse may have been stopped halfway, for example at 1.03, and the new one should
    // start from normal size.
    text->SetLocalScale(glm::vec3(1.0f));
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    engine::Sequence pulse = tweens.CreateSequence();
    pulse.Append(tweens.Scale(*text, kPulseScale, kPulseHalfSeconds))
        .Append(tweens.Scale(*text, 1.0f, kPulseHalfSeconds))
        .AppendInterval(kPulseRestSeconds);
    // One round takes 0.3 + 0.3 + 0.1 = 0.7 seconds and repeats without end. The target is what
    // lets OnDisable find and kill the sequence.
    pulse.SetLoops(-1).SetDelay(kPulseDelaySeconds).SetTarget(*this);
}

void TapToContinue::OnDisable() {
    engine::TweenSystem::Of(*this).Kill(*this);
    SetBackButtonLocked(false);
}

void TapToContinue::SetBackButtonLocked(bool locked) {
    if (AndroidBackButtonService* service = _backButtonService.Get()) {
        service->SetLocked(locked);
    }
}

void TapToContinue::OnTapToContinueClicked() {
    Clicked.Raise();
}

void TapToContinue::ShowTapToContinue() {
    // Subscribed before the overlay appears, so the first tap already reaches the handler that
    // hides it.
    Clicked.Subscribe(this, &TapToContinue::CommandOnTapToContinueClicked);
    if (VisibilityAnimator* animator = GetVisibilityAnimator()) {
        animator->Show();
    }
}

void TapToContinue::CommandOnTapToContinueClicked() {
    // Removes itself while Clicked is being raised, so the event must tolerate that. It keeps
    // later taps, after the overlay is shown by other means, from hiding it through this handler.
    Clicked.Unsubscribe(this, &TapToContinue::CommandOnTapToContinueClicked);
    if (VisibilityAnimator* animator = GetVisibilityAnimator()) {
        animator->Hide();
    }
}

}  // namespace farmshop
