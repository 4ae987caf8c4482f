/*
 * Builds a sequence's timeline inside the TweenSystem, which holds the data while this object is a
 * handle. Each method first asks OpenSequence for the record and changes nothing if there is no
 * system or no record comes back. Two fields steer placement: duration is the current end, and
 * lastInsert is where Join starts.
 */
#include "engine/motion/Sequence.h"

#include <algorithm>

#include "engine/motion/TweenSystem.h"

namespace engine {

Sequence& Sequence::Append(Tween tween) {
    if (TweenRecord* record = _system ? _system->OpenSequence(*this) : nullptr) {
        _system->Nest(*this, tween, record->duration);
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenRecord* record = _system ? _system->OpenSequence(*this) : nullptr) {
        _system->Nest(*this, tween, record->lastInsert);
    }
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    if (_system && _system->OpenSequence(*this)) {
        _system->Nest(*this, tween, std::max(time, 0.0f));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenRecord* record = _system ? _system->OpenSequence(*this) : nullptr;
    if (record && callback) {
        _system->_payloads[_id.index].items.push_back(
            {record->duration, 0.0f, {}, std::move(callback)});
        record->lastInsert = record->duration;
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenRecord* record = _system ? _system->OpenSequence(*this) : nullptr) {
        // With duration 0.3, a pause of 0.5 starts at 0.3 and moves the end to 0.8.
        record->lastInsert = record->duration;
        record->duration += std::max(seconds, 0.0f);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenRecord* record = _system ? _system->OpenSequence(*this) : nullptr;
    if (!record) {
        return *this;
    }
    seconds = std::max(seconds, 0.0f);
    // Item starts are measured from the sequence's beginning, so each must move. A following Join
    // then starts at 0, alongside the new pause.
    for (SequenceItem& item : _system->_payloads[_id.index].items) {
        item.start += seconds;
    }
    record->duration += seconds;
    record->lastInsert = 0.0f;
    return *this;
}

}  // namespace engine
