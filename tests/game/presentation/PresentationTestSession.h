#pragma once
// The stand-in session of the presentation tests: as TestSession, and besides it sets up the
// camera before initialisation completes and passes camera visits and cash rewards on to the
// camera controller and the overlays it is given.
#include <utility>

#include "engine/core/Handle.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/OverlayElements.h"
#include "tests/game/support/TestSession.h"

namespace farmshop::testing {

class PresentationTestSession : public TestSession {
public:
    PresentationTestSession(TestSession::Settings settings, engine::Ref<OverlayElements> overlays)
        : TestSession(std::move(settings)), _overlays(overlays) {}

    void TemporarilyFocusCamera(glm::vec3 position, bool skipIfInView) override {
        TestSession::TemporarilyFocusCamera(position, skipIfInView);
        if (CameraController* camera = GetCameraController()) {
            camera->TemporarilyFocus(position, skipIfInView);
        }
    }
    void ShowCashReward(int amount, engine::Transform& origin) override {
        TestSession::ShowCashReward(amount, origin);
        if (OverlayElements* overlays = _overlays.Get()) {
            overlays->CreateCashReward(amount, origin);
        }
    }

protected:
    void InitAbove() override {
        if (CameraController* camera = GetCameraController()) {
            camera->Init();
        }
    }

private:
    engine::Ref<OverlayElements> _overlays;
};

}  // namespace farmshop::testing
