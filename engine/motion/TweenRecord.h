#pragma once
// TweenRecord: the pooled state of one tween, and how it reads and writes the value it animates.
// Internal to the motion module: game code holds Tween handles. The TweenSystem owns the
// records and their timing; a record only knows its subject and its shape of motion. What a
// tween carries besides (value accessors, callbacks, a sequence's items) sits in a TweenPayload
// of the same index, so the per-frame pass streams through small records.
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/motion/Tween.h"

namespace engine {

class Transform;

enum class TweenKind : std::uint8_t {
    Position,
    LocalPosition,
    Jump,
    LocalJump,
    LocalScale,
    PunchScale,
    ShakeScale,
    Rotation,
    LocalRotation,
    EulerRotation,
    LocalEulerRotation,
    Float,
    Int,
    Vector,
    Sequence,
};

struct FloatAccess {
    std::function<float()> get;
    std::function<void(float)> set;
};
struct IntAccess {
    std::function<int()> get;
    std::function<void(int)> set;
};
struct VectorAccess {
    std::function<glm::vec4()> get;
    std::function<void(glm::vec4)> set;
};

// One entry of a sequence's timeline: a nested tween, or a callback when `callback` is set.
struct SequenceItem {
    float start = 0.0f;
    float length = 0.0f;
    TweenId tween;
    std::function<void()> callback;
};

struct TweenPayload {
    std::variant<std::monostate, FloatAccess, IntAccess, VectorAccess> access;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::vector<SequenceItem> items;
};

struct TweenRecord {
    // Reads the start value (and the speed-based duration); false when the subject is gone.
    bool Start(TweenPayload& payload);
    // Writes the value at `progress` (0..1) of the current cycle; false when the subject is gone.
    bool Apply(float progress, const TweenPayload& payload);
    // False once the subject or the target has been destroyed.
    bool Bound() const;
    // Every cycle, in seconds, with the delay in front; endless loops count once.
    float Length() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }

    TweenId parent;  // the sequence it is nested in, if any
    bool started = false;
    bool complete = false;
    bool freshCycle = true;  // no time has played in this cycle yet
    bool speedBased = false;
    bool relative = false;
    bool unscaled = false;
    TweenKind kind = TweenKind::Float;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;

    ObjectId subject;  // the transform a transform tween writes to
    ObjectId target;   // what the tween is bound to (its subject unless SetTarget says otherwise)

    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;
    int cycle = 0;
    float delayPlayed = 0.0f;
    float position = 0.0f;  // seconds into the current cycle
    float played = 0.0f;    // seconds moved in all, delay included (a sequence's clock for it)

    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    float strength = 0.0f;    // jump power, shake strength
    float elasticity = 0.0f;  // punch
    float randomness = 0.0f;  // shake, degrees
    int count = 0;            // jumps, vibrato
    bool fadeOut = false;     // shake strength dies down
    std::uint32_t seed = 0;   // shake directions
    int fromInt = 0;          // integer tweens keep exact end points
    int toInt = 0;
    float lastInsert = 0.0f;  // sequences: where Join puts the next item

private:
    Transform* SubjectTransform() const;
    void ReadStartValue(const Transform* t, const TweenPayload& payload);
    // Turns relative and short-way ends into absolute ones; returns the distance to cover.
    float ResolveEnd();
};

}  // namespace engine
