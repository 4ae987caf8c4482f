#pragma once
// One weighted step of the start-up, and the kinds the loader runs. A blocking step keeps the
// loader waiting until its work is done; a non-blocking one is handed to the routine runner
// that outlives the loading scene and runs alongside the steps after it.
//
//   auto step = std::make_shared<SampleWaitStep>(1.0f, true, 0.5f);
//   co_await step->Execute(runPersistent);       // in a routine; IsFinished() afterwards
//
// Steps are held by shared pointers: a non-blocking step's routine keeps its step alive.
#include <functional>
#include <memory>

#include "engine/core/Routine.h"

namespace farmshop {

// Starts a routine on an object that survives scene loads.
using PersistentRoutineRunner = std::function<void(engine::Routine)>;

class LoadingStep : public std::enable_shared_from_this<LoadingStep> {
public:
    LoadingStep(float weight, bool isBlocking) : _weight(weight), _isBlocking(isBlocking) {}
    virtual ~LoadingStep() = default;
    LoadingStep(const LoadingStep&) = delete;
    LoadingStep& operator=(const LoadingStep&) = delete;

    float Weight() const { return _weight; }
    bool IsFinished() const { return _isFinished; }
    // How much of its own work is done, 0 to 1; a step that cannot tell says 0 until finished.
    virtual float Progress() const { return _isFinished ? 1.0f : 0.0f; }

    engine::Routine Execute(PersistentRoutineRunner runPersistent);

protected:
    virtual engine::Routine ExecuteInternal() = 0;

private:
    // Holds the step alive while it runs on its own. A member, as every coroutine here: clang
    // with UBSan fails to compile a free or static one.
    engine::Routine ExecuteNonBlocking(std::shared_ptr<LoadingStep> keepAlive);

    const float _weight;
    const bool _isBlocking;
    bool _isFinished = false;
};

// Waits the given game seconds; for trying the loader out, not in the standard list.
class SampleWaitStep final : public LoadingStep {
public:
    SampleWaitStep(float weight, bool isBlocking, float waitTime)
        : LoadingStep(weight, isBlocking), _waitTime(waitTime) {}

protected:
    engine::Routine ExecuteInternal() override;

private:
    float _waitTime;
};

}  // namespace farmshop
