/*
 * Asks the player whether to quit, and gives the back key its meaning when no other action claims
 * it. Template builds the widgets and configures the popup; Init and OnDestroy connect and
 * disconnect the buttons, while OnOpen and Closed add and remove the back key's action.
 * CloseTopPopupOrAskToQuit closes the topmost popup if there is one, and otherwise requests this
 * question.
 */
#include "game/ui/QuitGamePopup.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ui/BackButtonController.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kPanelSize{800.0f, 560.0f};
constexpr glm::vec2 kButtonSize{280.0f, 120.0f};
constexpr glm::vec4 kYesColour{0.29f, 0.78f, 0.36f, 1.0f};  // the popups' confirm green
constexpr glm::vec4 kNoColour{0.55f, 0.6f, 0.66f, 1.0f};

// The open popup drawn over the others: the last the manager knows of (they are found in
// drawing order), then the top of its section, which may stack another above it.
Popup* TopmostPopup(const PopupManager& popups) {
    const std::vector<Popup*> open = popups.GetOpenPopups();
    // Must come before the calls to back(), which are undefined on an empty vector.
    if (open.empty()) {
        return nullptr;
    }
    const PopupManager::ScreenSectionPopups* section =
        popups.GetScreenSectionPopups(open.back()->GetScreenSection());
    const PopupRequest* top = section ? section->TopPopup() : nullptr;
    Popup* stacked = top ? popups.GetPopup(*top) : nullptr;
    // The last open popup stands in when its section has no top request, or when the manager has
    // no popup for that request.
    return stacked ? stacked : open.back();
}

}  // namespace

engine::Prefab QuitGamePopup::Template() {
    return engine::Prefab("QuitGamePopup", [](engine::GameObject& root) {
        const PopupFrame frame = AddPopupFrame(root, "Quit", kPanelSize);
        // One body element goes into the content column, so the text and the buttons inside it
        // keep their own positions instead of being stacked. The column is 560 - 140 = 420 high,
        // enough for the body's 380.
        engine::RectTransform& body = AddElement(*frame.content, "Body", {760.0f, 380.0f});
        AddLabel(body, "Text", "Quit the game?", {720.0f, 100.0f}, {0.0f, 90.0f})
            .SetFontSize(48.0f);
        // Yes spans -310 to -30 and No 30 to 310, which leaves a gap of 60 between them.
        engine::Button& yes =
            AddTextButton(body, "YesButton", "rounded", "Yes", kButtonSize, {-170.0f, -80.0f});
        engine::Button& no =
            AddTextButton(body, "NoButton", "rounded", "No", kButtonSize, {170.0f, -80.0f});
        yes.GetGameObject().GetComponent<engine::Image>()->SetColor(kYesColour);
        no.GetGameObject().GetComponent<engine::Image>()->SetColor(kNoColour);
        auto& popup = root.AddComponent<QuitGamePopup>();
        auto& backButton = root.AddComponent<BackButtonController>();
        // The action holds a Ref and checks it on each press, so it does nothing once there is no
        // popup behind it.
        backButton.Configure({.actionToAdd = [answer = engine::Ref<QuitGamePopup>(popup)] {
            if (QuitGamePopup* question = answer.Get()) {
                question->OnNoClicked();
            }
        }});
        popup.Configure({.popup = frame.PopupSettings(),
                         .yesButton = yes,
                         .noButton = no,
                         .backButton = backButton});
    });
}

void QuitGamePopup::Configure(Settings settings) {
    // The base's part is taken out before the rest is moved into _settings, leaving that part
    // empty there.
    ConfigurePopup(std::exchange(settings.popup, {}));
    _settings = std::move(settings);
}

void QuitGamePopup::Init() {
    PopupFor::Init();
    WireButtons(true);
}

void QuitGamePopup::OnOpen() {
    PopupFor::OnOpen();
    if (BackButtonController* backButton = _settings.backButton.Get()) {
        // Paired with PopAction in Closed: each opening adds one action and each closing removes
        // one. Without the removal the back key would go on answering a question that is gone.
        backButton->AddAction();
    }
}

void QuitGamePopup::Closed() {
    if (BackButtonController* backButton = _settings.backButton.Get()) {
        backButton->PopAction();
    }
    PopupFor::Closed();
}

void QuitGamePopup::OnDestroy() {
    // Disconnects while the button Refs in _settings can still be used, before the base's own
    // teardown.
    WireButtons(false);
    PopupFor::OnDestroy();
}

void QuitGamePopup::WireButtons(bool wired) {
    using Handler = void (QuitGamePopup::*)();
    // One table serves both directions, so a button added here is subscribed and unsubscribed with
    // the same handler.
    const std::pair<engine::Button*, Handler> wiring[] = {
        {_settings.yesButton.Get(), &QuitGamePopup::OnYesClicked},
        {_settings.noButton.Get(), &QuitGamePopup::OnNoClicked}};
    for (const auto& [button, handler] : wiring) {
        if (!button) {
            continue;
        }
        if (wired) {
            button->ClickEvent.Subscribe(this, handler);
        } else {
            button->ClickEvent.Unsubscribe(this, handler);
        }
    }
}

void QuitGamePopup::OnYesClicked() {
    GetWorld().RequestQuit();
}

void CloseTopPopupOrAskToQuit(PopupManager& popups) {
    if (Popup* top = TopmostPopup(popups)) {
        // One press closes one popup at most; the return keeps the question from appearing in the
        // same press.
        top->OnCloseClicked();
        return;
    }
    // The requester is left empty because no popup asks for this one.
    popups.RequestPopup(std::make_shared<QuitGamePopupRequest>(PopupRequester{}));
}

}  // namespace farmshop
