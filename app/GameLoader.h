#pragma once
// The loading scene's loader: runs the start-up's weighted steps in order (the social network
// SDK's initialisation alongside the rest, the consent flow, then the game scene's load) and
// tells how far it is.
//
//   auto& loader = object.AddComponent<GameLoader>();
//   loader.Configure({.consent = &consent, .social = &sdk, .runPersistent = runner,
//                     .loadingAnalytics = &loading});
//
// The loading routine runs on the persistent runner, not on the loader, because the game scene
// replaces the loading scene and with it the loader: the routine still sees every step finish
// and reports the end of loading.
#include <memory>
#include <vector>

#include "app/LoadingStep.h"
#include "engine/core/Component.h"

namespace farmshop {

class ConsentManager;
class LoadingAnalyticHelper;
class SocialSdk;

class GameLoader : public engine::Component {
public:
    static constexpr int GameSceneIndex = 1;

    struct Settings {
        ConsentManager* consent = nullptr;
        SocialSdk* social = nullptr;
        PersistentRoutineRunner runPersistent;
        LoadingAnalyticHelper* loadingAnalytics = nullptr;  // told when loading starts and ends
    };
    using Steps = std::vector<std::shared_ptr<LoadingStep>>;

    void Configure(Settings settings) { _settings = std::move(settings); }
    // 0 before the loader started, 1 once every step has finished; a running step adds what it
    // can tell of its own progress.
    float LoadingProgress() const;

protected:
    void Start() override;

private:
    // The loading routine with what it reads, kept alive by the routine itself, since the loader
    // goes with its scene before loading ends. A member coroutine: clang with UBSan fails to
    // compile a free or static one.
    struct Loading {
        Steps steps;
        Settings settings;
        engine::Routine LoadGame(std::shared_ptr<const Loading> keepAlive) const;
    };

    Settings _settings;
    std::shared_ptr<const Loading> _loading;
    float _totalWeight = 0.0f;
};

}  // namespace farmshop
