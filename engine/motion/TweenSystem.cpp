/*
 * Creates tweens and plays them from the world's Update and LateUpdate hooks. Run gives each
 * top-level tween its time step, Advance uses up the delay and starts it, Play splits the rest
 * into cycles, and Render writes the value or walks a sequence's items, which go through Advance
 * in turn. The returned Step tells the caller whether the tween still runs, has finished, was
 * stopped by a callback or lost its object. Callbacks may create and kill tweens at any of these
 * points, so a killed record is only retired at first, and its slot and payload are freed once
 * `_busy` is back to 0.
 */
#include "engine/motion/TweenSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// As a time step this outlasts any finite number of cycles, since infinity less a cycle is still
// infinity. Play would not return from it for an endless tween, so CompleteRecord and Nest rule
// those out beforehand.
constexpr float kToTheEnd = std::numeric_limits<float>::infinity();

glm::vec4 QuatToVec(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}

// A killed tween's payload goes back to its defaults but keeps its item storage.
void ResetPayload(TweenPayload& payload) {
    std::vector<SequenceItem> items = std::move(payload.items);
    items.clear();
    payload = TweenPayload{};
    payload.items = std::move(items);
}

// `started` is left alone on purpose: a replayed tween keeps its first start value, and a relative
// end isn't added a second time.
void ResetClock(TweenRecord& record) {
    record.played = 0.0f;
    record.delayPlayed = 0.0f;
    record.position = 0.0f;
    record.cycle = 0;
    record.complete = false;
    record.freshCycle = true;
}

// Where a sequence's timeline stands at `position` seconds into its cycle, after its ease.
float SequenceTime(const TweenRecord& sequence, float position) {
    // Lands exactly on the end whatever the ease, and keeps a sequence of zero length away from
    // the division below.
    if (position >= sequence.duration) {
        return sequence.duration;
    }
    return Evaluate(sequence.ease, position / sequence.duration) * sequence.duration;
}

}  // namespace

TweenSystem::TweenSystem(World& world) : _world(world) {
    _updateHook = world.AddHook(FramePhase::Update, [this] { Run(TweenPhase::Update); });
    _lateUpdateHook =
        world.AddHook(FramePhase::LateUpdate, [this] { Run(TweenPhase::LateUpdate); });
}

// The hooks capture `this`, so they have to go with the system, and the world must still exist at
// this point.
TweenSystem::~TweenSystem() {
    _world.RemoveHook(_updateHook);
    _world.RemoveHook(_lateUpdateHook);
}

// ---------------------------------------------------------------------------------------------
// Creation

Tween TweenSystem::Move(Transform& transform, glm::vec3 end, float duration) {
    return Handle(Make(TweenKind::Position, &transform, glm::vec4(end, 0.0f), duration));
}

Tween TweenSystem::LocalMove(Transform& transform, glm::vec3 end, float duration) {
    return Handle(Make(TweenKind::LocalPosition, &transform, glm::vec4(end, 0.0f), duration));
}

Tween TweenSystem::Jump(Transform& transform, glm::vec3 end, float jumpPower, int jumps,
                        float duration) {
    const TweenId id = Make(TweenKind::Jump, &transform, glm::vec4(end, 0.0f), duration);
    // Jumps and shakes share `strength`, and jumps, punches and shakes share `count`; the kind
    // decides how they are read.
    _records[id].strength = jumpPower;
    _records[id].count = jumps;
    return Handle(id);
}

Tween TweenSystem::LocalJump(Transform& transform, glm::vec3 end, float jumpPower, int jumps,
                             float duration) {
    const TweenId id = Make(TweenKind::LocalJump, &transform, glm::vec4(end, 0.0f), duration);
    _records[id].strength = jumpPower;
    _records[id].count = jumps;
    return Handle(id);
}

