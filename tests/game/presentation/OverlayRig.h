#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/OverlayElements.h"
#include "game/world/Player.h"
#include "tests/game/presentation/PresentationTestSession.h"

namespace farmshop::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// Shows the UI to nobody; overlays follow the camera only while some UI device is attached.
class UnseenUiDevice : public engine::UiRenderDevice {
public:
    void UploadAtlas(const engine::UiAtlasImage&) override {}
    void Draw(const engine::UiDrawData&, glm::ivec2) override {}
};

// A game scene with what overlays need: a camera at the origin looking along +Z behind the
// session's camera controller, an overlay canvas covering the default portrait screen at scale
// 1, a UI device, and the factory. The session starts in the constructor's frame, with a player
// if asked.
struct OverlayRig {
    explicit OverlayRig(bool withPlayer = false) {
        world.Module<engine::UiRenderer>().SetDevice(&uiDevice);
        if (withPlayer) {
            player = &world.CreateGameObject("Player").AddComponent<Player>();
            Player::Settings playerSettings;
            auto balance = std::make_shared<Balance>();
            balance->LevelUpXPRequiered = {100, 200};
            playerSettings.balance = balance;
            player->Configure(std::move(playerSettings));
        }
        camera = &world.CreateGameObject("Camera").AddComponent<engine::Camera>();
        cameraController = &world.CreateGameObject("CameraRig").AddComponent<CameraController>();
        CameraController::Settings cameraSettings;
        cameraSettings.camera = *camera;
        cameraController->Configure(std::move(cameraSettings));

        canvas = &engine::RectTransform::CreateObject(world, "OverlayCanvas");
        canvas->GetGameObject().AddComponent<engine::Canvas>();
        xpBar = &engine::RectTransform::CreateObject(world, "XPBar", canvas);
        xpBar->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        xpBar->SetAnchoredPosition({0.0f, -100.0f});

        overlays = &world.CreateGameObject("Overlays").AddComponent<OverlayElements>();
        OverlayElements::Settings overlaySettings;
        overlaySettings.transform = *canvas;
        overlaySettings.levelUpParticleDestination = *xpBar;
        overlays->Configure(std::move(overlaySettings));

        session = &world.CreateGameObject("Session").AddComponent<PresentationTestSession>(
            TestSession::Settings{.player = player, .cameraController = *cameraController},
            *overlays);
        world.Tick(kFrame);
    }

    void Seconds(float seconds) {
        for (float left = seconds; left > 1e-6f; left -= kFrame) {
            world.Tick(kFrame);
        }
    }

    // A world point `depth` ahead of the camera that projects to viewport (x, y).
    glm::vec3 PointAtViewport(float x, float y, float depth = 10.0f) const {
        return camera->ViewportToWorldPoint({x, y, depth});
    }

    UnseenUiDevice uiDevice;  // outlives the world that draws through it
    engine::World world;
    engine::Camera* camera = nullptr;
    CameraController* cameraController = nullptr;
    engine::RectTransform* canvas = nullptr;
    engine::RectTransform* xpBar = nullptr;
    OverlayElements* overlays = nullptr;
    Player* player = nullptr;
    PresentationTestSession* session = nullptr;
};

}  // namespace farmshop::testing
