/*
 * Drives the renderer through a small world without a window and inspects the draw list it leaves
 * behind. The fixture supplies the camera and the parts, Frame() advances the world and collects,
 * and the helpers read the result through Drawn(). Where the hand-over itself matters, a
 * RecordingDevice is attached and counts what it receives. The tests cover batching, culling,
 * placement, blob shadows, quality levels and the cases without a camera or a device.
 */
#include "engine/render/Renderer.h"

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

// Keeps what the renderer hands over, as a window's device would receive it.
class RecordingDevice : public RenderDevice {
public:
    // Copies the view but keeps just the number of batches, so nothing here refers to the list
    // after the call.
    void DrawFrame(const FrameView& frameView, const RenderSettings&,
                   const DrawList& list) override {
        ++frames;
        view = frameView;
        batches = list.Batches().size();
    }
    int frames = 0;
    FrameView view;
    std::size_t batches = 0;
};

class RendererTest : public RenderFixture {
protected:
    // A frame, and the batches a device would have been handed.
    void Frame() {
        world.Tick(kStep);
        // A tick collects nothing while no device is attached, so most tests need this direct call
        // to fill the list. It does not hand the device a second frame.
        world.Module<Renderer>().CollectFrame();
    }

    std::size_t CountOf(MeshKind mesh) {
        std::size_t count = 0;
        for (const DrawBatch& batch : Drawn().Batches()) {
            // Adds up over the batches because one mesh kind can be split by shading or
            // transparency.
            count += batch.key.mesh == mesh ? batch.instanceCount : 0;
        }
        return count;
    }

    // Finds the shadow by its disc mesh and returns null when there is none, or when several share
    // a batch. The pointer leads into the last frame's list, so fetch it again after each Frame().
    const InstanceData* OnlyShadow() {
        for (const DrawBatch& batch : Drawn().Batches()) {
            if (batch.key.mesh == MeshKind::Disc && batch.instanceCount == 1) {
                return &Drawn().Instances()[batch.firstInstance];
            }
        }
        return nullptr;
    }
};

TEST_F(RendererTest, DrawsOneBatchPerMeshKindWhateverTheColours) {
    BuildYard();
    Frame();

    std::set<MeshKind> kinds;
    for (const DrawBatch& batch : Drawn().Batches()) {
        // insert reports false for a kind that is already in the set, which means the kind was
        // split over two batches.
        EXPECT_TRUE(kinds.insert(batch.key.mesh).second) << "two batches of one mesh kind";
    }
    EXPECT_EQ(Drawn().Batches().size(), 8u);
    EXPECT_EQ(CountOf(MeshKind::Box), 3u);
    EXPECT_EQ(CountOf(MeshKind::Disc), 2u);  // the two casters' shadows

    const RenderStats& stats = world.Module<Renderer>().Stats();
    EXPECT_EQ(stats.drawCalls, 8u);
    // Ten parts and two shadows make twelve instances. Seven mesh kinds and the disc make eight
    // draw calls.
    EXPECT_EQ(stats.instances, 12u);
    EXPECT_EQ(stats.triangles, Drawn().TriangleCount());
}

TEST_F(RendererTest, LeavesOutPartsTheCameraCannotSee) {
    // This sphere sits where the camera looks, which shows that parts are drawn at all and that
    // the others are missing because of their position.
    AddPart(MeshKind::Sphere, {0, 0, 0});
    AddPart(MeshKind::Box, {0, 8, -20});    // behind the camera
    AddPart(MeshKind::Box, {200, 0, 0});    // far off to the side
    AddPart(MeshKind::Cone, {0, 0, 2000});  // past the far plane
    Frame();
    EXPECT_EQ(CountOf(MeshKind::Sphere), 1u);
    EXPECT_EQ(CountOf(MeshKind::Box), 0u);
    EXPECT_EQ(CountOf(MeshKind::Cone), 0u);
}

TEST_F(RendererTest, DrawsOnlyActiveAndEnabledParts) {
    MeshRenderer& disabled = AddPart(MeshKind::Box, {0, 0, 0});
    MeshRenderer& hidden = AddPart(MeshKind::Sphere, {1, 0, 0});
    MeshRenderer& destroyed = AddPart(MeshKind::Cone, {-1, 0, 0});
    AddPart(MeshKind::Capsule, {0, 0, 1});
    disabled.SetEnabled(false);
    hidden.GetGameObject().SetActive(false);
    world.Destroy(destroyed.GetGameObject());
    Frame();
    Frame();
    // Four parts were added, and the disabled, the hidden and the destroyed one must be gone by
    // the second frame, leaving the capsule.
    EXPECT_EQ(Drawn().Instances().size(), 1u);
    EXPECT_EQ(CountOf(MeshKind::Capsule), 1u);

    disabled.SetEnabled(true);
    hidden.GetGameObject().SetActive(true);
    Frame();
    EXPECT_EQ(CountOf(MeshKind::Box), 1u);
    EXPECT_EQ(CountOf(MeshKind::Sphere), 1u);
    // The box and the sphere come back beside the capsule, while the destroyed cone stays away.
    EXPECT_EQ(Drawn().Instances().size(), 3u);
}