Tween TweenSystem::Scale(Transform& transform, glm::vec3 end, float duration) {
    return Handle(Make(TweenKind::LocalScale, &transform, glm::vec4(end, 0.0f), duration));
}

Tween TweenSystem::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, glm::vec3(end), duration);
}

Tween TweenSystem::PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato,
                              float elasticity) {
    const TweenId id = Make(TweenKind::PunchScale, &transform, glm::vec4(punch, 0.0f), duration);
    _records[id].count = vibrato;
    // At 0 the swings to the opposite side vanish, and at 1 they fade only as the others do.
    _records[id].elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return Handle(id);
}

Tween TweenSystem::ShakeScale(Transform& transform, float duration, float strength, int vibrato,
                              float randomness, bool fadeOut) {
    const TweenId id = Make(TweenKind::ShakeScale, &transform, glm::vec4(0.0f), duration);
    TweenRecord& record = _records[id];
    record.strength = strength;
    record.count = vibrato;
    record.randomness = std::clamp(randomness, 0.0f, 180.0f);
    record.fadeOut = fadeOut;
    // Drawn once per tween, so each frame and each loop sees the same shake.
    record.seed = _random.NextUInt();
    return Handle(id);
}

Tween TweenSystem::Rotate(Transform& transform, glm::quat end, float duration) {
    return Handle(Make(TweenKind::Rotation, &transform, QuatToVec(end), duration));
}

Tween TweenSystem::Rotate(Transform& transform, glm::vec3 eulerDegrees, float duration,
                          RotateMode mode) {
    const TweenId id =
        Make(TweenKind::EulerRotation, &transform, glm::vec4(eulerDegrees, 0.0f), duration);
    _records[id].rotateMode = mode;
    return Handle(id);
}

Tween TweenSystem::LocalRotate(Transform& transform, glm::quat end, float duration) {
    return Handle(Make(TweenKind::LocalRotation, &transform, QuatToVec(end), duration));
}

Tween TweenSystem::LocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration,
                               RotateMode mode) {
    const TweenId id =
        Make(TweenKind::LocalEulerRotation, &transform, glm::vec4(eulerDegrees, 0.0f), duration);
    _records[id].rotateMode = mode;
    return Handle(id);
}

Tween TweenSystem::ToFloat(std::function<float()> getter, std::function<void(float)> setter,
                           float end, float duration) {
    // Checked before Make, so a refusal leaves no record behind and playing can call both
    // functions without testing them.
    if (!getter || !setter) {
        Log::Error("A float tween needs both a getter and a setter; none was started");
        return {};
    }
    const TweenId id = Make(TweenKind::Float, nullptr, glm::vec4(end, 0, 0, 0), duration);
    _payloads[id.index].access = FloatAccess{std::move(getter), std::move(setter)};
    return Handle(id);
}

Tween TweenSystem::ToInt(std::function<int()> getter, std::function<void(int)> setter, int end,
                         float duration) {
    if (!getter || !setter) {
        Log::Error("An integer tween needs both a getter and a setter; none was started");
        return {};
    }
    const TweenId id = Make(TweenKind::Int, nullptr, glm::vec4(0.0f), duration);
    // The end goes into `toInt` because a float can't hold every int above 2^24.
    _records[id].toInt = end;
    _payloads[id.index].access = IntAccess{std::move(getter), std::move(setter)};
    return Handle(id);
}

Tween TweenSystem::ToVector(std::function<glm::vec4()> getter,
                            std::function<void(glm::vec4)> setter, glm::vec4 end, float duration) {
    if (!getter || !setter) {
        Log::Error("A vector tween needs both a getter and a setter; none was started");
        return {};
    }
    const TweenId id = Make(TweenKind::Vector, nullptr, end, duration);
    _payloads[id.index].access = VectorAccess{std::move(getter), std::move(setter)};
    return Handle(id);
}

