#pragma once
// DrawList: one frame's instances grouped into batches, one draw call per batch.
//
//   list.Clear();
//   list.Add({MeshKind::Box, Shading::Lit, false}, instance);   // any order
//   list.Build();
//   for (const DrawBatch& batch : list.Batches()) { ... list.Instances() ... }
//
// A batch is every instance of one mesh kind with one shading and see-through flag; instance
// colours do not split batches, so however many objects a frame shows it needs at most 32 draw
// calls (8 mesh kinds, 2 shadings, solid or see-through). Build orders the batches solid first,
// then see-through, each by mesh kind then shading, and keeps the order of Add inside a batch, so a
// frame's draw order is fixed by the scene. The storage is kept between frames: a steady frame
// allocates nothing.
#include <cstddef>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/ProceduralMesh.h"

namespace engine {

struct BatchKey {
    MeshKind mesh = MeshKind::Box;
    Shading shading = Shading::Lit;
    bool seeThrough = false;

    bool operator==(const BatchKey&) const = default;
};

// What the GPU reads per instance; the layout is the instance buffer's.
struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 colour{1.0f};
    glm::mat3 normalMatrix{1.0f};  // inverse transpose of the model's 3x3 part
};

struct DrawBatch {
    BatchKey key;
    std::size_t firstInstance = 0;
    std::size_t instanceCount = 0;
};

class DrawList {
public:
    void Clear();
    void Add(BatchKey key, const InstanceData& instance);
    // Groups what was added; Batches and Instances are valid until the next Clear or Add.
    void Build();

    std::span<const DrawBatch> Batches() const { return _batches; }
    std::span<const InstanceData> Instances() const { return _instances; }
    std::size_t TriangleCount() const;

private:
    static constexpr std::size_t kKeyCount = 2 * kShadingCount * kMeshKindCount;
    static std::size_t KeyIndex(BatchKey key);
    static BatchKey KeyAt(std::size_t index);

    std::vector<std::size_t> _addedKeys;
    std::vector<InstanceData> _added;
    std::vector<InstanceData> _instances;
    std::vector<DrawBatch> _batches;
    std::vector<std::size_t> _keyStarts;
};

}  // namespace engine
