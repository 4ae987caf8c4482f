/*
 * Builds the HUD under the screen root and keeps its notice about failed saves up to date. Create
 * assembles the widgets and stores references to them in the GameUI component's settings. Start
 * then launches a routine that polls the store and hands the failure text to ShowSavingProblem,
 * which touches the notice only when that text changes.
 */
#include "game/ui/GameUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/CueTint.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/SafeAreaContainer.h"

namespace farmshop {
namespace {

constexpr float kSavingCheckSeconds = 1.0f;
// Under the task banner and clear of the button columns at both screen edges.
constexpr glm::vec2 kInstructionBoxPosition{0.0f, -440.0f};
constexpr glm::vec2 kInstructionBoxSize{900.0f, 150.0f};

// Anchor and pivot both sit at the top centre, so a negative y moves the rectangle down from the
// parent's top edge. The instruction box at y -440 with height 150 covers 440 to 590 units below
// it.
engine::RectTransform& TopCentre(engine::World& world, std::string name,
                                 engine::RectTransform& parent, glm::vec2 position,
                                 glm::vec2 size) {
    engine::RectTransform& rect =
        engine::RectTransform::CreateObject(world, std::move(name), &parent);
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// A warning pill along the bottom edge, above the joystick's usual place.
engine::Label& BuildSavingNotice(engine::World& world, engine::RectTransform& hud) {
    engine::RectTransform& pill = engine::RectTransform::CreateObject(world, "Saving Notice", &hud);
    pill.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    pill.SetPivot({0.5f, 0.0f});
    pill.SetAnchoredPosition({0.0f, 40.0f});
    pill.SetSizeDelta({1000.0f, 110.0f});
    auto& background = pill.GetGameObject().AddComponent<engine::Image>();
    background.SetSpriteId("rounded");
    CueTint::Add(background, Cue::Warning, 0.85f);
    background.SetRaycastTarget(false);
    engine::RectTransform& text = engine::RectTransform::CreateObject(world, "Text", &pill);
    text.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With anchors stretched over the pill, a negative size delta is an inset: the 1000 by 110
    // pill leaves 960 by 94 for the text.
    text.SetSizeDelta({-40.0f, -16.0f});
    auto& label = text.GetGameObject().AddComponent<engine::Label>();
    label.SetFontSize(34.0f);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    // The pill starts hidden, and the label is returned instead of the pill, so ShowSavingProblem
    // has to reach the pill as the label's parent.
    pill.GetGameObject().SetActive(false);
    return label;
}

}  // namespace

GameUI& GameUI::Create(engine::RectTransform& screen, const Balance& balance,
                       const engine::PreferenceStore* store) {
    engine::World& world = screen.GetWorld();
    engine::RectTransform& root = engine::RectTransform::CreateObject(world, "HUD", &screen);
    root.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    root.SetSizeDelta({0.0f, 0.0f});
    // The counters and buttons keep clear of a phone's notch and home indicator.
    root.GetGameObject().AddComponent<SafeAreaContainer>();
    auto& ui = root.GetGameObject().AddComponent<GameUI>();
    ui._settings.root = root;
    ui._settings.playerUI = PlayerUI::Create(root, balance);
    engine::RectTransform& slot =
        TopCentre(world, "Instruction Box", root, kInstructionBoxPosition, kInstructionBoxSize);
    slot.GetGameObject().SetActive(false);
    ui._settings.instructionBoxSlot = slot;
    ui._settings.savingNotice = BuildSavingNotice(world, root);
    ui._settings.store = store;
    return ui;
}

void GameUI::Start() {
    // The store is looked at once here, so it must be in the settings before Start runs; without
    // one no routine is started.
    if (_settings.store) {
        StartRoutine(WatchSaving());
    }
}

engine::Routine GameUI::WatchSaving() {
    while (true) {
        ShowSavingProblem(_settings.store->Saving().failure);
        co_await engine::WaitForSeconds(kSavingCheckSeconds);
    }
}

void GameUI::ShowSavingProblem(const std::string& failure) {
    engine::Label* label = _settings.savingNotice.Get();
    // The shown failure starts out empty, so a store that works from the start returns here and
    // the pill stays hidden.
    if (!label || failure == _shownFailure) {
        return;
    }
    _shownFailure = failure;
    label->SetText("Progress is not being saved: " + failure);
    // An empty failure after a real one gets this far too, and hides the pill again.
    label->GetTransform().Parent()->GetGameObject().SetActive(!failure.empty());
}

}  // namespace farmshop
