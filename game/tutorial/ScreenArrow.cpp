/*
 * Points an arrow at the target of the front request in a queue, whether or not it is in view.
 * Request and RemoveRequest edit the queue and start or stop the fade and bob when it fills or
 * empties. Each LateUpdate projects the front target, lets PlaceArrow choose an anchor and angle,
 * turns the arrow towards that angle, picks the matching sprite and leaves the image's offset to
 * StandOff.
 */
#include "game/tutorial/ScreenArrow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/motion/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/CameraController.h"
#include "game/session/AccessibilityOptions.h"

namespace farmshop {
namespace {

constexpr int kMaxPulls = 20;
constexpr glm::vec2 kArrowSize{110.0f, 110.0f};
// World metres over a target on screen where the arrow's tip hangs at the low end of its bob:
// above the hat of a farmer standing on the pad, so neither the pad nor the farmer is hidden.
constexpr float kHoverHeight = 2.4f;
constexpr float kSpriteStep = 45.0f;
constexpr std::array<const char*, 8> kTurnSprites = {
    "screen_arrow_0",   "screen_arrow_45",  "screen_arrow_90",  "screen_arrow_135",
    "screen_arrow_180", "screen_arrow_225", "screen_arrow_270", "screen_arrow_315"};

bool OnScreen(glm::vec3 viewport) {
    return viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
}

// Canvas units from the target's point on screen (`viewport`) up to the point kHoverHeight above
// it, on a canvas of `canvas` units.
float HoverDistance(const engine::Camera& camera, glm::vec3 target, glm::vec3 viewport,
                    glm::vec2 canvas) {
    const glm::vec3 above =
        camera.WorldToViewportPoint(target + glm::vec3(0.0f, kHoverHeight, 0.0f));
    return glm::length((glm::vec2(above) - glm::vec2(viewport)) * canvas);
}

}  // namespace

// A rotation of 0 points up and 180 down, at a target in view. For one outside, the line from the
// centre is scaled until it meets the border: (1.5, 1.0) is (2, 1) from the centre, the reach is
// 2, and the anchor becomes (1.0, 0.75). Outside the view the reach exceeds 1, so this does not
// divide by zero.
ArrowPlacement PlaceArrow(glm::vec3 viewport) {
    if (OnScreen(viewport)) {
        return {{viewport.x, viewport.y}, 180.0f, true};
    }
    const glm::vec2 fromCentre = (glm::vec2(viewport) - 0.5f) * 2.0f;
    const float reach = std::max(std::abs(fromCentre.x), std::abs(fromCentre.y));
    return {fromCentre / (2.0f * reach) + 0.5f,
            glm::degrees(std::atan2(fromCentre.y, fromCentre.x)) - 90.0f, false};
}

// A point behind the camera projects mirrored, which would send the arrow the wrong way. The
// target is drawn a tenth of the remaining way at a time towards the ground under the camera,
// which lies in front of a camera tilted down, until its depth is no longer negative or the pulls
// run out.
glm::vec3 ProjectTarget(const engine::Camera& camera, glm::vec3 target) {
    glm::vec3 viewport = camera.WorldToViewportPoint(target);
    const glm::vec3 eye = camera.GetTransform().Position();
    const glm::vec3 ground{eye.x, 0.0f, eye.z};
    for (int i = 0; i < kMaxPulls && viewport.z < 0.0f; ++i) {
        target += (ground - target) * 0.1f;
        viewport = camera.WorldToViewportPoint(target);
    }
    return viewport;
}

ScreenArrow& ScreenArrow::Create(engine::RectTransform& screen,
                                 engine::Ref<CameraController> cameraController) {
    engine::World& world = screen.GetWorld();
    auto& arrowRect = engine::RectTransform::CreateObject(world, "Screen Arrow", &screen);
    arrowRect.SetSizeDelta(kArrowSize);
    auto& imageRect = engine::RectTransform::CreateObject(world, "Image", &arrowRect);
    imageRect.SetSizeDelta(kArrowSize);
    auto& image = imageRect.GetGameObject().AddComponent<engine::Image>();
    image.SetSpriteId(kTurnSprites[4]);
    image.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    image.SetRaycastTarget(false);
    auto& arrow = arrowRect.GetGameObject().AddComponent<ScreenArrow>();
    arrow._settings = {arrowRect, image, cameraController};
    return arrow;
}

void ScreenArrow::Init() {
    _settings.image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
}

void ScreenArrow::Request(engine::ObjectId requester, std::optional<glm::vec3> focus,
                          engine::Transform* transformFocus, bool priority) {
    auto mine = [requester](const RequestValues& r) { return r.Requester == requester; };
    // One entry per requester: a repeat call is ignored, even with a new focus, until
    // RemoveRequest drops the old one.
    if (std::any_of(_requestQueue.begin(), _requestQueue.end(), mine)) {
        return;
    }
    RequestValues request{requester, focus, transformFocus};
    if (priority) {
        _requestQueue.insert(_requestQueue.begin(), std::move(request));
    } else {
        _requestQueue.push_back(std::move(request));
    }
    // Only the step from empty to one starts the effects; a priority request that jumps the queue
    // takes over an arrow already shown and turns it smoothly. Snapping spares a new arrow the
    // turn from its last angle.
    if (_requestQueue.size() == 1) {
        FadeTo(1.0f);
        StartBob();
        _snapRotation = true;
    }
}

void ScreenArrow::RemoveRequest(engine::ObjectId requester) {
    const auto removed = std::erase_if(
        _requestQueue, [requester](const RequestValues& r) { return r.Requester == requester; });
    // Without the count, a removal that matched nothing would restart the fade on an empty queue.
    if (removed > 0 && _requestQueue.empty()) {
        FadeTo(0.0f);
        StopBob();
    }
}

void ScreenArrow::FadeTo(float alpha) {
    engine::Image& image = *_settings.image.Get();
    // The old fade must stop or two would write the alpha. The new one starts from the present
    // alpha, so a fade cut short does not jump.
    _fade.Kill();
    _fade = engine::TweenSystem::Of(*this)
                .ToFloat([&image] { return image.Alpha(); },
                         [&image](float value) { image.SetAlpha(value); }, alpha, FadeSeconds)
                .SetTarget(image);
}

void ScreenArrow::StartBob() {
    _bob.Kill();
    _bobOffset = 0.0f;
    _bob = engine::TweenSystem::Of(*this)
               .ToFloat([this] { return _bobOffset; }, [this](float value) { _bobOffset = value; },
                        BobDepth, BobSeconds)
               .SetTarget(*this)
               .SetLoops(-1, engine::LoopType::Yoyo);
}

void ScreenArrow::StopBob() {
    _bob.Kill();
}

void ScreenArrow::LateUpdate() {
    const engine::Camera* camera =
        _settings.cameraController ? _settings.cameraController->GetCamera() : nullptr;
    if (_requestQueue.empty() || camera == nullptr) {
        return;
    }
    const RequestValues& request = _requestQueue.front();
    glm::vec3 target = request.Focus.value_or(glm::vec3(0.0f));
    // A live transform wins over the fixed point; once it is gone the arrow falls back to Focus,
    // or to the world origin without one.
    if (const engine::Transform* followed = request.TransformFocus.Get()) {
        target = followed->Position();
    }
    const glm::vec3 viewport = ProjectTarget(*camera, target);
    const ArrowPlacement placement = PlaceArrow(viewport);
    engine::RectTransform& arrow = *_settings.arrowTransform.Get();
    arrow.SetAnchors(placement.anchor, placement.anchor);
    const glm::quat turn = engine::EulerToQuat({0.0f, 0.0f, placement.rotation});
    if (_snapRotation) {
        _snapRotation = false;
        arrow.GetTransform().SetLocalRotation(turn);
    } else {
        // The share of the remaining turn covered this frame; the cap at 1 keeps a long frame from
        // overshooting.
        const float step = std::clamp(TurnSpeed * GetWorld().GetTime().DeltaTime(), 0.0f, 1.0f);
        arrow.GetTransform().SetLocalRotation(
            glm::slerp(arrow.GetTransform().LocalRotation(), turn, step));
    }
    const float degrees = arrow.GetTransform().LocalEulerAngles().z;
    ShowTurn(degrees);
    const glm::vec2 canvas = CanvasSize();
    const float hover =
        placement.onScreen ? HoverDistance(*camera, target, viewport, canvas) : 0.0f;
    // Reduced motion holds the tip still at the bob's low end; the bob runs on unseen, so it
    // shows again as soon as the option is off.
    const float bob = AccessibilityOptions::Of(*this).ReducedMotion() ? 0.0f : _bobOffset;
    StandOff(placement.anchor * canvas, canvas, degrees, hover - BobDepth + bob);
}

glm::vec2 ScreenArrow::CanvasSize() const {
    const engine::RectTransform* screen = _settings.arrowTransform->ParentRect();
    return screen != nullptr ? screen->LocalRect().Size() : glm::vec2(0.0f);
}

// Sets the image's centre back from the point at, against the pointing direction. Turned 180 with
// a tipDistance of 100, it lies 55 + 100 = 155 units above that point, its tip 100 above. The
// inner max keeps the clamp's range valid on a canvas smaller than the arrow, such as the zero
// size CanvasSize gives without a parent.
void ScreenArrow::StandOff(glm::vec2 at, glm::vec2 canvas, float turn, float tipDistance) {
    const float radians = glm::radians(turn);
    const glm::vec2 pointing{-std::sin(radians), std::cos(radians)};
    const glm::vec2 half = kArrowSize * 0.5f;
    // Kept whole on the screen: a target by the border would otherwise push the arrow off it.
    const glm::vec2 centre =
        glm::clamp(at - pointing * (half.y + tipDistance), half, glm::max(canvas - half, half));
    auto& image = *_settings.image->GetGameObject().GetComponent<engine::RectTransform>();
    image.SetAnchoredPosition(centre - at);
}

// The double fmod brings negative angles into 0 to 360: -90 becomes 270 and picks step 6. The
// modulo 8 wraps the top, as 350 rounds to step 8 and becomes 0.
void ScreenArrow::ShowTurn(float degrees) {
    const float wrapped = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
    const auto step = static_cast<std::size_t>(std::lround(wrapped / kSpriteStep)) % 8;
    engine::Image& image = *_settings.image.Get();
    if (image.SpriteId() != kTurnSprites[step]) {
        image.SetSpriteId(kTurnSprites[step]);
    }
}

}  // namespace farmshop
