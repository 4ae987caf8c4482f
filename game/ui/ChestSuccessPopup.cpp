/*
 * Builds, opens and closes a reward panel whose component sits on a root object, while a child
 * view is what gets switched on and off. Create makes the widgets and hands them to the component;
 * Init has to follow, since it hides the view and subscribes to the background button. Open fills
 * in the amounts and starts a timed close, and both a tap and the timer end in Close.
 */
#include "game/ui/ChestSuccessPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {

ChestSuccessPopup& ChestSuccessPopup::Create(engine::RectTransform& parent) {
    engine::RectTransform& root = AddElement(parent, "ChestSuccessPopup", {});
    StretchOverParent(root);
    // The dimmed background is at once the button and the view: the box hangs under it, so
    // switching this one object off hides the whole panel while the component on the root can
    // still run its routine.
    engine::Button& background = AddButton(root, "View", "", {});
    engine::RectTransform& rect = RectOf(background);
    StretchOverParent(rect);
    background.GetGameObject().GetComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    engine::RectTransform& box = RectOf(AddImage(rect, "Box", "rounded", {700.0f, 560.0f}));
    AddLabel(box, "Title", "Chest Reward", {600.0f, 110.0f}, {0.0f, 190.0f}).SetFontSize(60.0f);
    Settings settings{.view = background.GetGameObject(), .backgroundButton = background};
    // Puts an icon and its amount side by side at the same height and returns the amount's label,
    // which Open later fills; "Cash" gives objects named "Cash Icon" and "Cash Amount".
    const auto row = [&box](const char* name, const char* sprite, float y) {
        AddImage(box, std::string(name) + " Icon", sprite, {120.0f, 120.0f}, {-150.0f, y});
        engine::Label& label =
            AddLabel(box, std::string(name) + " Amount", "0", {300.0f, 120.0f}, {70.0f, y});
        label.SetFontSize(60.0f);
        label.SetColor({0.15f, 0.2f, 0.25f, 1.0f});
        return engine::Ref<engine::Label>(label);
    };
    settings.cashAmountText = row("Cash", "cash", 30.0f);
    settings.coinAmountText = row("Coin", "coin", -140.0f);
    auto& panel = root.GetGameObject().AddComponent<ChestSuccessPopup>();
    panel.Configure(settings);
    return panel;
}

void ChestSuccessPopup::Init() {
    if (engine::GameObject* view = _settings.view.Get()) {
        view->SetActive(false);
    }
    if (engine::Button* button = _settings.backgroundButton.Get()) {
        button->ClickEvent.Subscribe(this, &ChestSuccessPopup::OnBackgroundButtonClicked);
    }
}

void ChestSuccessPopup::OnDestroy() {
    if (engine::Button* button = _settings.backgroundButton.Get()) {
        button->ClickEvent.Unsubscribe(this, &ChestSuccessPopup::OnBackgroundButtonClicked);
    }
}

bool ChestSuccessPopup::IsOpen() const {
    const engine::GameObject* view = _settings.view.Get();
    return view && view->ActiveSelf();
}

void ChestSuccessPopup::Open(const Currencies& currencies) {
    if (engine::GameObject* view = _settings.view.Get()) {
        view->SetActive(true);
    }
    if (engine::Label* cash = _settings.cashAmountText.Get()) {
        cash->SetText(std::to_string(currencies.Cash));
    }
    if (engine::Label* coin = _settings.coinAmountText.Get()) {
        coin->SetText(std::to_string(currencies.Coin));
    }
    // The old countdown is stopped before a new one starts. Otherwise a panel opened again after
    // two seconds would be closed by the first timer one second later.
    StopRoutine(_waitAndCloseRoutine);
    _waitAndCloseRoutine = StartRoutine(WaitAndCloseRoutine(CloseAfterSeconds));
}

void ChestSuccessPopup::Close() {
    if (engine::GameObject* view = _settings.view.Get()) {
        view->SetActive(false);
    }
    StopRoutine(_waitAndCloseRoutine);
}

engine::Routine ChestSuccessPopup::WaitAndCloseRoutine(float delay) {
    co_await engine::WaitForSeconds(delay);
    // The handle is emptied before Close, because Close stops the routine it holds, and that would
    // be this one while it is still running.
    _waitAndCloseRoutine = {};
    Close();
}

}  // namespace farmshop
