/*
 * Builds one chest card, draws it in one of three states and passes taps on to its container.
 * Create makes the widgets and shows the card locked; Init then has to supply the container and
 * index and subscribe to the buttons. The card does not judge whether it may open: a tap calls the
 * container's Claim with the index, and the container answers by calling Show.
 */
#include "game/ui/DailyChest.h"

#include "engine/core/GameObject.h"
#include "game/ui/AnimationRotate.h"
#include "game/ui/DailyChestsContainer.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {
namespace {

constexpr glm::vec4 kReadyColour{0.95f, 0.6f, 0.2f, 1.0f};
constexpr glm::vec4 kShutColour{0.6f, 0.62f, 0.66f, 1.0f};

}  // namespace

DailyChest& DailyChest::Create(engine::RectTransform& parent, glm::vec2 size, glm::vec2 position) {
    engine::Image& card = AddImage(parent, "DailyChest", "rounded", size, position);
    card.SetColor({1.0f, 0.97f, 0.88f, 1.0f});
    engine::RectTransform& rect = RectOf(card);
    Settings settings{.closedSprite = "chest", .openedSprite = "chest_open"};
    // The rays share the chest's centre and are added before it, so the chest appears over them.
    settings.raysImage = AddImage(rect, "Rays", "chest_rays", {260.0f, 260.0f}, {0.0f, 70.0f});
    settings.raysImage->GetGameObject().AddComponent<AnimationRotate>().Configure(
        {.turnSeconds = 3.0f});
    engine::Button& chest =
        AddButton(rect, "Chest", settings.closedSprite, {200.0f, 200.0f}, {0.0f, 70.0f});
    settings.chestButton = chest;
    settings.chestImage = chest.GetGameObject().GetComponent<engine::Image>();
    // Sized from the card: at 270 by 460 the button is 220 wide and sits at y = -150, which is 80
    // above the card's bottom edge.
    settings.claimButton = AddTextButton(rect, "ClaimButton", "rounded", "Claim",
                                         {size.x - 50.0f, 100.0f}, {0.0f, -size.y * 0.5f + 80.0f});
    // The label made inside the text button is looked up once and kept, because Show rewrites it
    // with the state.
    settings.claimCaption =
        settings.claimButton->GetGameObject().GetComponentInChildren<engine::Label>();
    auto& dailyChest = card.GetGameObject().AddComponent<DailyChest>();
    dailyChest.Configure(std::move(settings));
    // Comes after Configure, since Show reaches the widgets and sprite names through the settings.
    dailyChest.Show(State::Locked);
    return dailyChest;
}

void DailyChest::Init(DailyChestsContainer& container, int index) {
    _dailyChestsContainer = container;
    // Handed back to the container on a tap, so it must be this chest's place in the row.
    _index = index;
    // The chest and the button under it share one handler, so a tap on either makes the same
    // claim.
    for (const engine::Ref<engine::Button>& button :
         {_settings.chestButton, _settings.claimButton}) {
        if (engine::Button* widget = button.Get()) {
            widget->ClickEvent.Subscribe(this, &DailyChest::OnClaimClicked);
        }
    }
}

void DailyChest::OnDestroy() {
    for (const engine::Ref<engine::Button>& button :
         {_settings.chestButton, _settings.claimButton}) {
        if (engine::Button* widget = button.Get()) {
            widget->ClickEvent.Unsubscribe(this, &DailyChest::OnClaimClicked);
        }
    }
}

// Sets every widget that depends on the state, so any state can follow any other. Opened differs
// from Locked only in the sprite and the caption; Ready keeps the closed sprite but turns on the
// rays, the taps and the orange button.
void DailyChest::Show(State state) {
    _state = state;
    const bool ready = state == State::Ready;
    if (engine::Image* chest = _settings.chestImage.Get()) {
        chest->SetSpriteId(state == State::Opened ? _settings.openedSprite
                                                  : _settings.closedSprite);
    }
    if (engine::Image* rays = _settings.raysImage.Get()) {
        rays->GetGameObject().SetActive(ready);
    }
    for (const engine::Ref<engine::Button>& button :
         {_settings.chestButton, _settings.claimButton}) {
        if (engine::Button* widget = button.Get()) {
            widget->SetInteractable(ready);
        }
    }
    if (engine::Button* claim = _settings.claimButton.Get()) {
        claim->GetGameObject().GetComponent<engine::Image>()->SetColor(ready ? kReadyColour
                                                                             : kShutColour);
    }
    if (engine::Label* caption = _settings.claimCaption.Get()) {
        caption->SetText(state == State::Opened  ? "Opened"
                         : state == State::Ready ? "Claim"
                                                 : "Locked");
    }
}

void DailyChest::OnClaimClicked() {
    if (DailyChestsContainer* container = _dailyChestsContainer.Get()) {
        container->Claim(_index);
    }
}

}  // namespace farmshop