TEST_F(RendererTest, SkipsPartsScaledToNothing) {
    // One zero axis is enough to skip a part, and its shadow goes with it: the single instance
    // expected below is the cone.
    AddPart(MeshKind::Box, {0, 0, 0}).SetScale({0, 1, 1}).SetCastsShadow(true);
    AddPart(MeshKind::Sphere, {1, 0, 0}).SetScale(glm::vec3(0.0f));
    AddPart(MeshKind::Cone, {-1, 0, 0}).SetScale(glm::vec3(0.01f));
    Frame();
    ASSERT_EQ(Drawn().Instances().size(), 1u);
    EXPECT_EQ(CountOf(MeshKind::Cone), 1u);
    // A model matrix with a zero axis has no inverse. The cone, at a hundredth of its size, is
    // small but must still yield finite normals.
    for (int column = 0; column < 3; ++column) {
        const glm::vec3 normal = Drawn().Instances()[0].normalMatrix[column];
        EXPECT_TRUE(std::isfinite(normal.x) && std::isfinite(normal.y) && std::isfinite(normal.z));
    }
}

TEST_F(RendererTest, PlacesPartsByOffsetRotationAndScaleOnTheTransform) {
    MeshRenderer& part = AddPart(MeshKind::Box, {1, 2, 3});
    part.GetTransform().SetEulerAngles({0, 90, 0});
    part.SetOffset({0, 0, 2}).SetEulerAngles({0, 0, 90}).SetScale({2, 1, 1});
    const Transform& transform = part.GetTransform();
    const glm::mat4 model = part.WorldMatrix();

    const glm::vec3 centre(model * glm::vec4(0, 0, 0, 1));
    const glm::vec3 expectedCentre = transform.TransformPoint({0, 0, 2});
    // Scale applies first, then the part's rotation, then its offset, then the transform. The box
    // ends at x = 0.5, which the scale of 2 moves to 1, hence the (1, 0, 0) that is rotated and
    // offset below.
    const glm::vec3 end(model * glm::vec4(0.5f, 0, 0, 1));  // the end of the stretched x axis
    const glm::vec3 expectedEnd =
        transform.TransformPoint(glm::vec3(0, 0, 2) + part.Rotation() * glm::vec3(1, 0, 0));
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(centre[axis], expectedCentre[axis], 1e-5f);
        EXPECT_NEAR(end[axis], expectedEnd[axis], 1e-5f);
    }
}

TEST_F(RendererTest, MovesAPartWithWhicheverOfItsPlacementsIsSetLast) {
    const std::pair<const char*, std::function<void(MeshRenderer&)>> setters[] = {
        {"offset", [](MeshRenderer& part) { part.SetOffset(glm::vec3(0, 1, 2)); }},
        {"rotation",
         [](MeshRenderer& part) { part.SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0))); }},
        {"euler angles", [](MeshRenderer& part) { part.SetEulerAngles(glm::vec3(0, 0, 90)); }},
        {"scale", [](MeshRenderer& part) { part.SetScale(glm::vec3(2, 1, 1)); }},
    };
    for (const auto& [name, set] : setters) {
        // Each setter gets a fresh part, so a change made by one cannot hide that another has no
        // effect.
        MeshRenderer& part = AddPart(MeshKind::Box, {1, 2, 3});
        // Reading the matrix before the setter runs matters: a result remembered from this call
        // and not renewed would fail the comparison.
        const glm::mat4 placed = part.WorldMatrix();
        set(part);
        EXPECT_NE(part.WorldMatrix(), placed) << name;
    }
}

TEST_F(RendererTest, LaysABlobShadowUnderACasterOnly) {
    AddPart(MeshKind::Box, {1, 0.5f, 2}).SetCastsShadow(true);
    // This sphere casts nothing. If it did, the disc batch would hold two instances and
    // OnlyShadow() would return null.
    AddPart(MeshKind::Sphere, {-1, 0.5f, 0});
    Frame();
    const InstanceData* shadow = OnlyShadow();
    ASSERT_NE(shadow, nullptr);
    const RenderSettings& settings = world.Module<Renderer>().Settings();
    // Column 3 of the model matrix is the translation. The shadow takes x and z from the caster
    // and its height from the settings, give or take a small lift.
    EXPECT_FLOAT_EQ(shadow->model[3].x, 1.0f);
    EXPECT_NEAR(shadow->model[3].y, settings.shadowPlaneHeight, 0.05f);
    EXPECT_FLOAT_EQ(shadow->model[3].z, 2.0f);
    EXPECT_FLOAT_EQ(shadow->colour.a, settings.shadowColour.a);
}

