#include "app/MapOverview.h"

#include <gtest/gtest.h>

#include "app/BootedGame.h"
#include "app/LaunchOptions.h"
#include "engine/core/Camera.h"
#include "game/economy/EconomyData.h"
#include "game/presentation/CameraController.h"
#include "game/scene/GameController.h"
#include "game/world/MapLayout.h"
#include "tests/app/BootedFarm.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

// The booted farm with and without --overview, upright and sideways: with it every corner of
// the walkable ground is in view, and the farthest one only just (the view is not wasted);
// without it the camera stays on the farmer, far corners out of view.
TEST(MapOverview, FramesTheWholeWalkableGroundOnEitherScreenShape) {
    struct Case {
        int width;
        int height;
        bool overview;
    };
    const Case cases[] = {{1080, 1920, true}, {1280, 720, true}, {1280, 720, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " " << c.overview);
        engine::TempFolder folder;
        LaunchOptions options;
        options.dataDir = folder / "data";
        options.consent = ConsentAnswer::Accept;
        options.overview = c.overview;
        BootedGame game(options);
        game.GetWorld().GetScreen().Resize(c.width, c.height);
        UntilPlaying(game.GetWorld());
        for (int frame = 0; frame < 3; ++frame) {
            game.GetWorld().Tick(1.0f / 60.0f);
        }
        const EconomyData economy = EconomyData::Load(game.Folders().dataRoot);
        const MapLayout layout = MapLayout::Load(game.Folders().dataRoot, "farm", economy);
        const engine::Camera& camera =
            *GameController::Instance().GetCameraController()->GetCamera();
        float reach = 0.0f;  // the largest distance of a corner from the view's middle
        for (const glm::vec2 corner :
             {layout.groundMin, layout.groundMax, glm::vec2(layout.groundMin.x, layout.groundMax.y),
              glm::vec2(layout.groundMax.x, layout.groundMin.y)}) {
            const glm::vec3 viewport = camera.WorldToViewportPoint({corner.x, 0.0f, corner.y});
            reach = std::max({reach, std::abs(viewport.x - 0.5f), std::abs(viewport.y - 0.5f)});
        }
        if (c.overview) {
            EXPECT_LE(reach, 0.5f);
            EXPECT_GT(reach, 0.4f);
        } else {
            EXPECT_GT(reach, 0.5f);
        }
    }
}

}  // namespace
}  // namespace farmshop
