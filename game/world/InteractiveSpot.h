#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"

namespace farmshop {

class Character;
class MapElement;

// Base of every trigger zone that acts when characters stand in it long enough: storages,
// shelf depots, the service desks and payment points. Characters report entering, staying and
// leaving; while one of them may interact, the progress fills at the fastest interaction speed
// among them over the action duration, and each full fill runs ProgressFull.
//
// Kinds of spot change behaviour only through the virtual hooks. The base owns the progress rule,
// the character list, the leave-and-enter-again rule of the player (a non-repeatable spot stays
// empty after its action until the player walks out), the scale feedback and visibility: a spot
// is hidden (its object deactivated) while anything blocks it or its map element is locked.
//
// A spot that has just become active ignores enter and stay calls for two frames unless it can
// interact immediately under the player; the stay callback picks up a character already standing
// in the zone afterwards.
//
// Traps: kinds that override Awake, OnDisable or OnDestroy must call the base, which holds the
// session and map element subscriptions and the reset on disable.
class InteractiveSpot : public engine::Component {
public:
    struct Settings {
        float actionDuration = 1.0f;
        std::string interactionCircleIcon;  // art id; empty: the circle shows no icon
        engine::Ref<engine::Transform> scaleContainer;
    };

    void Configure(Settings settings);

    float NormalizedProgress() const { return _normalizedProgress; }
    const std::vector<engine::Ref<Character>>& InteractingCharacters() const {
        return _interactingCharacters;
    }
    MapElement* GetMapElement() const { return _mapElement.Get(); }

    virtual bool ShowInteractionCircle() const { return true; }
    virtual bool CanInteractWhileMoving() const { return false; }
    virtual const std::string& InteractionCircleIcon() const {
        return _settings.interactionCircleIcon;
    }

    // Called by the owner (shop, payment site) while the world is built or restored.
    virtual void Init(MapElement* mapElement);

    virtual void CharacterEnter(Character& character);
    virtual void CharacterStays(Character& character);
    virtual void CharacterExit(Character& character);

    void SetPlayerShouldExitAndEnter(bool value) { _playerShouldExitAndEnter = value; }
    // Seconds of one fill at speed 1; a duration that is not above 0 is refused.
    void SetActionDuration(float seconds);
    // Anything may hide the spot; it shows again once every blocker is gone. Blockers are
    // compared by address and never dereferenced.
    void RegisterVisibilityBlocker(const void* blocker);
    void DeregisterVisibilityBlocker(const void* blocker);
    void UpdateVisibility();

    // Both carry the spot. ProgressChangedEvent is raised every frame the progress rule runs.
    engine::Event<InteractiveSpot&> ProgressChangedEvent;
    engine::Event<InteractiveSpot&> InteractedEvent;

protected:
    virtual bool CanUpdateProgress() const;
    virtual bool ShouldBeVisible() const;
    virtual bool Repeatable() const { return true; }
    virtual bool ShouldScaleOnInteraction() const { return true; }
    virtual bool CanInteractImmediatelyUnderPlayer() const { return false; }
    virtual bool ShouldResetProgressOnExit() const { return true; }

    void Awake() override;
    virtual void OnGameInitializationCompleted();
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    virtual bool CharacterEnterValid(Character& character) const;
    virtual void ProgressFull();
    virtual void VisibilityChanged(bool /*visible*/) {}
    virtual void ProgressUpdated() {}

    // Stores the value, runs ProgressFull at 1 or more, then announces the result.
    void UpdateProgress(float value);
    bool IsRegistered(const Character& character) const;

private:
    void ResetProgress();
    void OnMapElementUnlocked(MapElement& element);
    void AnimateScale(glm::vec3 target);

    Settings _settings;
    std::vector<const void*> _visibilityBlockers;
    std::vector<engine::Ref<Character>> _interactingCharacters;
    engine::Ref<MapElement> _mapElement;
    glm::vec3 _defaultScale{1.0f};
    glm::vec3 _interactingScale{1.1f};
    bool _playerShouldExitAndEnter = false;
    bool _prevVisible = false;
    int _activeFrameCount = 0;
    float _normalizedProgress = 0.0f;
    engine::Tween _scaleTween;
};

}  // namespace farmshop
