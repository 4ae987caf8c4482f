/*
 * Keeps one request for the whole process and starts a change by loading that request's loading
 * scene beside the open ones.
 */
#include "game/session/SceneLoader.h"

#include "engine/core/World.h"

namespace farmshop {

SceneLoader::LoaderState& SceneLoader::State() {
    static LoaderState state;
    return state;
}

void SceneLoader::RequestSceneChange(engine::World& world,
                                     std::shared_ptr<SceneRequest> sceneRequest,
                                     bool /*canQueue*/) {
    if (State().queued || IsTransitioning()) {
        return;
    }
    // Stored first, so scenes can find the request as soon as they load.
    State().current = std::move(sceneRequest);
    world.LoadScene(State().current->LoadingScenePath(), engine::LoadSceneMode::Additive);
}

}  // namespace farmshop
