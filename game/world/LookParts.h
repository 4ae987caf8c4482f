#pragma once
// The few building blocks every look in Looks.cpp and SceneryLooks.cpp is made of: a coloured
// part on an object, a piece of produce, and a run of fence. Only the look files include this.
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class MeshRenderer;
enum class MeshKind : std::uint8_t;
}  // namespace engine

namespace farmshop::Looks {

engine::MeshRenderer& Part(engine::GameObject& object, engine::MeshKind mesh, std::uint32_t colour,
                           glm::vec3 scale, glm::vec3 offset);
// One piece of produce by item id (wheat, bread, corn, eggs, pumpkins, hay, milk; others get a
// crate), centred on at and scale times its carried size.
void Produce(engine::GameObject& object, std::string_view itemId, glm::vec3 at, float scale);
// A post-and-rail fence of the given length along the object's X from start, turned yaw degrees.
void FenceRun(engine::GameObject& object, glm::vec3 start, float length, float yaw);

}  // namespace farmshop::Looks
