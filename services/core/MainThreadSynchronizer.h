#pragma once
// Hands work from other threads (platform callbacks) to the main thread.
//
//   MainThreadSynchronizer::ExecuteOnMainThread([this, answer] { OnConsent(answer); });
//
// On the main thread (the one that installed scheduling) the action runs at once. From any
// other thread it is queued, and the queue is drained in the interval manager's every-frame step,
// at most MaxCallbacksPerFrame a frame, in the order queued; the drain unsubscribes itself in the
// first frame it finds nothing queued. A throwing action ends that frame's batch (the interval
// manager logs it); the actions after it run first the next frame.
//
// Traps: a thread that queues must be done before the world dies. With several worlds alive the
// last one installed takes the actions.
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace farmshop {

class IntervalManager;

class MainThreadSynchronizer final : public engine::WorldModule {
public:
    using Action = std::function<void()>;
    static constexpr std::size_t MaxCallbacksPerFrame = 10;

    // Records the calling thread as the main thread.
    explicit MainThreadSynchronizer(engine::World& world);
    ~MainThreadSynchronizer() override;
    MainThreadSynchronizer(const MainThreadSynchronizer&) = delete;
    MainThreadSynchronizer& operator=(const MainThreadSynchronizer&) = delete;

    static void ExecuteOnMainThread(Action action);
    // None before installing.
    static std::optional<std::thread::id> MainThreadId();

    bool IsSubscribedToUpdate() const;

private:
    void Execute(Action action);
    void Drain();

    IntervalManager& _intervals;
    const std::thread::id _mainThreadId;
    mutable std::mutex _lock;
    // Guarded by _lock: the queue (taken from _queueHead on) and the drain's subscription.
    std::vector<Action> _queue;
    std::size_t _queueHead = 0;
    engine::SubscriptionId _drainSubscription = 0;
    // Main thread only: this frame's batch.
    std::vector<Action> _actions;
};

}  // namespace farmshop
