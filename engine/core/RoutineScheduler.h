#pragma once
// Runs the world's routines once per frame, in the order they were started.
//
// Components start routines through Component::StartRoutine; the scheduler keeps one entry per
// running routine with its owner's weak handle, resumes each when its wait is over, and drops
// it when it ends, is stopped, or its owner is gone or inactive. A steady frame allocates
// nothing here: entries live in a vector that only grows when more routines run at once.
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
    struct Entry {
        std::uint64_t id = 0;
        ObjectId owner;
        Routine::Handle handle;
        std::uint64_t parent = 0;  // entry waiting on this one as its child
        bool stopped = false;
        bool running = false;
    };

    std::uint64_t Add(ObjectId owner, Routine::Handle handle, std::uint64_t parent);
    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    bool WaitIsOver(const Entry& entry) const;
    // Resumes an entry; when it finishes, resumes the parent that waited on it, and so on up.
    void Resume(std::uint64_t id);
    void StopEntry(Entry& entry);
    void Compact();

    const Time& _time;
    std::vector<Entry> _entries;
    std::vector<Routine::Handle> _dead;
    std::uint64_t _nextId = 1;
    bool _stepping = false;
    bool _compacting = false;
};

}  // namespace engine
