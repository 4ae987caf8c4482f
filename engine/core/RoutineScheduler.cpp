#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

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
    const RoutineScheduler::Entry* parentEntry = scheduler.Find(parentId);
    const std::uint64_t childId = scheduler.Add(parentEntry->owner, child.Release(), parentId);
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Child;
    wait.target = childId;
    parent.promise().wait = std::move(wait);
    scheduler.Resume(childId);
    // A child that ended without waiting lets the parent go on at once.
    return scheduler.IsRunning({childId});
}

bool RoutineEndAwaiter::await_suspend(Routine::Handle handle) {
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
    const std::uint64_t id = Add(owner.Id(), routine.Release(), 0);
    Resume(id);
    Compact();
    return IsRunning({id}) ? RoutineHandle{id} : RoutineHandle{};
}

std::uint64_t RoutineScheduler::Add(ObjectId owner, Routine::Handle handle, std::uint64_t parent) {
    const std::uint64_t id = _nextId++;
    handle.promise().scheduler = this;
    handle.promise().entry = id;
    _entries.push_back({id, owner, handle, parent, false, false});
    return id;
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
    entry.stopped = true;
    const RoutineWait& wait = entry.handle.promise().wait;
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
    if (promise.suspendedFrame >= _time.FrameCount()) {
        return false;
    }
    const RoutineWait& wait = promise.wait;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameSeconds:
            return _time.GameTime() >= wait.until;
        case RoutineWait::Kind::RealSeconds:
            return _time.RealTime() >= wait.until;
        case RoutineWait::Kind::Predicate:
            return wait.predicate() != wait.whileTrue;
        case RoutineWait::Kind::Child:
        case RoutineWait::Kind::Routine:
            return !IsRunning({wait.target});
    }
    return true;
}

void RoutineScheduler::Resume(std::uint64_t id) {
    Entry* entry = Find(id);
    if (!entry || entry->stopped || entry->running) {
        return;
    }
    Routine::Handle handle = entry->handle;
    entry->running = true;
    handle.resume();
    entry = Find(id);  // the routine may have started others and moved the entries
    entry->running = false;
    if (handle.done()) {
        entry->stopped = true;
        const std::uint64_t parent = entry->parent;
        if (const Entry* waiting = Find(parent);
            waiting && !waiting->stopped &&
            waiting->handle.promise().wait.kind == RoutineWait::Kind::Child &&
            waiting->handle.promise().wait.target == id) {
            Resume(parent);
        }
        return;
    }
    auto& promise = handle.promise();
    promise.suspendedFrame = _time.FrameCount();
    if (promise.wait.kind == RoutineWait::Kind::GameSeconds) {
        promise.wait.until = _time.GameTime() + promise.wait.seconds - 1e-9;
    } else if (promise.wait.kind == RoutineWait::Kind::RealSeconds) {
        promise.wait.until = _time.RealTime() + promise.wait.seconds - 1e-9;
    }
}

void RoutineScheduler::Step() {
    const bool outermost = !_stepping;
    _stepping = true;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = _entries[i];
        if (entry.stopped || entry.running) {
            continue;
        }
        auto* owner = static_cast<Component*>(ObjectRegistry::Resolve(entry.owner));
        if (!owner || !owner->GetGameObject().ActiveInHierarchy()) {
            StopEntry(entry);
            continue;
        }
        if (WaitIsOver(entry)) {
            Resume(entry.id);
        }
    }
    if (outermost) {
        _stepping = false;
        Compact();
    }
}

void RoutineScheduler::Compact() {
    if (_stepping || _compacting) {
        return;
    }
    for (const Entry& entry : _entries) {
        if (entry.running) {
            return;  // called from inside a routine; the outer resume compacts later
        }
    }
    // Destroying a frame can run destructors that stop other routines: unlink first.
    _dead.clear();
    std::size_t kept = 0;
    for (Entry& entry : _entries) {
        if (entry.stopped) {
            _dead.push_back(entry.handle);
        } else {
            _entries[kept++] = entry;
        }
    }
    _entries.resize(kept);
    _compacting = true;
    for (Routine::Handle handle : _dead) {
        handle.destroy();
    }
    _compacting = false;
}

}  // namespace engine