Sequence TweenSystem::CreateSequence() {
    const TweenId id = Make(TweenKind::Sequence, nullptr, glm::vec4(0.0f), 0.0f);
    // Linear lets the items run at their own pace; any other ease bends the whole timeline,
    // callbacks included.
    _records[id].ease = Ease::Linear;
    return Sequence(this, id);
}

TweenId TweenSystem::Make(TweenKind kind, const Transform* subject, glm::vec4 end, float duration) {
    const TweenId id = Acquire();
    TweenRecord& record = _records[id];
    record.kind = kind;
    record.to = end;
    record.duration = std::max(duration, 0.0f);
    if (subject) {
        // Tweens made without a subject get no target either, so no object's death ends them until
        // SetTarget is called.
        record.subject = subject->Id();
        record.target = record.subject;
    }
    return id;
}

TweenId TweenSystem::Acquire() {
    if (_busy == 0) {
        FlushFree();
    }
    const TweenId id = _records.Add({});
    // Payloads share the pool's indices. A new index is one past the end and needs a new payload,
    // while a reused one finds the payload that FlushFree has reset.
    if (id.index == _payloads.size()) {
        _payloads.emplace_back();
    }
    _active.push_back({id, TweenPhase::Update});
    return id;
}

// Call this only while `_busy` is 0. Resetting a payload destroys its callbacks, one of which
// could otherwise still be running, and releasing the slot lets a new tween take it over.
void TweenSystem::FlushFree() {
    for (std::uint32_t index : _pendingFree) {
        ResetPayload(_payloads[index]);
        _records.Release(index);
    }
    _pendingFree.clear();
}

// Dead entries stay listed until the end of a Run, so they are skipped here. Nested tweens count
// as part of their sequence.
std::size_t TweenSystem::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(_active.begin(), _active.end(), [this](Entry e) {
        const TweenRecord* record = _records.Find(e.id);
        return record && !record->parent;
    }));
}

// ---------------------------------------------------------------------------------------------
// Playing

void TweenSystem::Run(TweenPhase phase) {
    if (_busy == 0) {
        FlushFree();
    }
    const Time& time = _world.GetTime();
    {
        BusyScope busy(_busy);
        // Tweens started by callbacks during this pass wait for the next one.
        const std::size_t count = _active.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copied, since callbacks may append to the list while this entry is in use.
            const Entry entry = _active[i];
            if (entry.phase != phase) {
                continue;
            }
            const TweenRecord* record = _records.Find(entry.id);
            // RunItems gives nested tweens their time, and advancing them here as well would count
            // it twice.
            if (!record || record->parent) {
                continue;
            }
            const float dt = record->unscaled ? time.UnscaledDeltaTime() : time.DeltaTime();
            // Only a lost tween is left to clean up: a finished one was killed in Finish, and a
            // stopped one is already gone.
            if (Advance(entry.id, dt) == Step::Lost) {
                KillRecord(entry.id, false);
            }
        }
    }
    // Erasing waits for the outermost pass, because the loops over this list go by index.
    if (_busy == 0 && _activeChanged) {
        std::erase_if(_active, [this](Entry e) {
            const TweenRecord* record = _records.Find(e.id);
            return !record || record->parent;
        });
        _activeChanged = false;
    }
    // Frees what this pass has killed, so the slots don't wait for the next one.
    if (_busy == 0) {
        FlushFree();
    }
}

TweenSystem::Step TweenSystem::Advance(TweenId id, float dt) {
    TweenRecord& record = _records[id];
    if (!record.Bound()) {
        return Step::Lost;
    }
    // Counts the delay too, because RunItems compares it with the time since the item's start on
    // the timeline.
    record.played += dt;
    if (record.delayPlayed < record.delay) {
        record.delayPlayed += dt;
        if (record.delayPlayed < record.delay) {
            return Step::Running;
        }
        // Time left over from the delay goes into the first cycle: with a delay of 0.5, 0.4 of it
        // played and a step of 0.2, the tween starts 0.1 seconds in.
        dt = record.delayPlayed - record.delay;
        record.delayPlayed = record.delay;
    }
    if (!record.started && !record.Start(_payloads[id.index])) {
        return Step::Lost;
    }
    return Play(id, dt);
}