TEST_F(RendererTest, BlobShadowsFollowTheQualityLevelFromTheNextFrame) {
    AddPart(MeshKind::Box, {1, 0.5f, 2}).SetCastsShadow(true);
    GraphicsQuality& quality = world.Module<Renderer>().Quality();
    // Going back to level 0 at the end shows that shadows also disappear again, not just that they
    // can appear.
    for (int level : {0, 1, 2, 0}) {
        ASSERT_TRUE(quality.SetLevel(level));
        Frame();
        EXPECT_EQ(OnlyShadow() != nullptr, level != 0) << GraphicsQuality::Levels[level].name;
        EXPECT_EQ(CountOf(MeshKind::Box), 1u);
    }
}

TEST_F(RendererTest, AQualityLevelThatDoesNotExistIsRefusedAndTheLevelKept) {
    GraphicsQuality& quality = world.Module<Renderer>().Quality();
    EXPECT_EQ(quality.Names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(quality.Level(), GraphicsQuality::DefaultLevel);
    ASSERT_TRUE(quality.SetLevel(2));
    int changes = 0;
    // Subscribes after the level is already 2, so that first change is not counted.
    quality.ChangedEvent.Subscribe([&](const QualityLevel&) { ++changes; });
    for (int level : {-1, 3, 1000}) {
        // A new capture for each level makes the count start at zero, so each refusal must log its
        // own warning.
        LogCapture log;
        EXPECT_FALSE(quality.SetLevel(level));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << level;
    }
    // The result says that the level exists, not that it changed: setting the current level again
    // succeeds without raising the event.
    EXPECT_TRUE(quality.SetLevel(2));
    EXPECT_EQ(quality.Level(), 2);
    EXPECT_EQ(changes, 0) << "neither a refusal nor the same level is a change";
}

struct FootprintCase {
    const char* what;
    MeshKind mesh;
    glm::vec3 scale;
    glm::vec3 eulerAngles;
    glm::vec2 halfSize;  // of the shadow along world x and z, before the shadow size
};

// The disc mesh has radius 0.5: its model's columns 0 and 2 carry the ellipse's axes times 2.
glm::vec2 ShadowHalfSize(const glm::mat4& disc) {
    // An ellipse reaches along a world axis as far as the root of the summed squares of its two
    // half axes' parts on that axis, which also holds when it is turned. Columns (4, 0, 0) and (0,
    // 0, 1) give 0.5 * (4, 1), so (2, 0.5).
    return 0.5f * glm::vec2(glm::length(glm::vec2(disc[0].x, disc[2].x)),
                            glm::length(glm::vec2(disc[0].z, disc[2].z)));
}

TEST_F(RendererTest, ShapesEachShadowLikeItsCastersFootprint) {
    // The half sizes follow from the unit meshes. A cylinder scaled to a height of 3 and tipped
    // about z reaches 1.5 along x, while the capsule of radius 0.5 at half scale covers 0.25
    // whatever its height.
    const FootprintCase cases[] = {
        {"a long bench", MeshKind::Box, {4, 1, 1}, {0, 0, 0}, {2, 0.5f}},
        {"the bench turned about the vertical", MeshKind::Box, {4, 1, 1}, {0, 90, 0}, {0.5f, 2}},
        {"a log lying on its side", MeshKind::Cylinder, {1, 3, 1}, {0, 0, 90}, {1.5f, 0.5f}},
        {"a standing figure", MeshKind::Capsule, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, {0.25f, 0.25f}},
    };
    const float size = world.Module<Renderer>().Settings().shadowSize;
    for (const FootprintCase& footprint : cases) {
        MeshRenderer& caster = AddPart(footprint.mesh, {0, 0.5f, 0});
        caster.SetScale(footprint.scale).SetEulerAngles(footprint.eulerAngles).SetCastsShadow(true);
        Frame();
        const InstanceData* shadow = OnlyShadow();
        ASSERT_NE(shadow, nullptr) << footprint.what;
        const glm::vec2 halfSize = ShadowHalfSize(shadow->model);
        EXPECT_NEAR(halfSize.x, footprint.halfSize.x * size, 1e-4f) << footprint.what;
        EXPECT_NEAR(halfSize.y, footprint.halfSize.y * size, 1e-4f) << footprint.what;
        EXPECT_GT(glm::determinant(glm::mat3(shadow->model)), 0.0f)
            << footprint.what << ": a mirrored disc would face down and be culled";
        // The old caster has to be gone before the next case, since OnlyShadow() finds nothing
        // once two shadows share a batch.
        world.Destroy(caster.GetGameObject());
        Frame();
    }
}

TEST_F(RendererTest, LaysTheShadowOfACasterAboveTheViewWhereTheGroundIsSeen) {
    // Past the middle of the view, 3 m up: above the top edge, while the ground under it is seen.
    AddPart(MeshKind::Box, {0, 3, 16}).SetScale(glm::vec3(0.5f)).SetCastsShadow(true);
    Frame();
    // The box itself is culled, so the shadow must be tested for visibility on its own and not
    // dropped along with its caster.
    EXPECT_EQ(CountOf(MeshKind::Box), 0u);
    ASSERT_NE(OnlyShadow(), nullptr);
    EXPECT_FLOAT_EQ(OnlyShadow()->model[3].z, 16.0f);
}

TEST_F(RendererTest, FadesAShadowAsItsCasterRises) {
    MeshRenderer& caster = AddPart(MeshKind::Sphere, {0, 0.5f, 0}).SetCastsShadow(true);
    const RenderSettings& settings = world.Module<Renderer>().Settings();
    // The sphere has radius 0.5 and touches y = 0 when its centre is at 0.5, so the fade is
    // counted from there. It is linear: with a fade height of 4, a centre at 2.5 would leave half
    // the opacity.
    const float halfway = 0.5f + settings.shadowFadeHeight / 2.0f;
    caster.GetTransform().SetPosition({0, halfway, 0});
    Frame();
    ASSERT_NE(OnlyShadow(), nullptr);
    EXPECT_NEAR(OnlyShadow()->colour.a, settings.shadowColour.a / 2.0f, 1e-5f);

    caster.GetTransform().SetPosition({0, 0.5f + settings.shadowFadeHeight + 0.1f, 0});
    Frame();
    // Past the fade height no disc is drawn at all, rather than one that is fully transparent.
    EXPECT_EQ(CountOf(MeshKind::Disc), 0u);
}

TEST_F(RendererTest, HandsTheDeviceTheMainCamerasView) {
    RecordingDevice device;
    world.Module<Renderer>().SetDevice(&device);
    BuildYard();
    Frame();
    // Frame() ticks and also collects directly, yet the device is handed just one frame.
    EXPECT_EQ(device.frames, 1);
    EXPECT_EQ(device.batches, 8u);
    EXPECT_EQ(device.view.view, camera->ViewMatrix());
    EXPECT_EQ(device.view.projection, camera->ProjectionMatrix());
    EXPECT_EQ(device.view.width, 320);
    EXPECT_EQ(device.view.height, 240);
}

TEST_F(RendererTest, ShowsOnlyTheSkyWithoutAMainCamera) {
    RecordingDevice device;
    world.Module<Renderer>().SetDevice(&device);
    BuildYard();
    // Without the tag the camera object still exists but is no longer found as the main camera.
    camera->GetGameObject().SetTag("Untagged");
    LogCapture log;
    Frame();
    Frame();
    // The device still gets every frame, with an empty list. The frame count is needed because
    // batches would be 0 even if nothing had arrived.
    EXPECT_EQ(device.frames, 2);
    EXPECT_EQ(device.batches, 0u);
    // Two frames without a camera log one warning, so the log does not fill up at the frame rate.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(RendererTest, CollectsNothingWhileNoDeviceIsAttached) {
    BuildYard();
    // Uses Tick alone, because Frame() would collect directly and fill the list even without a
    // device.
    world.Tick(kStep);
    EXPECT_TRUE(Drawn().Batches().empty());
    EXPECT_EQ(world.Module<Renderer>().Stats().drawCalls, 0u);

    RecordingDevice device;
    world.Module<Renderer>().SetDevice(&device);
    world.Tick(kStep);
    EXPECT_EQ(Drawn().Batches().size(), 8u);
    world.Module<Renderer>().SetDevice(nullptr);
    world.Tick(kStep);
    // The tick after detaching must not reach the device, so the count stays at 1.
    EXPECT_EQ(device.frames, 1);
}

TEST_F(RendererTest, StaysQuietWithoutADeviceOrCamera) {
    camera->GetGameObject().SetTag("Untagged");
    LogCapture log;
    Frame();
    // Frame() still collects here, but a missing camera is worth a warning only when a device is
    // waiting for the picture.
    EXPECT_EQ(log.Lines().size(), 0u);
}

}  // namespace
}  // namespace engine
