#pragma once
// Test scene helpers for the physics tests: characters, zones and walls in a fresh world, and a
// component that writes every trigger callback to a shared journal.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using Journal = std::vector<std::string>;

namespace {

// Parameterised cases print as their name (found by ADL: the cases live in this same unnamed
// namespace of each test file).
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

}  // namespace

// Notes "<tag>.<Event>(<other object>)".
class TriggerRecorder : public Component {
public:
    TriggerRecorder(std::string tag, Journal& journal) : _tag(std::move(tag)), _journal(journal) {}

    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }

private:
    void Note(const char* event, Collider& other) {
        _journal.push_back(_tag + "." + event + "(" + other.GetGameObject().Name() + ")");
    }
    std::string _tag;
    Journal& _journal;
};

class PhysicsScene : public testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // one fixed step per Tick

    // A character whose capsule (radius 0.5, height 2) stands on y = 0 at `position`.
    GameObject& Character(const std::string& name, glm::vec3 position) {
        GameObject& object = world.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<CharacterController>().SetCenter({0, 1, 0});
        object.AddComponent<TriggerRecorder>(name, journal);
        return object;
    }

    GameObject& Zone(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(2)) {
        GameObject& object = world.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>(glm::vec3(0.0f), size).SetIsTrigger(true);
        object.AddComponent<TriggerRecorder>(name, journal);
        return object;
    }

    GameObject& Wall(glm::vec3 center, glm::vec3 size) {
        GameObject& object = world.CreateGameObject("Wall");
        object.GetTransform().SetPosition(center);
        object.AddComponent<BoxCollider>(glm::vec3(0.0f), size);
        return object;
    }

    Journal TakeJournal() { return std::exchange(journal, {}); }

    Journal journal;
    World world;
    PhysicsWorld& physics = world.Module<PhysicsWorld>();
};

}  // namespace engine
