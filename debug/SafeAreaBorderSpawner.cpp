/*
 * Registers a console command at injection that alternately builds and destroys an outline of four
 * stretched images. The outline is a child of the safe area's rectangle, so its anchors follow
 * that area. The handle to it is the toggle's only state: a living border is removed, otherwise a
 * new one is built. The registry found by Inject is kept so that the destructor can take the
 * command back.
 */
#include "debug/SafeAreaBorderSpawner.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PopupWidgets.h"
#include "game/ui/SafeAreaContainer.h"
#include "services/core/ICommandHandlers.h"
#include "services/core/MakeCommand.h"

namespace farmshop {
namespace {

constexpr float kThickness = 6.0f;  // canvas units
constexpr glm::vec4 kGreen{0.1f, 0.9f, 0.2f, 1.0f};

struct Edge {
    const char* name;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 size;  // across the edge; along it the anchors stretch it
};

// Equal anchors on an axis pin the line to that side, and 0 to 1 stretches it along the other.
// Left therefore sits at x = 0, 6 units wide and as high as the area, its size of 0 adding nothing
// to the height.
constexpr std::array<Edge, 4> kEdges{{
    {"Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {kThickness, 0.0f}},
    {"Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {kThickness, 0.0f}},
    {"Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, kThickness}},
    {"Top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, kThickness}},
}};

}  // namespace

void SafeAreaBorderSpawner::Inject(engine::LifetimeScope& scope) {
    _commandHandlers = scope.TryResolve<ICommandHandlers>();
    // Without a registry there is no command, but ToggleSafeAreaBorder can still be called
    // directly.
    if (_commandHandlers == nullptr) {
        return;
    }
    _commandHandlers->RegisterCommandHandler(
        MakeCommand(this, "ToggleSafeAreaBorder", "Toggles green safe area debug border", {},
                    std::function<void()>([this] { ToggleSafeAreaBorder(); })));
}

SafeAreaBorderSpawner::~SafeAreaBorderSpawner() {
    if (_commandHandlers != nullptr) {
        _commandHandlers->UnregisterCommandHandlers(this);
    }
}

void SafeAreaBorderSpawner::ToggleSafeAreaBorder() {
    engine::RectTransform* border = _safeAreaBorder.Get();
    // A border already being destroyed counts as gone, so the toggle builds a new one.
    if (border != nullptr && !border->GetGameObject().IsDestroying()) {
        GetWorld().Destroy(border->GetGameObject());
        _safeAreaBorder = nullptr;
        return;
    }
    SpawnBorder();
}

void SafeAreaBorderSpawner::SpawnBorder() {
    const auto* container = GetWorld().FindFirstObjectByType<SafeAreaContainer>();
    auto* area = container != nullptr ? container->GetComponent<engine::RectTransform>() : nullptr;
    if (area == nullptr) {
        engine::Log::Warning("No safe area container in the loaded scenes to outline");
        return;
    }
    engine::RectTransform& border =
        engine::RectTransform::CreateObject(GetWorld(), "SafeAreaBorder", area);
    // The border fills the area first, so that the edges' anchors are fractions of the area
    // itself.
    StretchOverParent(border);
    for (const Edge& edge : kEdges) {
        engine::Image& line = AddImage(border, edge.name, "square", edge.size);
        line.SetColor(kGreen);
        // The outline is for display only and must not catch presses meant for what lies under it.
        line.SetRaycastTarget(false);
        engine::RectTransform& rect = RectOf(line);
        // For Right the anchors (1, 0) and (1, 1) have the midpoint (1, 0.5), which becomes the
        // pivot below.
        rect.SetAnchors(edge.anchorMin, edge.anchorMax);
        // Pivot on the outer side, so the line lies inside the area.
        rect.SetPivot((edge.anchorMin + edge.anchorMax) * 0.5f);
    }
    _safeAreaBorder = border;
}

}  // namespace farmshop
