/*
 * Runs a step's work and then marks it finished, either inside the caller's await or detached on
 * the persistent runner.
 */
#include "app/LoadingStep.h"

namespace farmshop {

engine::Routine LoadingStep::Execute(PersistentRoutineRunner runPersistent) {
    if (!_isBlocking) {
        runPersistent(ExecuteNonBlocking(shared_from_this()));
        // The caller's await ends here, whether or not the work is done.
        co_return;
    }
    co_await ExecuteInternal();
    _isFinished = true;
}

engine::Routine LoadingStep::ExecuteNonBlocking(std::shared_ptr<LoadingStep> /*keepAlive*/) {
    co_await ExecuteInternal();
    _isFinished = true;
}

engine::Routine SampleWaitStep::ExecuteInternal() {
    co_await engine::WaitForSeconds(_waitTime);
}

}  // namespace farmshop
