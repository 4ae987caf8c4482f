/*
 * Builds the hand from two nested rectangles and drives both with tweens. The outer rectangle is
 * placed, slid and grown; the inner wrist carries the three looks and takes the tap's scaling, so
 * a tap can play while the hand still travels to its target. Changes of look run on one looping
 * sequence held in `_handAnimSequence`, so tapping and swiping replace each other's rhythm. A tap
 * is normally preceded by a move, since tapping does not position the hand, while swiping sets its
 * own start and end.
 */
#include "game/tutorial/TutorialHand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/motion/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/AnchorTweens.h"
#include "game/ui/PopupWidgets.h"

namespace farmshop {
namespace {

constexpr glm::vec2 kHandSize{160.0f, 160.0f};
constexpr float kTapPressSeconds = 0.6f;
constexpr float kTapHoldSeconds = 0.4f;
constexpr float kSwipeGrowSeconds = 0.5f;
constexpr float kSwipeHoldSeconds = 1.5f;
constexpr float kSwipeLiftSeconds = 0.5f;

engine::GameObject& AddLook(engine::RectTransform& wrist, std::string name, std::string sprite) {
    engine::Image& image = AddImage(wrist, std::move(name), std::move(sprite), kHandSize);
    // The hand lies over the widget it points at, so it must not take the touch meant for that
    // widget.
    image.SetRaycastTarget(false);
    return image.GetGameObject();
}

}  // namespace

TutorialHand& TutorialHand::Create(engine::RectTransform& parent) {
    engine::RectTransform& rect = AddElement(parent, "Tutorial Hand", kHandSize);
    engine::RectTransform& wrist = AddElement(rect, "Wrist", kHandSize);
    // The fingertip is the hand's top-left corner: it lies on the point the hand shows.
    wrist.SetPivot({0.2f, 0.9f});
    auto& hand = rect.GetGameObject().AddComponent<TutorialHand>();
    // The values are matched to `Settings` by position. The three looks share one type, so the
    // compiler would not notice two of them swapped.
    hand._settings = {wrist, AddLook(wrist, "Default", "hand"),
                      AddLook(wrist, "Finger Down", "hand_down"),
                      AddLook(wrist, "Finger Up", "hand_up"), rect};
    hand.SetDisplayedHandState(HandState::Default);
    rect.GetGameObject().SetActive(false);
    return hand;
}

// Sets all three objects on every call, so exactly one look is active whatever was showing before.
void TutorialHand::SetDisplayedHandState(HandState state) {
    _shown = state;
    _settings.handDefaultState->SetActive(state == HandState::Default);
    _settings.handFingerDownState->SetActive(state == HandState::FingerDown);
    _settings.handFingerUpState->SetActive(state == HandState::FingerUp);
}

void TutorialHand::MoveHandToTarget(const engine::RectTransform& target, glm::vec2 relative,
                                    bool animate) {
    engine::RectTransform& hand = HandRect();
    // A move or swipe still running would go on writing the position and pull the hand off its new
    // target.
    engine::TweenSystem::Of(*this).Kill(hand);
    const engine::RectTransform* parent = hand.ParentRect();
    const engine::Rect area = target.CanvasRect();
    const engine::Rect frame = parent != nullptr ? parent->CanvasRect() : engine::Rect{};
    // Canvas points from the centre of the hand's parent.
    const glm::vec2 point{area.x + area.width * relative.x - (frame.x + frame.width * 0.5f),
                          area.y + area.height * relative.y - (frame.y + frame.height * 0.5f)};
    hand.GetGameObject().SetActive(true);
    if (animate) {
        AnchorMove(hand, point, MoveSeconds);
    } else {
        hand.SetAnchoredPosition(point);
    }
}

void TutorialHand::MoveHandToTarget(const engine::RectTransform& target, bool animate) {
    MoveHandToTarget(target, {0.5f, 0.5f}, animate);
}

void TutorialHand::AnimateHandTapping() {
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    engine::Transform& wrist = Wrist().GetTransform();
    tweens.Kill(wrist);
    SetDisplayedHandState(HandState::Default);
    wrist.SetLocalScale(glm::vec3(TapScale));
    KillSequence();
    _handAnimSequence = tweens.CreateSequence();
    _handAnimSequence.Append(tweens.Scale(wrist, 1.0f, kTapPressSeconds))
        .AppendCallback([this] { SetDisplayedHandState(HandState::FingerDown); })
        .AppendInterval(kTapHoldSeconds)
        .AppendCallback([this] { SetDisplayedHandState(HandState::Default); })
        .SetLoops(-1)
        .SetTarget(*this);
    HandRect().GetGameObject().SetActive(true);
}

void TutorialHand::AnimateHandSwiping(glm::vec2 start, glm::vec2 end) {
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    engine::RectTransform& hand = HandRect();
    tweens.Kill(hand);
    hand.GetGameObject().SetActive(true);
    hand.GetTransform().SetLocalScale(glm::vec3(0.0f));
    tweens.Scale(hand.GetTransform(), 1.0f, kSwipeGrowSeconds).SetEase(engine::Ease::OutBack);
    hand.SetAnchoredPosition(start);
    // One pass lasts 2 seconds, the same as the look sequence below (1.5 pressed + 0.5 lifted).
    // Keep these sums equal, or the finger will lift at a different point of each pass.
    AnchorMove(hand, end, SwipeSeconds).SetLoops(-1);
    KillSequence();
    _handAnimSequence = tweens.CreateSequence();
    _handAnimSequence.AppendCallback([this] { SetDisplayedHandState(HandState::FingerDown); })
        .AppendInterval(kSwipeHoldSeconds)
        .AppendCallback([this] { SetDisplayedHandState(HandState::FingerUp); })
        .AppendInterval(kSwipeLiftSeconds)
        .AppendCallback([this] { SetDisplayedHandState(HandState::FingerDown); })
        .SetLoops(-1)
        .SetTarget(*this);
}

void TutorialHand::KillHandAnimation() {
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    tweens.Kill(HandRect());
    // The swipe's growth is a tween on the Transform, not on the RectTransform, so it needs a kill
    // of its own.
    tweens.Kill(HandRect().GetTransform());
    KillSequence();
}

void TutorialHand::StopHandAnimation() {
    engine::TweenSystem::Of(*this).Kill(Wrist().GetTransform());
    KillHandAnimation();
    SetDisplayedHandState(HandState::Default);
    // A tap stopped midway leaves the wrist somewhere between 1 and 1.2.
    Wrist().GetTransform().SetLocalScale(glm::vec3(1.0f));
    HandRect().GetGameObject().SetActive(false);
}

void TutorialHand::KillSequence() {
    _handAnimSequence.Kill();
    _handAnimSequence = {};
}

}  // namespace farmshop
