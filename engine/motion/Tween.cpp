/*
 * Each call looks its record up anew by id through Record(), so an empty handle, or one whose
 * tween has been killed, turns the call into a no-op. Setters write straight into the record or
 * its payload and hand the handle back for chaining. Completing, killing and changing the phase go
 * through the TweenSystem, which keeps the order of callbacks and refuses nested tweens.
 */
#include "engine/motion/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/motion/TweenSystem.h"

namespace engine {

TweenRecord* Tween::Record() const {
    return _system ? _system->Find(_id) : nullptr;
}

bool Tween::IsActive() const {
    return Record() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenRecord* record = Record();
    return record && !record->complete;
}

float Tween::Duration() const {
    const TweenRecord* record = Record();
    return record ? record->duration : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* record = Record()) {
        record->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* record = Record()) {
        record->delay = std::max(seconds, 0.0f);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TweenRecord* record = Record();
    if (!record) {
        return *this;
    }
    // Any negative count is stored as -1 and zero is raised to one, so -5 gives -1 and 0 gives 1.
    record->loops = loops < 0 ? -1 : std::max(loops, 1);
    record->loopType = type;
    // RunItems can only move a timeline forward, so a backwards cycle can't be played.
    if (record->kind == TweenKind::Sequence && type == LoopType::Yoyo) {
        Log::Warning("Sequences loop by restarting; the yoyo loop type was ignored");
        record->loopType = LoopType::Restart;
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenRecord* record = Record()) {
        record->speedBased = speedBased;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenRecord* record = Record()) {
        record->relative = relative;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (TweenRecord* record = Record()) {
        record->unscaled = unscaled;
    }
    return *this;
}

Tween& Tween::SetUpdatePhase(TweenPhase phase) {
    if (_system) {
        _system->SetPhase(_id, phase);
    }
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (TweenRecord* record = Record()) {
        record->target = target.Id();
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (Record()) {
        // Payloads are indexed by slot alone, so the Record() check keeps an old handle from
        // overwriting the callback of a tween that took the slot later.
        _system->_payloads[_id.index].onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (Record()) {
        _system->_payloads[_id.index].onKill = std::move(callback);
    }
    return *this;
}

void Tween::Complete() {
    if (_system) {
        _system->CompleteTween(_id);
    }
}

void Tween::Kill(bool complete) {
    if (_system) {
        _system->KillTween(_id, complete);
    }
}

WaitAwaiter Tween::WaitForCompletion() const {
    // The predicate holds its own copy, since the wait can outlast the handle it was called on.
    const Tween self = *this;
    return WaitUntil([self] { return !self.IsPlaying(); });
}

}  // namespace engine
