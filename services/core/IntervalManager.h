#pragma once
// Every-frame and every-second callbacks and delayed actions for services that have no scene
// object of their own, timed on the world's real clock (Time::RealTime), which the time scale
// does not touch: a delay runs out while the game stands at a time scale of 0.
//
//   auto poll = IntervalManager::SubscribeEveryFrame([this] { Poll(); });
//   IntervalManager::RunWithDelay(this, &Hub::Flush, 5.0f, /*isPerpetual=*/true);
//   IntervalManager::CancelDelayedAction(this, &Hub::Flush);
//   IntervalManager::UnsubscribeEveryFrame(poll);
//
// Each frame, in the Update of its object (named ObjectName, kept across scene loads): the
// every-frame handlers; the every-second handlers in the first frame of each new whole second;
// then the delayed actions due, from the last scheduled to the first. A delayed action runs in
// the first frame whose start reaches its due time; a perpetual one is due again its delay after
// that frame, so it runs at most once a frame. Actions scheduled meanwhile wait for next frame.
// A callback that throws ends that frame's work: the error is logged, the rest runs next frame,
// and a throwing delayed action stays due. Action records are reused, so a steady frame
// allocates nothing.
//
// Traps: the statics do nothing after the world's quit notification, and log an error before
// InstallScheduling. They are for the main thread: other threads hand work over through
// MainThreadSynchronizer. A member action must be cancelled before its object dies.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace farmshop {

class MainThreadSynchronizer;

class IntervalManager final : public engine::WorldModule {
public:
    using Action = std::function<void()>;
    struct DelayedActionId {
        std::uint64_t value = 0;
        explicit operator bool() const { return value != 0; }
        bool operator==(const DelayedActionId&) const = default;
    };
    static constexpr std::string_view ObjectName = "Velkor.Tessel.Utils.Platforms.IntervalManager";

    explicit IntervalManager(engine::World& world);
    ~IntervalManager() override;
    IntervalManager(const IntervalManager&) = delete;
    IntervalManager& operator=(const IntervalManager&) = delete;

    // The current world's manager; null once quitting began, and null with an error before
    // installing.
    static IntervalManager* Instance();

    static engine::SubscriptionId SubscribeEveryFrame(Action handler);
    static void UnsubscribeEveryFrame(engine::SubscriptionId id);
    static engine::SubscriptionId SubscribeEverySecond(Action handler);
    static void UnsubscribeEverySecond(engine::SubscriptionId id);

    static DelayedActionId RunWithDelay(Action action, float timeDelay, bool isPerpetual = false);
    static DelayedActionId NextFrame(Action action) {
        return RunWithDelay(std::move(action), 0.0f);
    }
    template <class T>
    static DelayedActionId RunWithDelay(T* target, void (T::*method)(), float timeDelay,
                                        bool isPerpetual = false) {
        return Schedule(
            MakeKey(target, method), [target, method] { (target->*method)(); }, timeDelay,
            isPerpetual);
    }
    template <class T>
    static DelayedActionId NextFrame(T* target, void (T::*method)()) {
        return RunWithDelay(target, method, 0.0f);
    }
    // Cancels one action: the latest pending one that calls this member function on this object.
    template <class T>
    static void CancelDelayedAction(T* target, void (T::*method)()) {
        CancelLatest(MakeKey(target, method));
    }
    static void CancelDelayedAction(DelayedActionId id);

    // One frame's work; called by the manager's object.
    void Step();
    std::size_t PendingCount() const { return _pending.size(); }

private:
    friend class MainThreadSynchronizer;  // subscribes its drain from the thread that queues

    // Handlers with a flag that says the list is empty, so a frame skips an empty list without
    // loading it. The lock keeps the flag in step with the list when threads subscribe at once.
    class HandlerList {
    public:
        engine::SubscriptionId Subscribe(Action handler);
        void Unsubscribe(engine::SubscriptionId id);
        bool Empty() const { return _empty.load(std::memory_order_acquire); }
        void Raise() const { _event.Raise(); }

    private:
        engine::Event<> _event;
        std::mutex _lock;
        std::atomic<bool> _empty{true};
    };

    using Key = engine::CallbackKey;
    struct DelayedAction {
        Action action;
        Key key;
        double actionTime = 0.0;
        float timeDelay = 0.0f;
        std::uint32_t generation = 0;
        bool isPerpetual = false;
        bool spent = true;  // run or cancelled: leaves the pending list at the next sweep
    };

    template <class T, class M>
    static Key MakeKey(T* object, M method) {
        return engine::CallbackKey::Of(object, method);
    }
    static DelayedActionId Schedule(Key key, Action action, float timeDelay, bool isPerpetual);
    static void CancelLatest(const Key& key);

    DelayedActionId Add(Key key, Action action, float timeDelay, bool isPerpetual);
    template <class Match>
    void Cancel(Match match);
    void Renew(DelayedAction& record) { record.actionTime = _unscaledTime + record.timeDelay; }
    void RunDelayedActions();
    // Moves spent records from the pending list to the pool.
    void Sweep();

    engine::World& _world;
    engine::SubscriptionId _quitSubscription = 0;
    HandlerList _everyFrame;
    HandlerList _everySecond;
    double _unscaledTime = 0.0;
    std::int64_t _secondCount = 0;
    // Records never move (an action is called in place and may schedule more); the pending list
    // and the pool hold their indices, the pending list in scheduling order.
    std::deque<DelayedAction> _records;
    std::vector<std::uint32_t> _pending;
    std::vector<std::uint32_t> _pool;
    bool _walking = false;
    bool _hasSpent = false;
    bool _isQuitting = false;
};

}  // namespace farmshop