TweenSystem::Step TweenSystem::Play(TweenId id, float dt) {
    TweenRecord& record = _records[id];
    while (true) {
        const float from = record.position;
        // One step can cross several cycles. With a duration of 1, a position of 0.8, a step of
        // 2.5 and loops to spare, it plays the last 0.2, two whole cycles and 0.3 of the next.
        const float room = record.duration - record.position;
        if (dt >= room) {
            record.position = record.duration;
            dt -= room;
        } else {
            record.position += dt;
            dt = 0.0f;
        }
        // Rendered at the end of each cycle crossed, not just at the final position, so a sequence
        // runs the callbacks of every cycle it passes.
        const Step step = Render(id, from, record.position);
        if (step != Step::Running) {
            return step;
        }
        if (record.position < record.duration) {
            return Step::Running;
        }
        ++record.cycle;
        // A cycle of zero length uses up no time, so repeating it would keep this loop going
        // forever; it finishes whatever its loop count.
        if (record.duration <= 0.0f || (record.loops >= 0 && record.cycle >= record.loops)) {
            return Finish(id);
        }
        // The loop goes round again even with no time left, so a step that ends exactly on a
        // border shows the start of the next cycle.
        record.position = 0.0f;
        record.freshCycle = true;
        if (record.kind == TweenKind::Sequence) {
            // Without this, RunItems would skip the nested tweens in the new cycle as already
            // complete.
            Rewind(id);
        }
    }
}

TweenSystem::Step TweenSystem::Render(TweenId id, float from, float to) {
    TweenRecord& record = _records[id];
    if (record.kind == TweenKind::Sequence) {
        // Read and cleared before the items run, so callbacks at the very start of a cycle run in
        // its first step only.
        const bool fresh = record.freshCycle;
        record.freshCycle = false;
        return RunItems(id, SequenceTime(record, from), SequenceTime(record, to), fresh);
    }
    float progress = record.duration > 0.0f ? to / record.duration : 1.0f;
    // Odd cycles run backwards: a quarter of the way in, progress is 0.75. Two yoyo loops
    // therefore finish at the start value. `cycle` is raised only after this render, so the end of
    // a cycle still uses its own direction.
    if (record.loopType == LoopType::Yoyo && record.cycle % 2 == 1) {
        progress = 1.0f - progress;
    }
    return record.Apply(progress, _payloads[id.index]) ? Step::Running : Step::Lost;
}

// Moves a sequence's timeline forward from `from` to `to`: runs the callbacks passed on the way
// and brings every nested tween that has begun to its own time, in timeline order.
TweenSystem::Step TweenSystem::RunItems(TweenId id, float from, float to, bool freshCycle) {
    // A started sequence takes no more items, so this list stays put while its callbacks run.
    std::vector<SequenceItem>& items = _payloads[id.index].items;
    for (SequenceItem& item : items) {
        if (item.start > to) {
            continue;
        }
        if (item.callback) {
            // The range leaves out `from`, so a callback at 0.5 runs in the step from 0 to 0.5 and
            // not again in the one from 0.5 to 1. A fresh cycle includes it, or a callback at time
            // 0 would be missed.
            if (item.start > from || (freshCycle && item.start >= from)) {
                item.callback();
            }
        } else if (!_records[item.tween].complete) {
            // For an item starting at 1 with 0.3 seconds played, a timeline at 1.5 gives local 0.5
            // and a step of 0.2.
            const float local = to - item.start;
            // At its end on the timeline a nested tween is driven right to its own end, so
            // rounding in its clock can't leave it a hair short of complete.
            const float dt = local >= item.length ? kToTheEnd : local - _records[item.tween].played;
            // Nested tweens only move forward. If the sequence's ease swings back, dt is negative
            // and they hold still until the timeline catches up.
            if (dt >= 0.0f && Advance(item.tween, dt) == Step::Lost) {
                return Step::Lost;
            }
        }
        // A callback, or a nested tween's OnComplete, may have killed this sequence, so this is
        // asked after each item.
        if (!_records.Contains(id)) {
            return Step::Stopped;
        }
    }
    return Step::Running;
}

