#pragma once
// Routines: C++20 coroutines that run across frames, owned by a component.
//
//   Routine Component::Blink() {
//       while (true) {
//           SetVisible(!visible);
//           co_await WaitForSeconds(0.5f);          // game time (stops when time scale is 0)
//       }
//   }
//   RoutineHandle h = StartRoutine(Blink());       // runs at once up to its first co_await
//   StopRoutine(h);
//
// Waits: co_await NextFrame(), WaitForSeconds(s), WaitForSecondsRealtime(s), WaitUntil(pred),
// WaitWhile(pred), another Routine (runs it as a child and resumes when it ends, in the same
// frame), or a RoutineHandle (resumes once that routine has ended). A suspended routine resumes
// at the earliest in the next frame, in the routine phase after Update.
// A routine stops when its owner is destroyed or the owner's object is deactivated (disabling
// the component alone does not stop it), when stopped by handle, or when it returns. Stopping a
// routine stops the child it is waiting on. Traps: a lambda coroutine must not capture what it
// needs by reference unless the referent outlives the routine; prefer member coroutines or
// arguments by value, which live in the coroutine frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Predicate, Child, Routine };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;    // GameSeconds / RealSeconds: the length asked for
    bool whileTrue = false;  // Predicate: wait while it holds instead of until it holds
    std::function<bool()> predicate;
    std::uint64_t target = 0;  // Child / Routine: the entry waited on
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::int64_t suspendedFrame = 0;
        RoutineScheduler* scheduler = nullptr;
        std::uint64_t entry = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(_handle, {}); }
    explicit operator bool() const { return static_cast<bool>(_handle); }

    // co_await child: the child starts now and the parent resumes when it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

// The awaitables. Each records what the routine waits for; the scheduler does the rest.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() {
    return {RoutineWait{}};
}

inline WaitAwaiter WaitForSeconds(double seconds) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::GameSeconds;
    wait.seconds = seconds;
    return {std::move(wait)};
}

inline WaitAwaiter WaitForSecondsRealtime(double seconds) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::RealSeconds;
    wait.seconds = seconds;
    return {std::move(wait)};
}

inline WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Predicate;
    wait.predicate = std::move(predicate);
    return {std::move(wait)};
}

inline WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    WaitAwaiter awaiter = WaitUntil(std::move(predicate));
    awaiter.wait.whileTrue = true;
    return awaiter;
}

// co_await handle: resumes once the routine behind the handle has ended (at once if it has).
struct RoutineEndAwaiter {
    RoutineHandle target;
    bool await_ready() const noexcept { return !target; }
    bool await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};
inline RoutineEndAwaiter operator co_await(RoutineHandle handle) {
    return {handle};
}

}  // namespace engine
