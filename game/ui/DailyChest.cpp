#include "game/ui/DailyChest.h"

#include "engine/core/GameObject.h"
#include "game/ui/AnimationRotate.h"
#include "game/ui/DailyChestsContainer.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {

DailyChest& DailyChest::Create(engine::RectTransform& parent, glm::vec2 size, glm::vec2 position) {
    engine::Image& card = AddImage(parent, "DailyChest", "rounded", size, position);
    card.SetColor({1.0f, 0.97f, 0.88f, 1.0f});
    engine::RectTransform& rect = RectOf(card);
    Settings settings{.closedSprite = "chest", .openedSprite = "chest"};
    settings.raysImage = AddImage(rect, "Rays", "chest_rays", {260.0f, 260.0f}, {0.0f, 70.0f});
    settings.raysImage->GetGameObject().AddComponent<AnimationRotate>().Configure(
        {.turnSeconds = 3.0f});
    engine::Button& chest =
        AddButton(rect, "Chest", settings.closedSprite, {200.0f, 200.0f}, {0.0f, 70.0f});
    settings.chestButton = chest;
    settings.chestImage = chest.GetGameObject().GetComponent<engine::Image>();
    settings.claimButton = AddTextButton(rect, "ClaimButton", "rounded", "Claim",
                                         {size.x - 50.0f, 100.0f}, {0.0f, -size.y * 0.5f + 80.0f});
    settings.claimButton->GetGameObject().GetComponent<engine::Image>()->SetColor(
        {0.95f, 0.6f, 0.2f, 1.0f});
    auto& dailyChest = card.GetGameObject().AddComponent<DailyChest>();
    dailyChest.Configure(std::move(settings));
    return dailyChest;
}

void DailyChest::Init(DailyChestsContainer& container, int index) {
    _dailyChestsContainer = container;
    _index = index;
}

}  // namespace farmshop
