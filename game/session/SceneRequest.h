#pragma once
#include <string>

namespace farmshop {

// Describes a scene to switch to and carries what the target scene needs to start.
class SceneRequest {
public:
    virtual ~SceneRequest() = default;

    virtual std::string ScenePath() const = 0;
    virtual std::string LoadingScenePath() const { return "1_LoadingScene"; }
    bool IsFinished() const { return _isFinished; }
    // Called by the scene that completes the change.
    void Finish() { _isFinished = true; }

private:
    bool _isFinished = false;
};

}  // namespace farmshop
