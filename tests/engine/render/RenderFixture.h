#pragma once
// A world with a small landscape screen, a main camera looking down at the origin from the south
// and helpers that place MeshRenderer parts, for the renderer tests with and without a window.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderFixture : public testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    RenderFixture() {
        world.GetScreen().Resize(320, 240);
        GameObject& object = world.CreateGameObject("Camera");
        object.SetTag("MainCamera");
        camera = &object.AddComponent<Camera>();
        object.GetTransform().SetPosition({0.0f, 8.0f, -8.0f});
        object.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
    }

    MeshRenderer& AddPart(MeshKind mesh, glm::vec3 position, glm::vec4 colour = glm::vec4(1.0f)) {
        GameObject& object = world.CreateGameObject("Part");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<MeshRenderer>(mesh, colour);
    }

    // A little yard: a lawn, crates, a tree, balls, a figure and a bench. Eight batches: one per
    // mesh kind and one of blob shadows.
    void BuildYard() {
        AddPart(MeshKind::Plane, {0, 0, 0}, ColourFromHex(0x8CCB5E)).SetScale({20, 1, 20});
        AddPart(MeshKind::Box, {-2, 0.5f, 0}, ColourFromHex(0xE4572E)).SetCastsShadow(true);
        AddPart(MeshKind::Box, {2, 0.5f, 1}, ColourFromHex(0xF3A712));
        AddPart(MeshKind::Box, {0, 0.25f, 2}, ColourFromHex(0x29335C)).SetScale({1, 0.5f, 1});
        AddPart(MeshKind::Cylinder, {3, 0.6f, -2}, ColourFromHex(0x8B5E3C))
            .SetScale({0.3f, 1.2f, 0.3f});
        AddPart(MeshKind::Cone, {3, 2, -2}, ColourFromHex(0x4E9F3D)).SetScale({1.5f, 1.8f, 1.5f});
        AddPart(MeshKind::Sphere, {-1, 0.3f, -2}, ColourFromHex(0xF7F7F2))
            .SetScale(glm::vec3(0.6f));
        AddPart(MeshKind::Sphere, {-3, 0.3f, -3}, ColourFromHex(0x74C0FC))
            .SetScale(glm::vec3(0.6f));
        AddPart(MeshKind::Capsule, {0, 0.5f, -1}, ColourFromHex(0x5F8DD3))
            .SetScale(glm::vec3(0.5f))
            .SetCastsShadow(true);
        AddPart(MeshKind::RoundedBox, {-3, 0.3f, 2}, ColourFromHex(0xC08552))
            .SetScale({1.6f, 0.6f, 0.6f});
    }

    const DrawList& Drawn() { return world.Module<Renderer>().LastFrame(); }

    World world;
    Camera* camera = nullptr;
};

}  // namespace engine
