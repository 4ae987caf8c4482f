#pragma once
// Runs the world's routines once per frame, in the order they were started.
//
// Components start routines through Component::StartRoutine; the scheduler keeps one entry per
// running routine with its owner's weak handle, resumes each when its wait is over, and drops
// it when it ends, is stopped, or its owner is gone or inactive. Only what must be looked at
// every frame is: a routine waiting for seconds sits in a timer queue (a min-heap by wake time,
// one per clock) until it is due, and a parent waiting on its child is resumed by the child's
// end. Routines due in the same frame still resume in the order they were started, whatever
// they wait on. Timers hold entry ids, not routines, so the timer of a stopped routine is
// dropped when it comes due. A steady frame allocates nothing here: entries, timers and the
// per-frame lists live in vectors that only grow when more routines run at once.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; returns an empty handle when it ended at once.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(ObjectId owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // Resumes every routine whose wait is over; routines started meanwhile wait for next frame.
    void Step();

private:
    friend struct Routine::ChildAwaiter;
    struct Timer {
        double until = 0.0;
        std::uint64_t id = 0;
    };
    struct Entry {
        std::uint64_t id = 0;
        ObjectId owner;
        Routine::Handle handle;
        std::uint64_t parent = 0;  // entry waiting on this one as its child
        bool stopped = false;
        bool running = false;
    };

    // Returns the new entry's index.
    std::size_t Add(ObjectId owner, Routine::Handle handle, std::uint64_t parent);
    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    std::size_t IndexOf(const Entry& entry) const {
        return static_cast<std::size_t>(&entry - _entries.data());
    }
    bool WaitIsOver(const Entry& entry) const;
    // Resumes an entry; when it finishes, resumes the parent that waited on it, and so on up.
    void Resume(std::size_t index);
    // Files a routine that has just suspended under what it waits on.
    void Park(std::uint64_t id, const RoutineWait& wait);
    // The heaps' order: the earliest wake time on top.
    static bool WakesLater(const Timer& a, const Timer& b) { return a.until > b.until; }
    // Moves the timers due at `now` from the heap to _due.
    void TakeDueTimers(std::vector<Timer>& timers, double now);
    // Resumes one entry of this frame's candidates if its wait is over, else parks it again.
    void Wake(std::uint64_t id);
    void StopEntry(Entry& entry);
    void Compact();
    void DropStaleTimers(std::vector<Timer>& timers);

    const Time& _time;
    std::vector<Entry> _entries;  // by id
    std::vector<Timer> _gameTimers;
    std::vector<Timer> _realTimers;
    std::vector<std::uint64_t> _polled;  // ids waiting on what only a look can tell
    std::vector<std::uint64_t> _stepPolled;
    std::vector<std::uint64_t> _due;
    std::vector<Routine::Handle> _dead;
    std::uint64_t _nextId = 1;
    int _resuming = 0;
    bool _hasStopped = false;  // some entry awaits compaction
    bool _stepping = false;
    bool _compacting = false;
};

}  // namespace engine
