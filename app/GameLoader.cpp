#include "app/GameLoader.h"

#include "app/LoadingSteps.h"
#include "app/LoadingTimes.h"
#include "engine/core/World.h"

namespace farmshop {

void GameLoader::Start() {
    _settings.times->StartLoading();
    _loadingSteps = std::make_shared<const Steps>(Steps{
        std::make_shared<FacebookInitLoadingStep>(1.0f, false, *_settings.social),
        std::make_shared<ConsentLoadingStep>(1.0f, true, *_settings.consent),
        std::make_shared<LoadSceneStep>(1.0f, true, GetWorld(), GameSceneIndex),
    });
    _totalWeight = 0.0f;
    for (const std::shared_ptr<LoadingStep>& step : *_loadingSteps) {
        _totalWeight += step->Weight();
    }
    _settings.runPersistent(LoadGame(_loadingSteps, _settings));
}

engine::Routine GameLoader::LoadGame(std::shared_ptr<const Steps> steps, Settings settings) {
    for (const std::shared_ptr<LoadingStep>& step : *steps) {
        co_await step->Execute(settings.runPersistent);
    }
    for (const std::shared_ptr<LoadingStep>& step : *steps) {
        while (!step->IsFinished()) {
            co_await engine::NextFrame();
        }
    }
    settings.times->LoadingEnd();
}

float GameLoader::LoadingProgress() const {
    if (!_loadingSteps || _totalWeight <= 0.0f) {
        return 0.0f;
    }
    float done = 0.0f;
    for (const std::shared_ptr<LoadingStep>& step : *_loadingSteps) {
        done += step->Weight() * step->Progress();
    }
    return done / _totalWeight;
}

}  // namespace farmshop
