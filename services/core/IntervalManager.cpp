/*
 * Drives frame callbacks, second callbacks and delayed actions from one component, whose Update
 * calls Step. The static functions find the installed manager and forward to it; without one,
 * subscribing and scheduling return an empty id. A delayed action sits in a reused record: Add
 * takes one from the pool and lists its index as pending, RunDelayedActions runs it when due, and
 * Sweep returns it to the pool once it is marked spent. Callbacks may schedule and cancel during
 * the walk, so the pending list shrinks only after it.
 */
#include "services/core/IntervalManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/core/Scheduling.h"

namespace farmshop {
namespace {

// Does the manager's frame. A throw stops here, not in the world's frame loop, so one failing
// callback costs the rest of this frame's callbacks and never the game.
class IntervalManagerObject : public engine::Component {
public:
    explicit IntervalManagerObject(IntervalManager& manager) : _manager(manager) {}

protected:
    void Update() override {
        try {
            _manager.Step();
        } catch (const std::exception& error) {
            engine::Log::Error("IntervalManager: a callback failed, the rest runs next frame: {}",
                               error.what());
        } catch (...) {
            engine::Log::Error("IntervalManager: a callback failed, the rest runs next frame");
        }
    }

private:
    IntervalManager& _manager;
};

// Packs the generation above the index: index 3 in generation 2 gives 8589934595. Add raises the
// generation before it makes an id, so even record 0 starts at 4294967296 and not at 0, which
// means no action.
constexpr std::uint64_t IdOf(std::uint32_t index, std::uint32_t generation) {
    return (static_cast<std::uint64_t>(generation) << 32) | index;
}

}  // namespace

engine::SubscriptionId IntervalManager::HandlerList::Subscribe(Action handler) {
    const std::lock_guard lock(_lock);
    const engine::SubscriptionId id = _event.Subscribe(std::move(handler));
    _empty.store(false, std::memory_order_release);
    return id;
}

void IntervalManager::HandlerList::Unsubscribe(engine::SubscriptionId id) {
    const std::lock_guard lock(_lock);
    _event.Unsubscribe(id);
    // Other handlers may remain, so the flag is worked out from the list, under the same lock that
    // guards the change.
    _empty.store(!_event.HasSubscribers(), std::memory_order_release);
}

// The clock is read here so that an action scheduled before the first Step gets a proper due time:
// at 100 s, a delay of 5 is due at 105, not at 5.
IntervalManager::IntervalManager(engine::World& world)
    : _world(world), _unscaledTime(world.GetTime().RealTime()) {
    _quitSubscription = world.ApplicationQuitEvent.Subscribe([this] { _isQuitting = true; });
    engine::GameObject& object = world.CreateGameObject(std::string(ObjectName));
    object.AddComponent<IntervalManagerObject>(*this);
    world.DontDestroyOnLoad(object);
}

IntervalManager::~IntervalManager() {
    // The quit handler captures this, so it must not outlive the manager.
    _world.ApplicationQuitEvent.Unsubscribe(_quitSubscription);
}

IntervalManager* IntervalManager::Instance() {
    auto* manager = FindInstalled<IntervalManager>("IntervalManager");
    return manager != nullptr && !manager->_isQuitting ? manager : nullptr;
}

engine::SubscriptionId IntervalManager::SubscribeEveryFrame(Action handler) {
    IntervalManager* manager = Instance();
    return manager != nullptr ? manager->_everyFrame.Subscribe(std::move(handler)) : 0;
}

void IntervalManager::UnsubscribeEveryFrame(engine::SubscriptionId id) {
    if (IntervalManager* manager = Instance()) {
        manager->_everyFrame.Unsubscribe(id);
    }
}

engine::SubscriptionId IntervalManager::SubscribeEverySecond(Action handler) {
    IntervalManager* manager = Instance();
    return manager != nullptr ? manager->_everySecond.Subscribe(std::move(handler)) : 0;
}

void IntervalManager::UnsubscribeEverySecond(engine::SubscriptionId id) {
    if (IntervalManager* manager = Instance()) {
        manager->_everySecond.Unsubscribe(id);
    }
}

IntervalManager::DelayedActionId IntervalManager::RunWithDelay(Action action, float timeDelay,
                                                               bool isPerpetual) {
    return Schedule(Key{}, std::move(action), timeDelay, isPerpetual);
}

IntervalManager::DelayedActionId IntervalManager::Schedule(Key key, Action action, float timeDelay,
                                                           bool isPerpetual) {
    IntervalManager* manager = Instance();
    return manager != nullptr ? manager->Add(key, std::move(action), timeDelay, isPerpetual)
                              : DelayedActionId{};
}

void IntervalManager::CancelDelayedAction(DelayedActionId id) {
    if (IntervalManager* manager = Instance(); manager != nullptr && id) {
        // The cast keeps the low 32 bits, the index. The generation must match too, so an old id
        // whose record has been reused cancels nothing.
        const auto index = static_cast<std::uint32_t>(id.value);
        const auto generation = static_cast<std::uint32_t>(id.value >> 32);
        manager->Cancel([&](std::uint32_t candidate, const DelayedAction& record) {
            return candidate == index && record.generation == generation;
        });
    }
}

void IntervalManager::CancelLatest(const Key& key) {
    if (IntervalManager* manager = Instance()) {
        manager->Cancel(
            [&key](std::uint32_t, const DelayedAction& record) { return record.key == key; });
    }
}

IntervalManager::DelayedActionId IntervalManager::Add(Key key, Action action, float timeDelay,
                                                      bool isPerpetual) {
    std::uint32_t index = 0;
    if (_pool.empty()) {
        index = static_cast<std::uint32_t>(_records.size());
        _records.emplace_back();
    } else {
        index = _pool.back();
        _pool.pop_back();
    }
    DelayedAction& record = _records[index];
    record.action = std::move(action);
    record.key = key;
    record.timeDelay = timeDelay;
    record.isPerpetual = isPerpetual;
    record.spent = false;
    // Makes ids handed out for the record's earlier uses stale.
    ++record.generation;
    // The due time counts from the clock value stored by the latest Step, not from the moment of
    // the call.
    Renew(record);
    _pending.push_back(index);
    return DelayedActionId{IdOf(index, record.generation)};
}

// Searches from the newest action and stops at the first match, so one call cancels at most one.
// Spent records are passed over, so repeating a call with the same key reaches the next older
// action. Sweeping during the walk would shift the positions it relies on and destroy a function
// that may still be running.
template <class Match>
void IntervalManager::Cancel(Match match) {
    for (auto it = _pending.rbegin(); it != _pending.rend(); ++it) {
        DelayedAction& record = _records[*it];
        if (!record.spent && match(*it, record)) {
            record.spent = true;
            _hasSpent = true;
            // While the actions run the list stays as it is; the walk sweeps when it ends.
            if (!_walking) {
                Sweep();
            }
            return;
        }
    }
}

void IntervalManager::Step() {
    // Read once per frame, so due checks and renewals in this frame share one time.
    _unscaledTime = _world.GetTime().RealTime();
    if (!_everyFrame.Empty()) {
        _everyFrame.Raise();
    }
    // Dropping the fraction makes 12.98 and 13.01 different seconds; a long frame from 13.01 to
    // 16.2 raises the event once, not three times.
    const auto second = static_cast<std::int64_t>(_unscaledTime);
    if (!_everySecond.Empty() && second != _secondCount) {
        _everySecond.Raise();
    }
    // Stored even when nobody subscribes, so a new handler normally waits for the next second. It
    // comes after the raise, so if that throws, the same second is raised again next frame.
    _secondCount = second;
    RunDelayedActions();
}

void IntervalManager::RunDelayedActions() {
    // Sweeps also when an action throws, so what it cancelled or finished leaves the list.
    struct Walk {
        IntervalManager& manager;
        explicit Walk(IntervalManager& owner) : manager(owner) { manager._walking = true; }
        ~Walk() {
            manager._walking = false;
            manager.Sweep();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
    } walk(*this);
    // Newly scheduled actions land past the starting position and are not reached: with three
    // pending, the walk visits 2, 1 and 0 whatever is appended.
    for (std::size_t i = _pending.size(); i-- > 0;) {
        const std::uint32_t index = _pending[i];
        // An action that ran earlier in this walk may have cancelled this one, hence the spent
        // test.
        if (_records[index].spent || _records[index].actionTime > _unscaledTime) {
            continue;
        }
        // Calling an empty std::function would throw; an empty action is simply treated as run.
        if (_records[index].action) {
            _records[index].action();
        }
        DelayedAction& record = _records[index];
        if (record.spent) {
            continue;  // it cancelled itself
        }
        if (record.isPerpetual) {
            // Counts from this frame, not from the old due time: a 5 s action due at 12.0 that
            // runs at 12.3 is next due at 17.3.
            Renew(record);
        } else {
            record.spent = true;
            _hasSpent = true;
        }
    }
}

void IntervalManager::Sweep() {
    if (!_hasSpent) {
        return;
    }
    _hasSpent = false;
    // Survivors keep their order, which the newest-first search and walk depend on. The predicate
    // runs once per index, so no index enters the pool twice.
    std::erase_if(_pending, [this](std::uint32_t index) {
        DelayedAction& record = _records[index];
        if (!record.spent) {
            return false;
        }
        record.action = nullptr;  // lets go of what it captured
        _pool.push_back(index);
        return true;
    });
}

}  // namespace farmshop
