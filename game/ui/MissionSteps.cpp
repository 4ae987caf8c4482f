/*
 * Builds and repaints a segmented bar: Add stores each image with its full and empty sprite ids in
 * parallel vectors, which UpdateBar walks with one index.
 */
#include "game/ui/MissionSteps.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {

MissionSteps& MissionSteps::Add(engine::RectTransform& parent, int steps, glm::vec2 size,
                                glm::vec2 position) {
    constexpr float kGap = 16.0f;
    engine::RectTransform& bar = AddElement(parent, "MissionSteps", size, position);
    auto& component = bar.GetGameObject().AddComponent<MissionSteps>();
    Settings settings;
    // The gaps come off first: 3 steps across 600 leave 600 - 32 = 568, about 189.3 per segment.
    const float width = (size.x - kGap * static_cast<float>(steps - 1)) / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        // Centres are measured from the bar's middle: in that example x is about -205.3, 0 and
        // 205.3.
        const float x = -size.x * 0.5f + width * 0.5f + (width + kGap) * static_cast<float>(i);
        engine::Image& segment =
            AddImage(bar, "Step " + std::to_string(i), "tab_off", {width, size.y}, {x, 0.0f});
        segment.SetRaycastTarget(false);
        settings.barSprites.emplace_back(segment);
        settings.barSpritesFull.emplace_back("tab_on");
        settings.barSpritesEmpty.emplace_back("tab_off");
    }
    component.Configure(std::move(settings));
    return component;
}

void MissionSteps::UpdateBar(int currentStep) {
    for (std::size_t i = 0; i < _settings.barSprites.size(); ++i) {
        if (engine::Image* image = _settings.barSprites[i].Get()) {
            // A currentStep of 0 or less empties the bar, and one past the last segment just fills
            // it.
            const bool full = static_cast<int>(i) < currentStep;
            image->SetSpriteId(full ? _settings.barSpritesFull[i] : _settings.barSpritesEmpty[i]);
        }
    }
}

}  // namespace farmshop
