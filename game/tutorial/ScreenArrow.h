#pragma once
// The HUD arrow that points the player at a place in the world. While the place is on screen the
// arrow hangs over it pointing down, its tip bobbing down towards a point a little over the
// farmer's head, so the pad, its price tag and the farmer on it stay in view; off screen it
// stands inside the screen edge on the line from the centre towards the place, turned towards it
// and bobbing that way. Several requesters may ask for it: it serves the first request of its
// list, and a request with priority goes to the front.
//
//   ScreenArrow& arrow = ScreenArrow::Create(screenRect, cameraController);
//   arrow.Request(Id(), shelf.GetTransform().Position());
//   arrow.RemoveRequest(Id());
//
// Placement runs late in the frame, after the camera moved, through the camera controller's game
// camera. The UI draws no rotation, so the image shows the nearest of eight drawn directions of
// the arrow's turn (sprites "screen_arrow_<degrees>" in data/sprites.json).
// Traps: a requester's second request is ignored until it removes the first.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/motion/Tween.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace farmshop {

class CameraController;

// Where the arrow points for a viewport point: its anchor on the screen (0..1 on both axes), its
// turn about z in degrees (180 points down) and whether the point is on the screen.
struct ArrowPlacement {
    glm::vec2 anchor{0.5f};
    float rotation = 0.0f;
    bool onScreen = false;
};

// On screen (borders included) the arrow hangs over the point; otherwise it sits where the line
// from the screen centre towards the point crosses the border, turned towards the point.
ArrowPlacement PlaceArrow(glm::vec3 viewport);
// The viewport point of `target`; a point behind the camera is pulled towards the ground under
// the camera, a tenth of the way at a time (at most 20 times), until it projects in front.
glm::vec3 ProjectTarget(const engine::Camera& camera, glm::vec3 target);

class ScreenArrow : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.3f;
    static constexpr float BobSeconds = 0.8f;
    static constexpr float BobDepth = -30.0f;
    static constexpr float TurnSpeed = 8.0f;

    struct RequestValues {
        engine::ObjectId Requester;
        std::optional<glm::vec3> Focus;
        engine::Ref<engine::Transform> TransformFocus;  // followed; wins over Focus
    };

    struct Settings {
        engine::Ref<engine::RectTransform> arrowTransform;
        engine::Ref<engine::Image> image;
        engine::Ref<CameraController> cameraController;
    };

    // The arrow under the screen canvas, transparent until the first request.
    static ScreenArrow& Create(engine::RectTransform& screen,
                               engine::Ref<CameraController> cameraController);

    void Init();
    void Request(engine::ObjectId requester, std::optional<glm::vec3> focus = std::nullopt,
                 engine::Transform* transformFocus = nullptr, bool priority = true);
    void RemoveRequest(engine::ObjectId requester);

    const std::vector<RequestValues>& Requests() const { return _requestQueue; }
    engine::RectTransform& ArrowTransform() const { return *_settings.arrowTransform.Get(); }
    engine::Image& ArrowImage() const { return *_settings.image.Get(); }

protected:
    void LateUpdate() override;

private:
    void FadeTo(float alpha);
    void StartBob();
    void StopBob();
    void ShowTurn(float degrees);
    glm::vec2 CanvasSize() const;
    // Puts the image so that the tip of the arrow, turned by `turn` degrees, is `tipDistance`
    // canvas units short of `at` (canvas units), with the image kept on the canvas.
    void StandOff(glm::vec2 at, glm::vec2 canvas, float turn, float tipDistance);

    Settings _settings;
    std::vector<RequestValues> _requestQueue;
    bool _snapRotation = false;
    engine::Tween _fade;
    engine::Tween _bob;
    float _bobOffset = 0.0f;  // the bob's place, BobDepth (towards the target) to 0
};

}  // namespace farmshop
