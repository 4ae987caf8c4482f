/*
 * Turns overlap between controllers and trigger colliders into enter, stay and exit callbacks, and
 * answers overlap, ray and solid-shape queries from live transforms. Each step finds the current
 * pairs, merges them with the pairs kept from the previous step, then delivers the difference;
 * unregistering a collider ends its contacts outside that rhythm. Serial order ties the parts
 * together: the collider lists, the found pairs and the contacts are all sorted by it, and the
 * linear merges depend on that. The _delivering depth protects the contact list, which is replaced
 * or trimmed only while no callback loop is walking it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

bool IsLayer(int layer) {
    return layer >= 0 && layer < PhysicsWorld::kLayerCount;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : _world(world) {
    _layerMasks.fill(kAllLayers);
    // The hook captures this, so it must not outlive the object; the destructor removes it.
    _hook = _world.AddHook(FramePhase::FixedStep, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
    _world.RemoveHook(_hook);
}

// ---------------------------------------------------------------------------------------------
// Layers

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) {
        Log::Error("Layer collision {} x {} can't be set: layers are 0 to {}", layerA, layerB,
                   kLayerCount - 1);
        return;
    }
    // Both rows are written because LayersCollide reads only the first layer's row. For layers 3
    // and 5, row 3 changes bit 32 and row 5 changes bit 8. With equal layers both writes hit the
    // same bit.
    const auto bitA = 1u << layerA;
    const auto bitB = 1u << layerB;
    auto& rowA = _layerMasks[static_cast<std::size_t>(layerA)];
    auto& rowB = _layerMasks[static_cast<std::size_t>(layerB)];
    rowA = collide ? (rowA | bitB) : (rowA & ~bitB);
    rowB = collide ? (rowB | bitA) : (rowB & ~bitA);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    // The range checks come first because they guard both the array index and the shift, which is
    // undefined for negative counts or counts of 32 and up.
    return IsLayer(layerA) && IsLayer(layerB) &&
           ((_layerMasks[static_cast<std::size_t>(layerA)] >> layerB) & 1u) != 0;
}

bool PhysicsWorld::InMask(int layer, std::uint32_t layerMask) {
    return IsLayer(layer) && ((layerMask >> layer) & 1u) != 0;
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Register(Collider& collider) {
    // The serial is given once and survives disabling, so a collider that comes back returns to
    // its old place in the order.
    if (collider._serial == 0) {
        collider._serial = _nextSerial++;
    }
    // Unregister has to pick the list by the same test, or the pointer would stay behind in the
    // other one.
    auto& list = dynamic_cast<CharacterController*>(&collider) ? _controllers : _shapes;
    // Inserting by serial keeps the list sorted: serial 2 coming back to a list of 1 and 3 lands
    // between them, not at the end.
    const auto at = std::lower_bound(
        list.begin(), list.end(), collider._serial,
        [](const Collider* c, std::uint64_t serial) { return c->_serial < serial; });
    list.insert(at, &collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    auto& list = dynamic_cast<CharacterController*>(&collider) ? _controllers : _shapes;
    // Leaves the list before any exit is raised, so queries made from those callbacks no longer
    // find this collider.
    std::erase(list, &collider);
    // Exit callbacks may unregister further colliders and re-enter this method. The raised depth
    // makes the nested calls leave ended contacts in place, and the outermost level removes them.
    ++_delivering;
    for (Contact& contact : _contacts) {
        if ((contact.controller == &collider || contact.trigger == &collider) &&
            contact.state != ContactState::Ended) {
            End(contact);
        }
    }
    --_delivering;
    RemoveEndedContacts();
}

// ---------------------------------------------------------------------------------------------
// Step

void PhysicsWorld::Step() {
    // A nested step would swap the contact list while an outer loop still holds references into
    // it.
    if (_delivering > 0) {
        Log::Error("PhysicsWorld::Step was called from inside a trigger callback; skipped");
        return;
    }
    // Finding and merging finish before the first callback runs, so an object moved by a callback
    // affects contacts only from the next step on.
    FindContacts();
    MergeContacts();
    ++_delivering;
    DeliverExits();
    DeliverEntersAndStays();
    --_delivering;
    RemoveEndedContacts();
}

void PhysicsWorld::FindContacts() {
    _triggers.clear();
    for (Collider* collider : _shapes) {
        if (collider->IsTrigger()) {
            // Shape and layer are captured once per step, so every controller is tested against
            // the same data. The grid stores indices into this list.
            _triggers.push_back(
                {collider, collider->ComputeWorldShape(), collider->GetGameObject().Layer()});
        }
    }
    _grid.Clear();
    for (std::size_t i = 0; i < _triggers.size(); ++i) {
        _grid.Insert(static_cast<std::uint32_t>(i), _triggers[i].shape.bounds);
    }
    _grid.Build();
    // Holds the stamp of the last controller that looked at each trigger. Stamps start at 1, so 0
    // means not seen yet, and raising the stamp spares a reset for each controller.
    _seenBy.assign(_triggers.size(), 0);
    _found.clear();

    std::uint32_t stamp = 0;
    for (Collider* controller : _controllers) {
        ++stamp;
        const WorldShape body = controller->ComputeWorldShape();
        const int layer = controller->GetGameObject().Layer();
        const Transform& own = controller->GetTransform();
        const std::size_t first = _found.size();
        _grid.Query(body.bounds, [&](std::uint32_t index) {
            if (_seenBy[index] == stamp) {
                return;
            }
            _seenBy[index] = stamp;
            const TriggerShape& trigger = _triggers[index];
            // Cheap rejections run before the exact distance. The gap is measured from the body's
            // core segment, so a body of radius 0.5 touches at a gap of exactly 0.5 and not at
            // 0.51.
            if (!trigger.shape.bounds.Overlaps(body.bounds) ||
                !LayersCollide(layer, trigger.layer) ||
                trigger.collider->GetTransform().IsChildOf(own) ||
                ClosestApproach(trigger.shape, body.a, body.b).gap > body.radius) {
                return;
            }
            _found.push_back({controller, trigger.collider, ContactState::Entering, false, false});
        });
        // Only this controller's slice is sorted. Controllers are visited in serial order already,
        // so the whole list ends up in pair order whatever order the grid reports.
        std::sort(_found.begin() + static_cast<std::ptrdiff_t>(first), _found.end(),
                  [](const Contact& a, const Contact& b) {
                      return a.trigger->_serial < b.trigger->_serial;
                  });
    }
}

void PhysicsWorld::MergeContacts() {
    // Both lists are in pair order; every kept contact is Touching.
    const auto order = [](const Contact& c) {
        return std::make_tuple(c.controller->_serial, c.trigger->_serial);
    };
    _merged.clear();
    auto kept = _contacts.begin();
    auto found = _found.begin();
    // With kept pairs (1,2), (1,4) and found pairs (1,4), (1,5), the result is (1,2) Exiting,
    // (1,4) still Touching and (1,5) Entering.
    while (kept != _contacts.end() || found != _found.end()) {
        if (found == _found.end() || (kept != _contacts.end() && order(*kept) < order(*found))) {
            _merged.push_back(*kept++);
            _merged.back().state = ContactState::Exiting;
        } else if (kept == _contacts.end() || order(*found) < order(*kept)) {
            _merged.push_back(*found++);
        } else {
            // The kept entry wins because it carries the entered flags; the found one has both
            // false and would lose the exits owed.
            _merged.push_back(*kept++);
            ++found;
        }
    }
    // Swapping hands the old storage to the scratch list, ready for reuse at the next step.
    _contacts.swap(_merged);
}

// The contact list neither grows nor shrinks while callbacks run (_delivering > 0), so the
// references below stay valid even when a callback ends other contacts.
void PhysicsWorld::DeliverExits() {
    for (Contact& contact : _contacts) {
        if (contact.state == ContactState::Exiting) {
            End(contact);
        }
    }
}

void PhysicsWorld::DeliverEntersAndStays() {
    for (Contact& contact : _contacts) {
        if (contact.state == ContactState::Entering) {
            // State and flag are set before the callback. If it disables one of the colliders, End
            // then sees that the controller side is owed an exit and the trigger side is not.
            contact.state = ContactState::Touching;
            contact.controllerEntered = true;
            Notify(TriggerEvent::Enter, *contact.controller, *contact.trigger);
            // The contact was ended during the callback, so the trigger side gets neither an enter
            // nor an exit.
            if (contact.state != ContactState::Touching) {
                continue;
            }
            contact.triggerEntered = true;
            Notify(TriggerEvent::Enter, *contact.trigger, *contact.controller);
        } else if (contact.state == ContactState::Touching) {
            Notify(TriggerEvent::Stay, *contact.controller, *contact.trigger);
            if (contact.state == ContactState::Touching) {
                Notify(TriggerEvent::Stay, *contact.trigger, *contact.controller);
            }
        }
    }
}

void PhysicsWorld::End(Contact& contact) {
    // Marked first, so a callback below that disables either collider can't end the same contact
    // twice.
    contact.state = ContactState::Ended;
    if (contact.controllerEntered) {
        Notify(TriggerEvent::Exit, *contact.controller, *contact.trigger);
    }
    if (contact.triggerEntered) {
        Notify(TriggerEvent::Exit, *contact.trigger, *contact.controller);
    }
}

void PhysicsWorld::RemoveEndedContacts() {
    if (_delivering == 0) {
        // Erasing preserves the order of the rest, which the next merge needs.
        std::erase_if(_contacts, [](const Contact& c) { return c.state == ContactState::Ended; });
    }
}

void PhysicsWorld::Notify(TriggerEvent event, Collider& self, Collider& other) {
    const auto& components = self.GetGameObject().Components();
    // Index loop: a callback may add components to this object.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        // Checked right before each call, so a component disabled by an earlier callback in this
        // loop is skipped.
        if (!component.Enabled()) {
            continue;
        }
        switch (event) {
            case TriggerEvent::Enter:
                component.OnTriggerEnter(other);
                break;
            case TriggerEvent::Stay:
                component.OnTriggerStay(other);
                break;
            case TriggerEvent::Exit:
                component.OnTriggerExit(other);
                break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

template <class Visit>
void PhysicsWorld::VisitInRegistrationOrder(Visit&& visit) const {
    // Merges the two sorted lists without copying: controllers 2 and 5 with shapes 1 and 3 are
    // visited as 1, 2, 3, 5.
    auto controller = _controllers.begin();
    auto shape = _shapes.begin();
    while (controller != _controllers.end() || shape != _shapes.end()) {
        const bool takeController =
            shape == _shapes.end() ||
            (controller != _controllers.end() && (*controller)->_serial < (*shape)->_serial);
        visit(**(takeController ? controller++ : shape++));
    }
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 point, float radius,
                                                   std::uint32_t layerMask) const {
    std::vector<Collider*> found;
    const Aabb area = Aabb{point, point}.Expanded(radius);
    VisitInRegistrationOrder([&](Collider& collider) {
        if (!InMask(collider.GetGameObject().Layer(), layerMask)) {
            return;
        }
        const WorldShape shape = collider.ComputeWorldShape();
        // Passing the point as both segment ends gives a point distance. The gap is negative
        // inside a shape, so a collider containing the point is found even at radius 0.
        if (shape.bounds.Overlaps(area) && ClosestApproach(shape, point, point).gap <= radius) {
            found.push_back(&collider);
        }
    });
    return found;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction,
                                                float maxDistance, std::uint32_t layerMask) const {
    const float length = glm::length(direction);
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        Log::Error("Raycast needs a non-zero direction, got ({}, {}, {})", direction.x, direction.y,
                   direction.z);
        return std::nullopt;
    }
    // Normalizing makes distances world units: direction (0, -2, 0) with a maxDistance of 10
    // reaches 10 units, not 20.
    const glm::vec3 unit = direction / length;
    std::optional<RaycastHit> nearest;
    VisitInRegistrationOrder([&](Collider& collider) {
        if (!InMask(collider.GetGameObject().Layer(), layerMask)) {
            return;
        }
        // Each hit shortens the ray for the colliders after it. The strict comparison below lets
        // the earlier registered collider win a tie.
        const float reach = nearest ? nearest->distance : maxDistance;
        if (auto hit = RaycastShape(collider.ComputeWorldShape(), origin, unit, reach)) {
            if (!nearest || hit->distance < nearest->distance) {
                nearest = RaycastHit{&collider, origin + unit * hit->distance, hit->normal,
                                     hit->distance};
            }
        }
    });
    return nearest;
}

void PhysicsWorld::CollectSolids(const Aabb& area, int layer, const Transform& own,
                                 std::vector<WorldShape>& out) const {
    out.clear();
    // Controllers live in the other list, so they never appear among the solids.
    for (const Collider* collider : _shapes) {
        if (collider->IsTrigger() || !LayersCollide(layer, collider->GetGameObject().Layer()) ||
            collider->GetTransform().IsChildOf(own)) {
            continue;
        }
        const WorldShape shape = collider->ComputeWorldShape();
        // Only bounds are compared, so a returned shape may still lie clear of the area; the exact
        // test is left to the caller.
        if (shape.bounds.Overlaps(area)) {
            out.push_back(shape);
        }
    }
}

}  // namespace engine