// Puts every nested tween back at its start value, the last first, so that several tweens of
// one transform leave it where the first of them began.
void TweenSystem::Rewind(TweenId id) {
    std::vector<SequenceItem>& items = _payloads[id.index].items;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->callback) {
            continue;
        }
        TweenRecord& child = _records[it->tween];
        if (child.kind == TweenKind::Sequence) {
            Rewind(it->tween);
        } else if (child.started) {
            // A child that never started has no start value to write. Calling Apply directly, past
            // Render, makes 0 mean the start even if a yoyo ended on a backwards cycle. The result
            // can be ignored, since Advance notices a lost child in the next cycle.
            child.Apply(0.0f, _payloads[it->tween.index]);
        }
        ResetClock(child);
    }
}

TweenSystem::Step TweenSystem::Finish(TweenId id) {
    TweenRecord& record = _records[id];
    // Set before the callback, so a Complete() made from inside it returns at once instead of
    // finishing the tween twice.
    record.complete = true;
    if (const auto& onComplete = _payloads[id.index].onComplete) {
        onComplete();
    }
    if (!_records.Contains(id)) {
        return Step::Stopped;
    }
    // A nested tween keeps its record, because a looping sequence rewinds and replays it. It goes
    // when the sequence is killed.
    if (!record.parent) {
        KillRecord(id, true);
    }
    return Step::Finished;
}

// ---------------------------------------------------------------------------------------------
// Completing and killing

void TweenSystem::CompleteRecord(TweenId id) {
    TweenRecord& record = _records[id];
    // An endless tween has no last cycle to jump to.
    if (record.complete || record.loops < 0) {
        return;
    }
    // A tween completed before its first update still has to read its start value, because
    // relative ends and short-way turns are worked out from it.
    if (!record.Bound() || (!record.started && !record.Start(_payloads[id.index]))) {
        KillRecord(id, false);
        return;
    }
    // The delay is skipped, not played, since Play knows only cycles.
    record.delayPlayed = record.delay;
    if (Play(id, kToTheEnd) == Step::Lost) {
        KillRecord(id, false);
    }
}

void TweenSystem::KillRecord(TweenId id, bool withCallbacks) {
    // An id already retired stops here, so OnKill runs at most once even when completing has
    // killed the tween and the caller kills it again.
    if (!_records.Retire(id)) {
        return;
    }
    _pendingFree.push_back(id.index);
    _activeChanged = true;
    // The payload outlives the retired record until FlushFree, so its items and callback can still
    // be read here.
    const TweenPayload& payload = _payloads[id.index];
    for (const SequenceItem& item : payload.items) {
        if (!item.callback) {
            // Nested tweens go down with their sequence, without their own OnKill.
            KillRecord(item.tween, false);
        }
    }
    if (withCallbacks && payload.onKill) {
        // Runs last, when the handle already reads as inactive.
        payload.onKill();
    }
}

void TweenSystem::SetPhase(TweenId id, TweenPhase phase) {
    // Searched from the back: the phase is set right after creation, when the entry is last.
    for (auto it = _active.rbegin(); it != _active.rend(); ++it) {
        if (it->id == id) {
            it->phase = phase;
            return;
        }
    }
}

