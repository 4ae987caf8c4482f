#pragma once
// The kinds of step in the standard start-up: the social network SDK's initialisation, the
// consent flow, and loading the game scene.
#include <memory>

#include "app/LoadingStep.h"
#include "engine/core/Event.h"

namespace engine {
class SceneLoadOperation;
class World;
}  // namespace engine

namespace farmshop {

class ConsentManager;
class SocialSdk;

// Asks the SDK to initialise and ends in the same frame, without waiting for it to answer.
class FacebookInitLoadingStep final : public LoadingStep {
public:
    FacebookInitLoadingStep(float weight, bool isBlocking, SocialSdk& sdk)
        : LoadingStep(weight, isBlocking), _sdk(sdk) {}

protected:
    engine::Routine ExecuteInternal() override;

private:
    SocialSdk& _sdk;
};

// Starts the consent flow as soon as the consent manager is ready, possibly before the loader
// reaches this step, which then only waits for the flow's end. No time-out of its own: the
// consent services bound their own start-up.
class ConsentLoadingStep final : public LoadingStep {
public:
    ConsentLoadingStep(float weight, bool isBlocking, ConsentManager& consent);
    ~ConsentLoadingStep() override;

protected:
    engine::Routine ExecuteInternal() override;

private:
    void BeginConsentCheck();
    void OnFlowEnded();

    ConsentManager& _consent;
    engine::SubscriptionId _initializeSubscription = 0;
    engine::SubscriptionId _flowEndedSubscription = 0;
    bool isFlowEnded = false;
};

// Loads the scene of the given build index in place of the current ones and waits until it is
// built; its progress is the load's, which counts the scene's preparations.
class LoadSceneStep final : public LoadingStep {
public:
    LoadSceneStep(float weight, bool isBlocking, engine::World& world, int sceneIndex)
        : LoadingStep(weight, isBlocking), _world(world), _sceneIndex(sceneIndex) {}

    float Progress() const override;

protected:
    engine::Routine ExecuteInternal() override;

private:
    engine::World& _world;
    int _sceneIndex;
    std::shared_ptr<engine::SceneLoadOperation> _operation;
};

}  // namespace farmshop
