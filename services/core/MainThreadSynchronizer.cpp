/*
 * Runs actions at once on the main thread and queues those from other threads. Execute appends to
 * _queue under the lock and subscribes Drain to the every-frame event if it is not subscribed yet.
 * Drain moves a batch into _actions under the lock, then runs it with the lock released, so other
 * threads can keep queuing meanwhile.
 */
#include "services/core/MainThreadSynchronizer.h"

#include <atomic>

#include "engine/core/Log.h"
#include "services/core/IntervalManager.h"

namespace farmshop {
namespace {

// Other threads cannot look the world up (its module table may be growing on the main thread),
// so the installed synchronizer is published here for the length of its world's life.
std::atomic<MainThreadSynchronizer*> g_installed{nullptr};

}  // namespace

MainThreadSynchronizer::MainThreadSynchronizer(engine::World& world)
    : _intervals(world.Module<IntervalManager>()), _mainThreadId(std::this_thread::get_id()) {
    _queue.reserve(MaxCallbacksPerFrame);
    _actions.reserve(MaxCallbacksPerFrame);
    g_installed.store(this, std::memory_order_release);
}

MainThreadSynchronizer::~MainThreadSynchronizer() {
    MainThreadSynchronizer* self = this;
    // Clears the pointer only if it still names this object, so destroying an older world leaves a
    // later one's synchronizer installed.
    g_installed.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

void MainThreadSynchronizer::ExecuteOnMainThread(Action action) {
    if (MainThreadSynchronizer* installed = g_installed.load(std::memory_order_acquire)) {
        installed->Execute(std::move(action));
    } else {
        engine::Log::Error(
            "MainThreadSynchronizer used without scheduling installed: call "
            "InstallScheduling(world) before the first scene loads");
    }
}

std::optional<std::thread::id> MainThreadSynchronizer::MainThreadId() {
    MainThreadSynchronizer* installed = g_installed.load(std::memory_order_acquire);
    return installed != nullptr ? std::optional(installed->_mainThreadId) : std::nullopt;
}

bool MainThreadSynchronizer::IsSubscribedToUpdate() const {
    const std::lock_guard lock(_lock);
    return _drainSubscription != 0;
}

void MainThreadSynchronizer::Execute(Action action) {
    if (std::this_thread::get_id() == _mainThreadId) {
        // An empty std::function would throw when called, so it is skipped here and in Drain.
        if (action) {
            action();
        }
        return;
    }
    const std::lock_guard lock(_lock);
    if (_drainSubscription == 0) {
        _drainSubscription = _intervals._everyFrame.Subscribe([this] { Drain(); });
    }
    _queue.push_back(std::move(action));
}

void MainThreadSynchronizer::Drain() {
    {
        const std::lock_guard lock(_lock);
        // Actions left over from a throw count as work too, so the subscription stays until both
        // lists are empty.
        if (_queueHead == _queue.size() && _actions.empty()) {
            _intervals._everyFrame.Unsubscribe(_drainSubscription);
            _drainSubscription = 0;
            return;
        }
        // Leftovers use up part of the limit: if the third of ten actions throws, seven remain and
        // at most three join them. With no throw, 25 queued actions run as 10, 10 and 5, and the
        // fourth frame unsubscribes.
        while (_actions.size() < MaxCallbacksPerFrame && _queueHead < _queue.size()) {
            _actions.push_back(std::move(_queue[_queueHead++]));
        }
        if (_queueHead == _queue.size()) {
            _queue.clear();
            _queueHead = 0;
        }
    }
    std::size_t next = 0;
    try {
        while (next < _actions.size()) {
            // Advancing next before the call counts a throwing action as spent, so it is not run
            // again.
            const Action action = std::move(_actions[next++]);
            if (action) {
                action();
            }
        }
    } catch (...) {
        // What ran is spent; dropping it keeps next frame's batch at ten actions still to run.
        _actions.erase(_actions.begin(), _actions.begin() + static_cast<std::ptrdiff_t>(next));
        throw;
    }
    _actions.clear();
}

}  // namespace farmshop
