#include "game/ui/DailyChestsContainer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ui/ChestSuccessPopup.h"
#include "game/ui/DailyChest.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {

DailyChestsContainer& DailyChestsContainer::Create(engine::RectTransform& parent, float width,
                                                   float top,
                                                   ChestSuccessPopup& chestSuccessPopup) {
    constexpr glm::vec2 kChestSize{270.0f, 460.0f};
    engine::RectTransform& section = AddElement(parent, "DailyChests", {width, Height});
    section.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    section.SetPivot({0.5f, 1.0f});
    section.SetAnchoredPosition({0.0f, -top});
    engine::Label& title =
        AddLabel(section, "Title", "Daily Chests", {width, 100.0f}, {0.0f, Height * 0.5f - 50.0f});
    title.SetFontSize(60.0f);
    Settings settings{.chestSuccessPopup = chestSuccessPopup};
    for (int i = 0; i < ChestCount; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * (kChestSize.x + 20.0f);
        settings.dailyChests.emplace_back(
            DailyChest::Create(section, kChestSize, {x, Height * 0.5f - 360.0f}));
    }
    engine::Button& hurryUp = AddTextButton(section, "HurryUpButton", "rounded", "Hurry Up",
                                            {500.0f, 110.0f}, {0.0f, -Height * 0.5f + 90.0f});
    hurryUp.GetGameObject().GetComponent<engine::Image>()->SetColor({0.6f, 0.62f, 0.66f, 1.0f});
    settings.hurryUpButton = hurryUp;
    auto& container = section.GetGameObject().AddComponent<DailyChestsContainer>();
    container.Configure(std::move(settings));
    return container;
}

void DailyChestsContainer::Init() {
    for (int i = 0; i < static_cast<int>(_settings.dailyChests.size()); ++i) {
        if (DailyChest* chest = _settings.dailyChests[static_cast<std::size_t>(i)].Get()) {
            chest->Init(*this, i);
        }
    }
    DisableHurryUp();
}

void DailyChestsContainer::OnDisable() {
    DisableHurryUp();
}

void DailyChestsContainer::DisableHurryUp() {
    if (engine::Button* button = _settings.hurryUpButton.Get()) {
        button->SetInteractable(false);
    }
}

}  // namespace farmshop
