/*
 * Turns characters standing in a zone into a progress value between 0 and 1 and runs an action
 * when it reaches 1. The enter, stay and exit calls only edit the character list; Update reads
 * that list every frame, computes a step and hands it to UpdateProgress, which calls ProgressFull
 * on a full fill. Visibility is a separate path: blockers, the map element's unlock and each
 * completed action lead to UpdateVisibility, which switches the object on or off. Init has to
 * supply the map element before the session reports its initialization complete, because the
 * unlock subscription is made at that moment.
 */
#include "game/world/InteractiveSpot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/motion/TweenSystem.h"
#include "game/session/MapElement.h"
#include "game/session/Session.h"
#include "game/world/Character.h"

namespace farmshop {
namespace {

constexpr float kInteractingScaleFactor = 1.1f;
constexpr float kScaleSeconds = 0.2f;

// Without a session the answer is false, so a missing session does not stop progress.
bool SessionIsVisiting(const engine::Component& from) {
    const Session* session = Session::Of(from);
    return session && session->Visiting();
}

}  // namespace

void InteractiveSpot::Configure(Settings settings) {
    // Through the setter, which keeps the duration held so far when it refuses the new one.
    const float duration = std::exchange(settings.actionDuration, _settings.actionDuration);
    // The exchange above has put the held duration into settings, so this whole-struct assignment
    // leaves the duration unchanged until the setter accepts the new one.
    _settings = std::move(settings);
    SetActionDuration(duration);
    // The container's scale at this moment becomes the resting scale, so configure the spot while
    // the container is at rest. A resting scale of 2 gives an interacting scale of 2.2.
    if (engine::Transform* container = _settings.scaleContainer.Get()) {
        _defaultScale = container->LocalScale();
        _interactingScale = _defaultScale * kInteractingScaleFactor;
    }
}

void InteractiveSpot::Init(MapElement* mapElement) {
    _mapElement = mapElement;
}

void InteractiveSpot::SetActionDuration(float seconds) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too. Update divides by this value, so zero must never be stored, and an infinite
    // duration would make every step 0.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        engine::Log::Error("Spot '{}' refuses the action duration {}: it must be above 0 seconds",
                           GetGameObject().Name(), seconds);
        return;
    }
    _settings.actionDuration = seconds;
}

void InteractiveSpot::Awake() {
    if (Session* session = Session::Of(*this)) {
        session->InitializationCompletedEvent.Subscribe(
            this, &InteractiveSpot::OnGameInitializationCompleted);
    }
}

// An element given to Init after this point would still count in ShouldBeVisible, but its unlock
// would not refresh the spot.
void InteractiveSpot::OnGameInitializationCompleted() {
    UpdateVisibility();
    if (MapElement* element = _mapElement.Get()) {
        element->UnlockedEvent.Subscribe(this, &InteractiveSpot::OnMapElementUnlocked);
    }
}

void InteractiveSpot::OnMapElementUnlocked(MapElement& /*element*/) {
    UpdateVisibility();
}

// The characters are dropped without a CharacterExit call, so those still inside must register
// again through enter or stay. Zeroing the frame count restarts the short wait that those two
// calls check.
void InteractiveSpot::OnDisable() {
    ResetProgress();
    _interactingCharacters.clear();
    _playerShouldExitAndEnter = false;
    _activeFrameCount = 0;
}

void InteractiveSpot::OnDestroy() {
    if (Session* session = Session::Of(*this)) {
        session->InitializationCompletedEvent.Unsubscribe(
            this, &InteractiveSpot::OnGameInitializationCompleted);
    }
    // The element may outlive its spot; a later unlock must not reach a destroyed one.
    if (MapElement* element = _mapElement.Get()) {
        element->UnlockedEvent.Unsubscribe(this, &InteractiveSpot::OnMapElementUnlocked);
    }
}

void InteractiveSpot::Update() {
    ++_activeFrameCount;
    if (CanUpdateProgress()) {
        // The base ProgressFull empties the spot, so a full value here means an override left it
        // full. Returning keeps the action from running again every frame.
        if (_normalizedProgress >= 1.0f) {
            return;
        }
        // Speeds are not added up: two characters at 1 and 2 fill at 2. The maximum covers every
        // live registered character, even one whose own CanInteractWith is false.
        float speed = 0.0f;
        for (const engine::Ref<Character>& registered : _interactingCharacters) {
            if (Character* character = registered.Get()) {
                speed = std::max(speed, character->GetInteractionSpeed(*this));
            }
        }
        // With speed 2, a frame of 0.25 seconds and a duration of 1 second the step is 0.5, so two
        // such frames fill the spot. Anything above 1 is cut off and not carried into the next
        // fill.
        const float step = speed * (GetWorld().GetTime().DeltaTime() / _settings.actionDuration);
        UpdateProgress(std::min(_normalizedProgress + step, 1.0f));
    } else if (_normalizedProgress > 0.0f && ShouldResetProgressOnExit()) {
        // The check for progress above 0 stops an idle spot from raising ProgressChangedEvent
        // every frame. Kinds that do not reset on exit keep their partial fill here.
        ResetProgress();
    }
}

