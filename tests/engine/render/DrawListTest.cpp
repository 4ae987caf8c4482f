/*
 * Checks how a DrawList groups instances for drawing. Add takes instances in any order, and Build
 * turns them into one batch per key, where each batch is a run in the shared Instances() array.
 * Each test instance carries a number in its red channel, so the order after grouping can be read
 * back.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

InstanceData Tagged(float tag) {
    InstanceData instance;
    instance.colour = {tag, 0.0f, 0.0f, 1.0f};
    return instance;
}

// Walks the batch's run, from firstInstance for instanceCount entries, and returns the red
// channels in drawing order.
std::vector<float> TagsOf(const DrawList& list, const DrawBatch& batch) {
    std::vector<float> tags;
    for (std::size_t i = 0; i < batch.instanceCount; ++i) {
        tags.push_back(list.Instances()[batch.firstInstance + i].colour.r);
    }
    return tags;
}

// The last field marks a see-through key, and Build places those batches after the solid ones.
constexpr BatchKey kSolidBox{MeshKind::Box, Shading::Lit, false};
constexpr BatchKey kSolidSphere{MeshKind::Sphere, Shading::Lit, false};
constexpr BatchKey kUnlitBox{MeshKind::Box, Shading::Unlit, false};
constexpr BatchKey kShadow{MeshKind::Disc, Shading::Unlit, true};
constexpr BatchKey kGlassBox{MeshKind::Box, Shading::Lit, true};

TEST(DrawList, GroupsInstancesByKeyKeepingTheirOrder) {
    DrawList list;
    // The see-through box goes in first on purpose, so it has to move behind three solid batches
    // to pass.
    list.Add(kGlassBox, Tagged(1));
    list.Add(kSolidSphere, Tagged(2));
    list.Add(kSolidBox, Tagged(3));
    list.Add(kShadow, Tagged(4));
    list.Add(kSolidSphere, Tagged(5));
    list.Add(kSolidBox, Tagged(6));
    list.Add(kUnlitBox, Tagged(7));
    list.Build();

    ASSERT_EQ(list.Batches().size(), 5u);
    // Solid before see-through, by mesh kind, then shading.
    EXPECT_EQ(list.Batches()[0].key, kSolidBox);
    EXPECT_EQ(TagsOf(list, list.Batches()[0]), (std::vector<float>{3, 6}));
    EXPECT_EQ(list.Batches()[1].key, kUnlitBox);
    EXPECT_EQ(list.Batches()[2].key, kSolidSphere);
    EXPECT_EQ(TagsOf(list, list.Batches()[2]), (std::vector<float>{2, 5}));
    EXPECT_EQ(list.Batches()[3].key, kGlassBox);
    EXPECT_EQ(list.Batches()[4].key, kShadow);
    EXPECT_EQ(list.Instances().size(), 7u);
}

TEST(DrawList, ManyColoursOfOneMeshAreOneBatch) {
    DrawList list;
    for (int i = 0; i < 100; ++i) {
        list.Add(kSolidBox, Tagged(static_cast<float>(i) / 100.0f));
    }
    list.Build();
    ASSERT_EQ(list.Batches().size(), 1u);
    // Colour belongs to the instance and not to the key, so a hundred shades still share one
    // batch.
    EXPECT_EQ(list.Batches()[0].instanceCount, 100u);
    EXPECT_EQ(list.TriangleCount(), 100 * ProceduralMesh(MeshKind::Box).TriangleCount());
}

TEST(DrawList, StartsEachFrameEmpty) {
    DrawList list;
    list.Add(kSolidBox, Tagged(1));
    list.Add(kSolidSphere, Tagged(2));
    list.Build();
    list.Clear();
    // Had Clear kept the earlier instances, a box batch would appear here and the sphere tags
    // would be 2 and 3.
    list.Add(kSolidSphere, Tagged(3));
    list.Build();
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].key, kSolidSphere);
    EXPECT_EQ(TagsOf(list, list.Batches()[0]), (std::vector<float>{3}));
    EXPECT_EQ(list.TriangleCount(), ProceduralMesh(MeshKind::Sphere).TriangleCount());
}

}  // namespace
}  // namespace engine
