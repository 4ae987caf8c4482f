/*
 * Implements the start-up steps as coroutines: the SDK step ends at once, while the consent and
 * scene steps check once a frame for their end. The consent step is driven by events and can start
 * its flow from its constructor.
 */
#include "app/LoadingSteps.h"

#include "engine/core/World.h"
#include "services/consent/ConsentManager.h"
#include "services/core/SocialSdk.h"

namespace farmshop {

engine::Routine FacebookInitLoadingStep::ExecuteInternal() {
    _sdk.Init();
    co_return;
}

ConsentLoadingStep::ConsentLoadingStep(float weight, bool isBlocking, ConsentManager& consent)
    : LoadingStep(weight, isBlocking), _consent(consent) {
    if (_consent.IsInitialized()) {
        BeginConsentCheck();
    } else {
        _initializeSubscription = _consent.Initialize.Subscribe([this] {
            // Zeroes the id while unsubscribing, so the destructor does not do it again.
            _consent.Initialize.Unsubscribe(std::exchange(_initializeSubscription, 0));
            BeginConsentCheck();
        });
    }
}

ConsentLoadingStep::~ConsentLoadingStep() {
    if (_initializeSubscription != 0) {
        _consent.Initialize.Unsubscribe(_initializeSubscription);
    }
    if (_flowEndedSubscription != 0) {
        _consent.FlowEnded.Unsubscribe(_flowEndedSubscription);
    }
}

void ConsentLoadingStep::BeginConsentCheck() {
    // Subscribed before the flow starts, so an end reported during StartFlow is not missed.
    _flowEndedSubscription = _consent.FlowEnded.Subscribe([this] { OnFlowEnded(); });
    _consent.StartFlow();
}

void ConsentLoadingStep::OnFlowEnded() {
    _consent.FlowEnded.Unsubscribe(std::exchange(_flowEndedSubscription, 0));
    isFlowEnded = true;
}

engine::Routine ConsentLoadingStep::ExecuteInternal() {
    while (!isFlowEnded) {
        co_await engine::NextFrame();
    }
}

float LoadSceneStep::Progress() const {
    if (IsFinished()) {
        return 1.0f;
    }
    return _operation ? _operation->Progress() : 0.0f;
}

engine::Routine LoadSceneStep::ExecuteInternal() {
    _operation = _world.LoadSceneAsync(_sceneIndex);
    // Without an operation there is nothing to wait for, and the step ends at once.
    while (_operation && !_operation->IsDone()) {
        co_await engine::NextFrame();
    }
}

}  // namespace farmshop
