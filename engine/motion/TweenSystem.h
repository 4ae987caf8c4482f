#pragma once
// TweenSystem: the world's tweens — moves, jumps, scales, punches, rotations, value and colour
// tweens and sequences — advanced once per frame in the Update phase (after the components'
// Update) or, if asked, in the LateUpdate phase.
//
//   TweenSystem& tweens = world.Module<TweenSystem>();   // or TweenSystem::Of(component)
//   tweens.LocalJump(item, slot, 2.0f, 1, 0.3f);
//   tweens.Scale(panel, 1.0f, 0.3f).SetEase(Ease::OutBack);
//   tweens.ToInt([this] { return _xp; }, [this](int v) { _xp = v; }, target, 1.0f)
//       .SetTarget(*this);
//   tweens.Kill(item);               // every tween bound to the item, where it stands
//
// Transform tweens are bound to their transform; value tweens to nothing unless SetTarget binds
// them. A tween created during a frame's Update advances in that frame's tween update. Kill and
// Complete by target reach the tweens bound to exactly that object (a GameObject's transform
// tweens are bound to its Transform), not tweens nested in sequences.
// See Tween.h for the handle's options and Sequence.h for timelines.
//
// A steady frame allocates nothing: records are pooled and reused (handles carry a generation,
// so an old handle reads as gone), and killed records are recycled only when no tween callback
// is running. Traps: Jump and Move write world positions (the parent's transform is inverted on
// every step, so prefer the local forms in deep hierarchies).
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/SlotPool.h"
#include "engine/core/World.h"
#include "engine/motion/Sequence.h"
#include "engine/motion/Tween.h"
#include "engine/motion/TweenRecord.h"

namespace engine {

class TweenSystem final : public WorldModule {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    static TweenSystem& Of(const Component& component) {
        return component.GetWorld().Module<TweenSystem>();
    }

    Tween Move(Transform& transform, glm::vec3 end, float duration);
    Tween LocalMove(Transform& transform, glm::vec3 end, float duration);
    // Moves to `end` while hopping `jumps` times `jumpPower` high above the straight line.
    Tween Jump(Transform& transform, glm::vec3 end, float jumpPower, int jumps, float duration);
    Tween LocalJump(Transform& transform, glm::vec3 end, float jumpPower, int jumps,
                    float duration);
    Tween Scale(Transform& transform, glm::vec3 end, float duration);
    Tween Scale(Transform& transform, float end, float duration);
    // Springs the local scale out by `punch` and back, `vibrato` swings per second (at least
    // two in all); elasticity 0..1 is how far each swing goes past the rest scale.
    Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);
    // Jitters the local scale by up to `strength` in random directions; randomness 0..180
    // degrees is how freely each swing turns away from the opposite of the last one.
    Tween ShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                     float randomness = 90.0f, bool fadeOut = true);
    Tween Rotate(Transform& transform, glm::quat end, float duration);
    Tween Rotate(Transform& transform, glm::vec3 eulerDegrees, float duration,
                 RotateMode mode = RotateMode::Fast);
    Tween LocalRotate(Transform& transform, glm::quat end, float duration);
    Tween LocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration,
                      RotateMode mode = RotateMode::Fast);

    Tween ToFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration);
    // Writes the eased value rounded to the nearest integer, halves to the even neighbour.
    Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int end,
                float duration);
    // Any four floats: a colour, a colour's alpha in w, a 2D position in x and y.
    Tween ToVector(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                   glm::vec4 end, float duration);

    Sequence CreateSequence();

    // The tweens bound to `target`; each returns how many it reached (Complete counts endless
    // tweens too, though it leaves them running).
    int Kill(const Object& target, bool complete = false);
    int Complete(const Object& target);
    // Tweens running on their own (not nested in a sequence).
    std::size_t ActiveCount() const;

private:
    friend class Tween;
    friend class Sequence;

    enum class Step { Running, Finished, Stopped, Lost };
    // The phase lives here, so a pass skips the other phase's tweens without reading them.
    struct Entry {
        TweenId id;
        TweenPhase phase;
    };
    // Held by every entry point that can run tween callbacks, getters or setters: while it is,
    // killed records are not recycled, so a callback's own record stays in place under it.
    struct BusyScope {
        explicit BusyScope(int& busy) : _busy(busy) { ++_busy; }
        ~BusyScope() { --_busy; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        int& _busy;
    };

    TweenRecord* Find(TweenId id) { return _records.Find(id); }
    TweenId Acquire();
    TweenId Make(TweenKind kind, const Transform* subject, glm::vec4 end, float duration);
    Tween Handle(TweenId id) { return {this, id}; }
    void FlushFree();

    void Run(TweenPhase phase);
    Step Advance(TweenId id, float dt);
    Step Play(TweenId id, float dt);
    Step Render(TweenId id, float from, float to);
    Step RunItems(TweenId id, float from, float to, bool freshCycle);
    void Rewind(TweenId id);
    Step Finish(TweenId id);
    void CompleteRecord(TweenId id);
    template <class Visit>
    int VisitBoundTo(const Object& target, Visit visit);
    void KillRecord(TweenId id, bool withCallbacks);

    // Tween and Sequence handle entry points.
    void SetPhase(TweenId id, TweenPhase phase);
    void CompleteTween(TweenId id);
    void KillTween(TweenId id, bool complete);
    TweenRecord* OpenSequence(const Sequence& sequence);
    void Nest(const Sequence& sequence, const Tween& tween, float start);

    World& _world;
    World::HookId _updateHook = 0;
    World::HookId _lateUpdateHook = 0;
    // Records and payloads stay in place while callbacks add more; a payload shares its record's
    // slot index.
    SlotPool<TweenRecord, TweenRecord, std::deque> _records;
    std::deque<TweenPayload> _payloads;
    std::vector<Entry> _active;               // tweens on their own, in creation order
    std::vector<std::uint32_t> _pendingFree;  // retired records, released once no callback runs
    Random _random;
    int _busy = 0;
    bool _activeChanged = false;  // a tween died or joined a sequence since the last compaction
};

}  // namespace engine