void TweenSystem::CompleteTween(TweenId id) {
    TweenRecord* record = Find(id);
    if (!record) {
        return;
    }
    if (record->parent) {
        Log::Warning(
            "A tween nested in a sequence can't be completed on its own; complete the sequence");
        return;
    }
    // Keeps `_busy` above 0 while callbacks run, so a tween created in one of them can't free and
    // take over the slot being completed.
    BusyScope busy(_busy);
    CompleteRecord(id);
}

void TweenSystem::KillTween(TweenId id, bool complete) {
    TweenRecord* record = Find(id);
    if (!record) {
        return;
    }
    if (record->parent) {
        Log::Warning("A tween nested in a sequence can't be killed on its own; kill the sequence");
        return;
    }
    BusyScope busy(_busy);
    if (complete) {
        CompleteRecord(id);
    }
    // Does nothing if completing has already killed the tween. An endless one is still alive here
    // and stops where it stands.
    KillRecord(id, true);
}

template <class Visit>
int TweenSystem::VisitBoundTo(const Object& target, Visit visit) {
    BusyScope busy(_busy);
    const ObjectId targetId = target.Id();
    int reached = 0;
    // Fixed up front, so a callback that starts another tween on the same target doesn't extend
    // the loop.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry entry = _active[i];
        const TweenRecord* record = _records.Find(entry.id);
        // Looked up per entry, because an earlier visit may have killed this one. A nested tween
        // is passed over even if bound to the target; its sequence is reached only through a
        // binding of its own.
        if (record && !record->parent && record->target == targetId) {
            visit(entry.id);
            ++reached;
        }
    }
    return reached;
}

int TweenSystem::Kill(const Object& target, bool complete) {
    return VisitBoundTo(target, [this, complete](TweenId id) {
        if (complete) {
            CompleteRecord(id);
        }
        KillRecord(id, true);
    });
}

int TweenSystem::Complete(const Object& target) {
    // The count includes endless tweens, which CompleteRecord leaves running.
    return VisitBoundTo(target, [this](TweenId id) { CompleteRecord(id); });
}

// ---------------------------------------------------------------------------------------------
// Sequences

TweenRecord* TweenSystem::OpenSequence(const Sequence& sequence) {
    TweenRecord* record = Find(sequence._id);
    if (!record) {
        return nullptr;
    }
    // Starting sorts the items and RunItems then walks them, so the list must be settled by then.
    // Once nested, the sequence's length has been copied into its parent and could no longer grow.
    if (record->started || record->parent) {
        Log::Error(
            "A sequence takes items only before it starts and while it is not nested; "
            "build it completely in the frame it is created");
        return nullptr;
    }
    return record;
}

void TweenSystem::Nest(const Sequence& sequence, const Tween& tween, float start) {
    TweenRecord* child = Find(tween._id);
    if (!child) {
        return;  // an empty tween: nothing to play
    }
    TweenRecord& parent = _records[sequence._id];
    if (child == &parent || child->parent || child->started) {
        Log::Error(
            "A tween can join one sequence only, before it starts, and never its own sequence");
        return;
    }
    // RunItems drives a child to its end with an infinite step, which needs a finite loop count.
    // This has to be settled before Length() is read below.
    if (child->loops < 0) {
        Log::Warning("An endless tween nested in a sequence plays one cycle");
        child->loops = 1;
    }
    if (child->speedBased) {
        Log::Warning(
            "A tween nested in a sequence can't be speed-based; its speed is read as a duration");
        child->speedBased = false;
    }
    child->parent = sequence._id;
    // Makes the next Run drop the child's own entry from the active list.
    _activeChanged = true;
    // The length is copied here, so later changes to the child's delay, loops or duration don't
    // move its end on the timeline.
    _payloads[sequence._id.index].items.push_back({start, child->Length(), tween._id, {}});
    // An item may end before earlier ones do: in a sequence of 2 seconds, one of length 1 inserted
    // at 0.5 leaves the duration at 2.
    parent.duration = std::max(parent.duration, start + child->Length());
    parent.lastInsert = start;
}

}  // namespace engine
