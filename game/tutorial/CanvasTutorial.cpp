/*
 * Builds the walkthrough layer of a screen and raises chosen widgets over its dimming blocker by
 * sorting order. Create makes a canvas with the blocker, the hand and this component; SetBlocking
 * then shows the blocker and makes that canvas sort on its own. HighlightUiElement gives a widget
 * its own sorting canvas and lists it, and the two removal methods work from that list, so only
 * listed widgets can be lowered again.
 */
#include "game/tutorial/CanvasTutorial.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/TutorialHand.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {
namespace {

constexpr glm::vec4 kDimColour{0.0f, 0.0f, 0.0f, 0.55f};

}  // namespace

CanvasTutorial& CanvasTutorial::Create(engine::RectTransform& screen) {
    engine::RectTransform& root = AddElement(screen, "Canvas Tutorial", {});
    StretchOverParent(root);
    auto& canvas = root.GetGameObject().AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(BlockerSortingOrder);
    root.GetGameObject().AddComponent<engine::GraphicRaycaster>();
    engine::Image& blocker = AddImage(root, "Input Blocker", "", {});
    blocker.SetColor(kDimColour);
    auto& blockerRect = *blocker.GetGameObject().GetComponent<engine::RectTransform>();
    StretchOverParent(blockerRect);
    blocker.GetGameObject().SetActive(false);
    TutorialHand& hand = TutorialHand::Create(root);
    auto& tutorial = root.GetGameObject().AddComponent<CanvasTutorial>();
    // The accessors dereference these handles unchecked, so a usable tutorial has to come from
    // Create.
    tutorial._settings = {blockerRect, hand};
    return tutorial;
}

void CanvasTutorial::HighlightUiElement(engine::GameObject& target, bool interactable,
                                        int sortingOrder) {
    auto* canvas = target.GetComponent<engine::Canvas>();
    if (canvas == nullptr) {
        canvas = &target.AddComponent<engine::Canvas>();
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    if (interactable && target.GetComponent<engine::GraphicRaycaster>() == nullptr) {
        target.AddComponent<engine::GraphicRaycaster>();
    }
    _highlightedObjects.emplace_back(target);
}

void CanvasTutorial::RemoveUiElementFromHighlight(const engine::Ref<engine::GameObject>& target) {
    auto listed = std::find(_highlightedObjects.begin(), _highlightedObjects.end(), target);
    if (listed == _highlightedObjects.end()) {
        return;
    }
    // The entry goes before the object is looked at, so a widget destroyed while lifted still
    // leaves the list and the loop in RemoveAllUiElementsFromHighlight can end.
    _highlightedObjects.erase(listed);
    engine::GameObject* object = target.Get();
    if (object == nullptr) {
        return;
    }
    if (auto* raycaster = object->GetComponent<engine::GraphicRaycaster>()) {
        GetWorld().Destroy(*raycaster);
    }
    if (auto* canvas = object->GetComponent<engine::Canvas>()) {
        GetWorld().Destroy(*canvas);
    }
}

void CanvasTutorial::RemoveAllUiElementsFromHighlight() {
    while (!_highlightedObjects.empty()) {
        // Passes a copy of the handle: a reference to front() would, after the erase, name the
        // next entry or none, and the wrong widget would lose its canvas.
        RemoveUiElementFromHighlight(engine::Ref<engine::GameObject>(_highlightedObjects.front()));
    }
}

// Only a blocking walkthrough draws over everything; otherwise the hand and its bubble keep their
// place among their siblings, under the popups.
void CanvasTutorial::SetBlocking(bool blocking) {
    TutorialInputBlocker().GetGameObject().SetActive(blocking);
    GetComponent<engine::Canvas>()->SetOverrideSorting(blocking);
}

}  // namespace farmshop
