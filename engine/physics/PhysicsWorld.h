#pragma once
// PhysicsWorld: the world's physics module — trigger contacts of character controllers, the
// layer collision matrix and the scene queries. Colliders register themselves; game code only
// configures layers and asks queries.
//
//   auto& physics = world.Module<PhysicsWorld>();
//   physics.SetLayerCollision(kCustomerLayer, kSpotLayer, false);
//   if (auto hit = physics.Raycast(origin, {0, -1, 0}, 10.0f)) { Use(*hit->collider); }
//
// Who touches whom. The moving side of every contact is a CharacterController (a worker driven
// by navigation gets one as well and simply never calls Move). It touches the trigger
// colliders (IsTrigger) whose layer collides with its own, except those in its own hierarchy
// (its object and the children it carries). Triggers do not touch triggers, controllers do not
// touch controllers, and solid colliders raise no callbacks: they only block Move.
//
// When. Contacts are found once per fixed step (FramePhase::FixedStep, 50 per second of game
// time by default) from the transforms as they are at that moment. A contact raises
// OnTriggerEnter at its first step, OnTriggerStay at every later step and OnTriggerExit once
// when it ends. A step raises first all exits, then the enters and stays, in pair order:
// controllers in the order they were first enabled, then triggers the same way. Each event goes
// to every enabled component of the controller's object (with the trigger as `other`), then to
// those of the trigger's object (with the controller).
//
// Deactivation and destruction. A contact also ends when either collider stops taking part:
// disabled, its object deactivated, or destroyed. The exit is raised at once, from the
// collider's OnDisable, on both sides, the components of the object that is going away
// included (they are still alive then). Characters route exits to the spot they touch, so
// without it a spot would keep counting a character that is gone and a cash stack would keep
// its player. When the collider comes back while still overlapping, a new contact begins with
// an enter at the next step.
//
// Traps: during such an exit the other side's object may already be inactive, so look its
// components up with includeInactive = true. Callbacks may activate, deactivate or destroy
// anything; a contact ended from inside a callback gets its exit right then and no further
// events. Layers are 0 to 31; other layers collide with nothing and match no mask. Queries see
// every enabled collider (triggers and controllers too) and read transforms as they are now.
// A steady step allocates nothing.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld final : public WorldModule {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Every pair of layers collides until told otherwise; the matrix is symmetric.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    static bool InMask(int layer, std::uint32_t layerMask);

    // One step of trigger contacts. The FixedStep hook runs it; tests may call it directly.
    void Step();
    std::size_t ContactCount() const { return _contacts.size(); }

    // Colliders whose shape reaches within `radius` of `point`, in registration order.
    std::vector<Collider*> OverlapSphere(glm::vec3 point, float radius,
                                         std::uint32_t layerMask = kAllLayers) const;
    // The nearest collider along the ray; colliders containing `origin` are not hit.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = kAllLayers) const;

private:
    friend class Collider;
    friend class CharacterController;

    enum class ContactState : std::uint8_t { Entering, Touching, Exiting, Ended };
    enum class TriggerEvent : std::uint8_t { Enter, Stay, Exit };
    struct Contact {
        Collider* controller;
        Collider* trigger;
        ContactState state;
        bool controllerEntered;  // which sides have had their enter, and so are owed an exit
        bool triggerEntered;
    };
    struct TriggerShape {
        Collider* collider;
        WorldShape shape;
        int layer;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // Solid shapes overlapping `area` that block a controller on `layer`, outside `own`.
    void CollectSolids(const Aabb& area, int layer, const Transform& own,
                       std::vector<WorldShape>& out) const;

    void FindContacts();
    void MergeContacts();
    void DeliverExits();
    void DeliverEntersAndStays();
    void End(Contact& contact);
    void RemoveEndedContacts();
    static void Notify(TriggerEvent event, Collider& self, Collider& other);
    template <class Visit>
    void VisitInRegistrationOrder(Visit&& visit) const;

    World& _world;
    World::HookId _hook;
    std::array<std::uint32_t, kLayerCount> _layerMasks;
    std::uint64_t _nextSerial = 1;
    std::vector<Collider*> _controllers;  // sorted by serial
    std::vector<Collider*> _shapes;       // box, sphere and capsule colliders, sorted by serial
    std::vector<Contact> _contacts;       // sorted by (controller serial, trigger serial)
    int _delivering = 0;                  // depth of callback delivery; contacts stay put while > 0

    // Step scratch, kept to reuse its storage.
    std::vector<TriggerShape> _triggers;
    std::vector<std::uint32_t> _seenBy;
    std::vector<Contact> _found;
    std::vector<Contact> _merged;
    BroadPhaseGrid _grid;
};

}  // namespace engine
