#pragma once
#include <memory>

#include "engine/core/Routine.h"
#include "game/session/SceneRequest.h"

namespace engine {
class World;
}

namespace farmshop {

// Remembers the current scene change request so the target scene can pick it up, and starts a
// change by loading the loading scene on top of the current ones. State is process-wide, shared
// by every scene. Requests that arrive during a transition are dropped, queued or not: nothing in
// the game asks for a change while another is running.
class SceneLoader {
public:
    static std::shared_ptr<SceneRequest> CurrentSceneRequest() { return State().current; }
    static bool IsTransitioning() { return State().current && !State().current->IsFinished(); }
    static engine::RoutineHandle QueuedSceneRoutine() { return State().queued; }

    static void RequestSceneChange(engine::World& world, std::shared_ptr<SceneRequest> sceneRequest,
                                   bool canQueue = false);
    // Forgets the current request; for tests and a full restart.
    static void Reset() { State() = {}; }

private:
    struct LoaderState {
        std::shared_ptr<SceneRequest> current;
        engine::RoutineHandle queued;
    };
    static LoaderState& State();
};

}  // namespace farmshop
