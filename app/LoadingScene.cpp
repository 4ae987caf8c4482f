/*
 * Registers a builder for the loading scene and creates the scene's objects in code when the world
 * loads it. The builder makes the scene's scope first, then the loader with services resolved
 * through that scope, then the screen. The loader has to exist before the screen, because the bar
 * component is given both it and the slider and carries progress from one to the other.
 */
#include "app/LoadingScene.h"

#include <memory>

#include "app/GameLoader.h"
#include "app/LoadingBar.h"
#include "engine/core/Component.h"
#include "engine/core/LifetimeScope.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Slider.h"
#include "game/ui/PopupWidgets.h"
#include "services/analytics/LoadingAnalyticHelper.h"
#include "services/consent/ConsentManager.h"
#include "services/core/SocialSdk.h"

namespace farmshop {
namespace {

// An upright layout size; the sizes and offsets below are chosen against it.
constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};
constexpr glm::vec2 kBarSize{720.0f, 64.0f};
constexpr glm::vec4 kSky{0.53f, 0.80f, 0.94f, 1.0f};
constexpr glm::vec4 kMeadow{0.47f, 0.73f, 0.33f, 1.0f};
constexpr glm::vec4 kTrack{0.16f, 0.27f, 0.13f, 0.55f};
constexpr glm::vec4 kFill{1.0f, 0.80f, 0.25f, 1.0f};

// The loading scene's own scope: it registers nothing and lives as long as the scene, so the
// scene's objects reach the root's services through it.
class LoadingSceneLifetimeScope : public engine::Component {
public:
    // Naming the root as parent is what lets Resolve on this otherwise empty scope find services.
    explicit LoadingSceneLifetimeScope(engine::LifetimeScope& root)
        : _scope(engine::LifetimeScope::Builder(&root).Build()) {}
    engine::LifetimeScope& Scope() { return *_scope; }

private:
    std::unique_ptr<engine::LifetimeScope> _scope;
};

// Nests the track, an inset area and the fill, and puts the slider on the track. The slider is
// handed the fill's rectangle, which it resizes as its value changes.
engine::Slider& BuildBar(engine::RectTransform& screen) {
    engine::Image& trackImage =
        AddImage(screen, "Loading Bar", "ui/hud/pill", kBarSize, {0.0f, -520.0f});
    trackImage.SetColor(kTrack);
    engine::RectTransform& track = RectOf(trackImage);
    // With the anchors spread over the whole track, the negative size is a margin: 720 by 64 less
    // 16 each way leaves 704 by 48.
    engine::RectTransform& area = AddElement(track, "Fill Area", {-16.0f, -16.0f});
    area.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    engine::Image& fill = AddImage(area, "Fill", "rounded", {0.0f, 0.0f});
    fill.SetColor(kFill);
    engine::RectTransform& fillRect = RectOf(fill);
    // Both horizontal anchors sit on the left edge and the size is zero, so the fill has no width
    // until the slider moves it.
    fillRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect.SetSizeDelta({0.0f, 0.0f});
    auto& slider = track.GetGameObject().AddComponent<engine::Slider>();
    slider.SetFillRect(&fillRect);
    return slider;
}

void BuildScreen(engine::World& world, GameLoader& loader) {
    engine::RectTransform& screen = engine::RectTransform::CreateObject(world, "Screen", nullptr);
    auto& canvas = screen.GetGameObject().AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(kReferenceResolution);
    canvas.SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    screen.GetGameObject().AddComponent<engine::GraphicRaycaster>();

    // Children are added from back to front: sky, meadow, sun, texts and bar. Reordering them
    // would let a background cover what stands on it.
    engine::Image& sky = AddImage(screen, "Sky", "square", {0.0f, 0.0f});
    StretchOverParent(RectOf(sky));
    sky.SetColor(kSky);
    engine::Image& meadow = AddImage(screen, "Meadow", "square", {0.0f, 0.0f});
    engine::RectTransform& meadowRect = RectOf(meadow);
    // Anchored to the lower 42% of the screen, about 806 of the 1920 reference units, so it keeps
    // its share at other heights.
    meadowRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.42f});
    meadowRect.SetSizeDelta({0.0f, 0.0f});
    meadow.SetColor(kMeadow);
    AddImage(screen, "Sun", "circle", {260.0f, 260.0f}, {260.0f, 600.0f})
        .SetColor({1.0f, 0.92f, 0.55f, 1.0f});

    engine::Label& title =
        AddLabel(screen, "Title", "Farm Shop", {1000.0f, 220.0f}, {0.0f, 260.0f});
    title.SetFontSize(150.0f);
    title.SetShadowColor(kTextShadow);
    engine::Label& hint =
        AddLabel(screen, "Hint", "Opening the farm...", {900.0f, 80.0f}, {0.0f, -430.0f});
    hint.SetFontSize(44.0f);
    hint.SetShadowColor(kTextShadow);

    engine::Slider& slider = BuildBar(screen);
    // The bar sits on the screen object itself, so it lives exactly as long as the picture it
    // updates.
    auto& bar = screen.GetGameObject().AddComponent<LoadingBar>();
    bar.Configure({slider, loader});
}

void Build(engine::World& world, engine::LifetimeScope& root) {
    engine::GameObject& scopeObject = world.CreateGameObject("LoadingSceneLifetimeScope");
    // The reference points into the component, so it is good only while the scope object exists.
    engine::LifetimeScope& scope =
        scopeObject.AddComponent<LoadingSceneLifetimeScope>(root).Scope();
    auto& loader = world.CreateGameObject("GameLoader").AddComponent<GameLoader>();
    loader.Configure({.consent = &scope.Resolve<ConsentManager>(),
                      .social = &scope.Resolve<SocialSdk>(),
                      .runPersistent = scope.Resolve<PersistentRoutineRunner>(),
                      .loadingAnalytics = &scope.Resolve<LoadingAnalyticHelper>()});
    BuildScreen(world, loader);
}

}  // namespace

// Builds nothing yet: the stored function does so on a load, reading root through the captured
// reference.
int LoadingScene::Register(engine::World& world, engine::LifetimeScope& root) {
    return world.RegisterScene(
        {Name, [&root](engine::World& w, engine::Scene&) { Build(w, root); }});
}

}  // namespace farmshop
