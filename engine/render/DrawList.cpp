/*
 * Collects instances with a number for each one's key, then has Build copy them into one array
 * where equal keys lie side by side, with a batch marking each run. _addedKeys and _added run in
 * parallel, one entry per Add.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
    _addedKeys.clear();
    _added.clear();
    _instances.clear();
    _batches.clear();
}

void DrawList::Add(BatchKey key, const InstanceData& instance) {
    _addedKeys.push_back(KeyIndex(key));
    _added.push_back(instance);
}

// A counting sort by key: the keys are few, and it keeps the order of Add inside each batch.
void DrawList::Build() {
    _keyStarts.assign(kKeyCount + 1, 0);
    // Counting one slot up makes the running sum leave each key's first position in its own slot.
    // Keys 5, 2, 5 give key 2 start 0 and key 5 start 1.
    for (std::size_t key : _addedKeys) {
        ++_keyStarts[key + 1];
    }
    for (std::size_t key = 0; key < kKeyCount; ++key) {
        _keyStarts[key + 1] += _keyStarts[key];
    }
    _batches.clear();
    for (std::size_t key = 0; key < kKeyCount; ++key) {
        const std::size_t count = _keyStarts[key + 1] - _keyStarts[key];
        if (count > 0) {
            _batches.push_back({KeyAt(key), _keyStarts[key], count});
        }
    }
    // Placing an instance advances its key's start, so the batches had to read the starts first.
    _instances.resize(_added.size());
    for (std::size_t i = 0; i < _added.size(); ++i) {
        _instances[_keyStarts[_addedKeys[i]]++] = _added[i];
    }
}

std::size_t DrawList::TriangleCount() const {
    std::size_t triangles = 0;
    for (const DrawBatch& batch : _batches) {
        triangles += batch.instanceCount * ProceduralMesh(batch.key.mesh).TriangleCount();
    }
    return triangles;
}

// See-through weighs most, then mesh, then shading, which sets the batch order. See-through, mesh
// 3, shading 1 gives (8 + 3) * 2 + 1 = 23, and KeyAt undoes it.
std::size_t DrawList::KeyIndex(BatchKey key) {
    const std::size_t seeThrough = key.seeThrough ? 1 : 0;
    return (seeThrough * kMeshKindCount + static_cast<std::size_t>(key.mesh)) * kShadingCount +
           static_cast<std::size_t>(key.shading);
}

BatchKey DrawList::KeyAt(std::size_t index) {
    const auto shading = static_cast<Shading>(index % kShadingCount);
    const std::size_t rest = index / kShadingCount;
    return {static_cast<MeshKind>(rest % kMeshKindCount), shading, rest / kMeshKindCount == 1};
}

}  // namespace engine