bool InteractiveSpot::CanUpdateProgress() const {
    // The player's flag holds back the whole spot, so other registered characters cannot fill it
    // either until the flag is cleared.
    if (_playerShouldExitAndEnter || SessionIsVisiting(*this)) {
        return false;
    }
    return std::any_of(_interactingCharacters.begin(), _interactingCharacters.end(),
                       [this](const engine::Ref<Character>& registered) {
                           const Character* character = registered.Get();
                           return character && character->CanInteractWith(*this);
                       });
}

void InteractiveSpot::UpdateProgress(float value) {
    _normalizedProgress = value;
    // On a full fill InteractedEvent is therefore raised before ProgressChangedEvent.
    if (value >= 1.0f) {
        ProgressFull();
    }
    // After ProgressFull, so listeners see the value it left (normally 0).
    ProgressChangedEvent.Raise(*this);
    ProgressUpdated();
}

// Bypasses UpdateProgress because no action can result from emptying. Listeners are told even when
// the value was already 0.
void InteractiveSpot::ResetProgress() {
    _normalizedProgress = 0.0f;
    ProgressChangedEvent.Raise(*this);
    ProgressUpdated();
}

void InteractiveSpot::ProgressFull() {
    // Emptied before anything else runs, so visibility hooks and InteractedEvent listeners already
    // see the spot ready for its next fill.
    _normalizedProgress = 0.0f;
    if (!Repeatable()) {
        // Set before InteractedEvent, which lets a listener lift it again through
        // SetPlayerShouldExitAndEnter.
        _playerShouldExitAndEnter = true;
    }
    UpdateVisibility();
    InteractedEvent.Raise(*this);
}

bool InteractiveSpot::IsRegistered(const Character& character) const {
    return std::any_of(_interactingCharacters.begin(), _interactingCharacters.end(),
                       [&character](const engine::Ref<Character>& registered) {
                           // Compares addresses; a ref that yields null matches nobody.
                           return registered.Get() == &character;
                       });
}

bool InteractiveSpot::CharacterEnterValid(Character& character) const {
    return !character.IsCustomer() && !IsRegistered(character);
}

void InteractiveSpot::CharacterEnter(Character& character) {
    // Update counts the frames and OnDisable zeroes them, so calls arriving at count 0 or 1 are
    // dropped.
    if (!CanInteractImmediatelyUnderPlayer() && _activeFrameCount < 2) {
        return;
    }
    if (!CharacterEnterValid(character)) {
        return;
    }
    _interactingCharacters.emplace_back(character);
    // Only the step from empty to one occupant starts the enlarging; later arrivals find it
    // already under way.
    if (_interactingCharacters.size() == 1 && ShouldScaleOnInteraction()) {
        AnimateScale(_interactingScale);
    }
}

void InteractiveSpot::CharacterStays(Character& character) {
    if (!CanInteractImmediatelyUnderPlayer() && _activeFrameCount < 2) {
        return;
    }
    // Stay calls can repeat for the same character, and this keeps it in the list once.
    if (IsRegistered(character)) {
        return;
    }
    _interactingCharacters.emplace_back(character);
}

void InteractiveSpot::CharacterExit(Character& character) {
    std::erase_if(_interactingCharacters, [&character](const engine::Ref<Character>& registered) {
        return registered.Get() == &character;
    });
    // While someone else remains registered, both the progress and the enlarged scale are kept.
    if (_interactingCharacters.empty()) {
        if (ShouldResetProgressOnExit()) {
            ResetProgress();
        }
        if (ShouldScaleOnInteraction()) {
            AnimateScale(_defaultScale);
        }
    }
    // Applies even if the player was not in the list. Another character leaving does not lift the
    // flag.
    if (character.IsPlayer()) {
        _playerShouldExitAndEnter = false;
    }
}

// A blocker registered twice is held once, so a single deregistration releases it.
void InteractiveSpot::RegisterVisibilityBlocker(const void* blocker) {
    if (std::find(_visibilityBlockers.begin(), _visibilityBlockers.end(), blocker) ==
        _visibilityBlockers.end()) {
        _visibilityBlockers.push_back(blocker);
    }
    UpdateVisibility();
}

void InteractiveSpot::DeregisterVisibilityBlocker(const void* blocker) {
    std::erase(_visibilityBlockers, blocker);
    UpdateVisibility();
}

bool InteractiveSpot::ShouldBeVisible() const {
    if (!_visibilityBlockers.empty()) {
        return false;
    }
    const MapElement* element = _mapElement.Get();
    // A spot without a map element counts as unlocked.
    return element == nullptr || element->IsUnlocked();
}

void InteractiveSpot::UpdateVisibility() {
    const bool visible = ShouldBeVisible();
    GetGameObject().SetActive(visible);
    // _prevVisible starts false, so a first evaluation that hides the spot does not call
    // VisibilityChanged, while one that shows it does. The hook runs after SetActive.
    if (visible != _prevVisible) {
        VisibilityChanged(visible);
    }
    _prevVisible = visible;
}

void InteractiveSpot::AnimateScale(glm::vec3 target) {
    // Ends the running animation first, so that a quick exit and re-entry does not leave two
    // tweens pulling the container towards different scales.
    _scaleTween.Kill();
    if (engine::Transform* container = _settings.scaleContainer.Get()) {
        _scaleTween = engine::TweenSystem::Of(*this).Scale(*container, target, kScaleSeconds);
    }
}

}  // namespace farmshop
