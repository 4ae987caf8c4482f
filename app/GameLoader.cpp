/*
 * Start builds the weighted steps and hands their routine to the persistent runner, while
 * LoadingProgress reads the same shared steps for the bar.
 */
#include "app/GameLoader.h"

#include "app/LoadingSteps.h"
#include "engine/core/World.h"
#include "services/analytics/LoadingAnalyticHelper.h"

namespace farmshop {

void GameLoader::Start() {
    _settings.loadingAnalytics->StartLoading();
    _loading = std::make_shared<const Loading>(Loading{
        .steps =
            {
                std::make_shared<FacebookInitLoadingStep>(1.0f, false, *_settings.social),
                std::make_shared<ConsentLoadingStep>(1.0f, true, *_settings.consent),
                std::make_shared<LoadSceneStep>(1.0f, true, GetWorld(), GameSceneIndex),
            },
        .settings = _settings,
    });
    _totalWeight = 0.0f;
    for (const std::shared_ptr<LoadingStep>& step : _loading->steps) {
        _totalWeight += step->Weight();
    }
    // The routine gets its own share of _loading, so the steps and settings live on after this
    // component is destroyed.
    _settings.runPersistent(_loading->LoadGame(_loading));
}

engine::Routine GameLoader::Loading::LoadGame(std::shared_ptr<const Loading> /*keepAlive*/) const {
    for (const std::shared_ptr<LoadingStep>& step : steps) {
        co_await step->Execute(settings.runPersistent);
    }
    // Execute may return before its step has finished, so a second pass polls each one, a frame at
    // a time.
    for (const std::shared_ptr<LoadingStep>& step : steps) {
        while (!step->IsFinished()) {
            co_await engine::NextFrame();
        }
    }
    settings.loadingAnalytics->LoadingEnd();
}

float GameLoader::LoadingProgress() const {
    if (!_loading || _totalWeight <= 0.0f) {
        return 0.0f;
    }
    float done = 0.0f;
    for (const std::shared_ptr<LoadingStep>& step : _loading->steps) {
        // With three steps of weight 1, two finished and one halfway, this gives 2.5 / 3, about
        // 0.83.
        done += step->Weight() * step->Progress();
    }
    return done / _totalWeight;
}

}  // namespace farmshop
