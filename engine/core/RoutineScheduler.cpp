/*
 * Keeps coroutine frames in a vector of entries sorted by id and moves each one between running,
 * waiting and stopped. Resume runs a frame to its next suspension, then Park files its id in a
 * timer heap or the polled list. Step collects the due timers and polled ids and passes them to
 * Wake, which resumes, refiles or drops each one. Stopping only marks an entry; Compact later
 * unlinks the marked entries and destroys their frames, once no step or resume is in progress.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// The exception is swallowed here, so the coroutine goes on to its final suspend and Resume sees
// an ordinary end, which also lets a waiting parent continue. The bare rethrow only recovers the
// type for the log.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error("Routine stopped by an exception: {}", error.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineScheduler& scheduler = *parent.promise().scheduler;
    const std::uint64_t parentId = parent.promise().entry;
    // The owner is copied out before Add, whose push_back may reallocate the entries and
    // invalidate what Find returned.
    const ObjectId owner = scheduler.Find(parentId)->owner;
    const std::size_t index = scheduler.Add(owner, child.Release(), parentId);
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Child;
    wait.target = scheduler._entries[index].id;
    // The wait must be in place before the child first runs: if that run stops the parent,
    // StopEntry finds the child through it.
    parent.promise().wait = std::move(wait);
    scheduler.Resume(index);
    // A child that ended without waiting lets the parent go on at once.
    return !scheduler._entries[index].stopped;
}

bool RoutineEndAwaiter::await_suspend(Routine::Handle handle) {
    // A target that has already ended, or an empty handle, lets the routine continue without
    // suspending.
    if (!handle.promise().scheduler->IsRunning(target)) {
        return false;
    }
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Routine;
    wait.target = target.id;
    handle.promise().wait = std::move(wait);
    return true;
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : _entries) {
        entry.handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine) {
        return {};
    }
    // Parent 0 matches no entry, since ids begin at 1, so nothing is resumed when this routine
    // ends.
    const std::size_t index = Add(owner.Id(), routine.Release(), 0);
    const RoutineHandle handle{_entries[index].id};
    Resume(index);
    // Read before Compact, which may shift the entries and make the index stale.
    const bool running = !_entries[index].stopped;
    Compact();
    return running ? handle : RoutineHandle{};
}

std::size_t RoutineScheduler::Add(ObjectId owner, Routine::Handle handle, std::uint64_t parent) {
    const std::uint64_t id = _nextId++;
    handle.promise().scheduler = this;
    handle.promise().entry = id;
    // Ids only grow and entries are only appended, which keeps the vector sorted for the binary
    // search in Find. Pointers and references to entries do not survive this call.
    _entries.push_back({id, owner, handle, parent, false, false});
    return _entries.size() - 1;
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
    auto it =
        std::lower_bound(_entries.begin(), _entries.end(), id,
                         [](const Entry& entry, std::uint64_t key) { return entry.id < key; });
    return it != _entries.end() && it->id == id ? &*it : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id);
}

// Here running means not stopped, so a suspended routine counts too; Entry::running is narrower
// and marks a frame that is executing right now.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* entry = Find(handle.id);
    return entry && !entry->stopped;
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* entry = Find(handle.id)) {
        StopEntry(*entry);
    }
    Compact();
}

void RoutineScheduler::StopEntry(Entry& entry) {
    if (entry.stopped) {
        return;
    }
    // Marking is all that can happen here, because the routine may be stopping itself and its
    // frame is still executing.
    entry.stopped = true;
    _hasStopped = true;
    const RoutineWait& wait = entry.handle.promise().wait;
    // The stop travels down the chain of awaited children. A target that has already ended is
    // either not found or already marked, so a leftover wait does no harm.
    if (wait.kind == RoutineWait::Kind::Child) {
        if (Entry* child = Find(wait.target)) {
            StopEntry(*child);
        }
    }
}

void RoutineScheduler::StopAllOwnedBy(ObjectId owner) {
    for (Entry& entry : _entries) {
        if (entry.owner == owner) {
            StopEntry(entry);
        }
    }
    Compact();
}

bool RoutineScheduler::WaitIsOver(const Entry& entry) const {
    const auto& promise = entry.handle.promise();
    // A routine never resumes in the frame it suspended: parked in frame 7, it fails this test in
    // frame 7 and passes in frame 8.
    if (promise.suspendedFrame >= _time.FrameCount()) {
        return false;
    }
    const RoutineWait& wait = promise.wait;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
        case RoutineWait::Kind::GameSeconds:  // a timer is only looked at once it is due
        case RoutineWait::Kind::RealSeconds:  // (if in the frame it began, it waits one more)
            return true;
        case RoutineWait::Kind::Predicate:
            // With whileTrue set the wait ends once the predicate returns false, otherwise once it
            // returns true.
            return wait.predicate() != wait.whileTrue;
        case RoutineWait::Kind::Child:
        case RoutineWait::Kind::Routine:
            return !IsRunning({wait.target});
    }
    return true;
}

void RoutineScheduler::Resume(std::size_t index) {
    if (_entries[index].stopped || _entries[index].running) {
        return;
    }
    // Id and handle are copied because the resumed code may start routines and reallocate the
    // entries.
    const std::uint64_t id = _entries[index].id;
    Routine::Handle handle = _entries[index].handle;
    _entries[index].running = true;
    ++_resuming;
    handle.resume();
    --_resuming;
    // The routine may have started others, but compaction waits for it: the index still holds.
    Entry& entry = _entries[index];
    entry.running = false;
    if (handle.done()) {
        entry.stopped = true;
        _hasStopped = true;
        if (Entry* waiting = Find(entry.parent);
            waiting && waiting->handle.promise().wait.kind == RoutineWait::Kind::Child &&
            waiting->handle.promise().wait.target == id) {
            // If the child ended during its first run, the parent is still marked running and this
            // call returns at once; ChildAwaiter then continues the parent by returning false.
            Resume(IndexOf(*waiting));
        }
        return;
    }
    auto& promise = handle.promise();
    promise.suspendedFrame = _time.FrameCount();
    // A routine stopped during its own run is not filed anywhere; its frame waits for Compact.
    if (!entry.stopped) {
        Park(id, promise.wait);
    }
}

void RoutineScheduler::Park(std::uint64_t id, const RoutineWait& wait) {
    switch (wait.kind) {
        case RoutineWait::Kind::GameSeconds:
            // The nanosecond taken off absorbs small rounding in the summed time: a wait of 0.5
            // begun at 2.0 is due from 2.499999999.
            _gameTimers.push_back({_time.GameTime() + wait.seconds - 1e-9, id});
            std::push_heap(_gameTimers.begin(), _gameTimers.end(), WakesLater);
            break;
        case RoutineWait::Kind::RealSeconds:
            _realTimers.push_back({_time.RealTime() + wait.seconds - 1e-9, id});
            std::push_heap(_realTimers.begin(), _realTimers.end(), WakesLater);
            break;
        case RoutineWait::Kind::Child:
            break;  // the child's end resumes it
        case RoutineWait::Kind::NextFrame:
        case RoutineWait::Kind::Predicate:
        case RoutineWait::Kind::Routine:
            _polled.push_back(id);
            break;
    }
}

void RoutineScheduler::TakeDueTimers(std::vector<Timer>& timers, double now) {
    while (!timers.empty() && now >= timers.front().until) {
        // pop_heap moves the earliest timer to the back, where it can be read and removed. Timers
        // of stopped routines pass through as well, and Wake discards them.
        std::pop_heap(timers.begin(), timers.end(), WakesLater);
        _due.push_back(timers.back().id);
        timers.pop_back();
    }
}

void RoutineScheduler::Wake(std::uint64_t id) {
    Entry* entry = Find(id);
    if (!entry || entry->stopped || entry->running) {
        return;  // a stopped routine's timer or place in the polled list ends here
    }
    auto* owner = static_cast<Component*>(ObjectRegistry::Resolve(entry->owner));
    if (!owner || !owner->GetGameObject().ActiveInHierarchy()) {
        // Its parents wait on it without being looked at; they go with it.
        StopAllOwnedBy(entry->owner);
    } else if (WaitIsOver(*entry)) {
        Resume(IndexOf(*entry));
    } else {
        // Besides unmet predicates, this takes a timer that came due in the frame it began; its
        // heap entry is gone, so the polled list carries it to the next frame.
        _polled.push_back(id);
    }
}

void RoutineScheduler::Step() {
    if (_stepping) {
        return;
    }
    _stepping = true;
    TakeDueTimers(_gameTimers, _time.GameTime());
    TakeDueTimers(_realTimers, _time.RealTime());
    // The heap yields timers by wake time, so they are put back into id order for the merge.
    std::sort(_due.begin(), _due.end());
    // The swap leaves _polled empty to collect whatever parks during the loop, so those ids are
    // not visited again in this step.
    _stepPolled.swap(_polled);
    // Ids grow in start order, so merging the two lists resumes in start order.
    std::size_t polled = 0;
    std::size_t due = 0;
    while (polled < _stepPolled.size() || due < _due.size()) {
        // Polled ids 2 and 5 with due id 3 are woken as 2, 3, 5. When the polled list is used up,
        // the loop condition guarantees that a due id remains.
        const bool takeDue =
            polled == _stepPolled.size() || (due < _due.size() && _due[due] < _stepPolled[polled]);
        Wake(takeDue ? _due[due++] : _stepPolled[polled++]);
    }
    _stepPolled.clear();
    _due.clear();
    // Parents resumed by a child's end, and routines started meanwhile, joined out of order.
    if (!std::is_sorted(_polled.begin(), _polled.end())) {
        std::sort(_polled.begin(), _polled.end());
    }
    _stepping = false;
    Compact();
}

void RoutineScheduler::Compact() {
    if (_stepping || _compacting || _resuming > 0 || !_hasStopped) {
        return;  // inside a routine or a step, the outer call compacts later
    }
    // Destroying a frame can run destructors that stop other routines: unlink first.
    _dead.clear();
    std::size_t kept = 0;
    for (Entry& entry : _entries) {
        if (entry.stopped) {
            _dead.push_back(entry.handle);
        } else {
            // Survivors slide down over the gaps in their old order, so the entries stay sorted by
            // id.
            _entries[kept++] = entry;
        }
    }
    _entries.resize(kept);
    // Cleared before the frames are destroyed, so that a stop made by one of their destructors
    // sets it again and a later Compact picks that entry up.
    _hasStopped = false;
    DropStaleTimers(_gameTimers);
    DropStaleTimers(_realTimers);
    _compacting = true;
    for (Routine::Handle handle : _dead) {
        handle.destroy();
    }
    _compacting = false;
}

void RoutineScheduler::DropStaleTimers(std::vector<Timer>& timers) {
    // Each running routine has at most one timer, so past twice as many most are stale: long
    // waits of routines that were stopped, which would otherwise wait out their time here.
    if (timers.size() <= 2 * _entries.size() + 64) {
        return;
    }
    std::erase_if(timers, [this](const Timer& timer) { return Find(timer.id) == nullptr; });
    // Erasing from the middle breaks the heap order that push_heap and pop_heap rely on, so it is
    // rebuilt.
    std::make_heap(timers.begin(), timers.end(), WakesLater);
}

}  // namespace engine
