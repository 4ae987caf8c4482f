/*
 * Turns the bake input into a 64-bit key, then restores the mesh stored under that key or bakes
 * one and stores it. LoadOrBakeNavMesh uses the one key on both paths: ReadCache compares it with
 * the file's, and Encode writes it into the next file. The header is copied as raw bytes in front
 * of the tile, so the layout of CacheHeader is the file format. A FileIoError from reading or
 * writing is caught and logged, so the result is empty only when the bake fails.
 */
#include "engine/navigation/NavMeshCache.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <DetourNavMesh.h>

#include "engine/core/Log.h"
#include "engine/storage/FileIo.h"

namespace engine {
namespace {

constexpr std::array<char, 8> kMagic{'N', 'A', 'V', 'C', 'A', 'C', 'H', 'E'};
// Raise when the header or what follows it changes.
constexpr std::uint32_t kFormatVersion = 1;

// The Detour tile follows the header.
struct CacheHeader {
    std::array<char, 8> magic;
    std::uint32_t format;
    std::uint32_t polygonCount;
    std::uint64_t key;
    std::uint64_t meshBytes;
    // Of the key, the polygon count and the tile, so a damaged header reads as damage too.
    std::uint64_t checksum;
};
// 8 + 4 + 4 + 8 + 8 + 8 = 40: no padding, so every byte written to the file has a defined value.
static_assert(sizeof(CacheHeader) == 40 && std::is_trivially_copyable_v<CacheHeader>);

// 64-bit FNV-1a: the file guards against damage and stale input, not against tampering.
class Hash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            // Unsigned overflow wraps modulo 2^64, which the hash relies on.
            _value = (_value ^ bytes[i]) * 0x100000001b3u;
        }
    }
    // Hashes the raw bytes, so 0.0f and -0.0f give different keys although they compare equal; the
    // cost is one more bake.
    template <class T>
    requires std::is_trivially_copyable_v<T>
    void Add(const T& value) { Add(&value, sizeof value); }
    template <class T>
    void Add(const std::vector<T>& values) {
        // The count goes first, so an element moving from the end of one list to the start of the
        // next still changes the key.
        Add(values.size());
        Add(values.data(), values.size() * sizeof(T));
    }
    std::uint64_t Value() const { return _value; }

private:
    std::uint64_t _value = 0xcbf29ce484222325u;
};

static_assert(sizeof(NavBox) == 7 * sizeof(float), "NavBox is hashed as its bytes: no padding");
// Fourteen four-byte fields: the twelve floats hashed in BakeKey, plus maxAgents and
// snapTolerance.
static_assert(sizeof(NavSettings) == 14 * sizeof(float),
              "a new setting the bake reads joins the key below");

std::uint64_t BakeKey(const NavGeometry& geometry, const NavSettings& s) {
    Hash hash;
    hash.Add(NavBakeVersion);
    // A Detour with another tile version gets another key, so its tiles are baked anew.
    hash.Add(DT_NAVMESH_VERSION);
    hash.Add(geometry.floor.vertices);
    hash.Add(geometry.floor.indices);
    hash.Add(geometry.obstacleMesh.vertices);
    hash.Add(geometry.obstacleMesh.indices);
    hash.Add(geometry.obstacleBoxes);
    // maxAgents and snapTolerance shape the crowd and the queries, not the mesh.
    for (const float value :
         {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb,
          s.agentMaxSlopeDegrees, s.minRegionArea, s.mergeRegionArea, s.maxEdgeLength,
          s.maxEdgeError, s.detailSampleDistance, s.detailSampleMaxError}) {
        hash.Add(value);
    }
    return hash.Value();
}

std::uint64_t Checksum(std::uint64_t key, std::uint32_t polygonCount, std::string_view mesh) {
    Hash hash;
    hash.Add(key);
    hash.Add(polygonCount);
    hash.Add(mesh.data(), mesh.size());
    return hash.Value();
}

std::string Encode(std::uint64_t key, const NavMeshData& data) {
    const auto polygonCount = static_cast<std::uint32_t>(data.polygonCount);
    const std::string_view mesh(reinterpret_cast<const char*>(data.bytes.data()),
                                data.bytes.size());
    const CacheHeader header{.magic = kMagic,
                             .format = kFormatVersion,
                             .polygonCount = polygonCount,
                             .key = key,
                             .meshBytes = mesh.size(),
                             .checksum = Checksum(key, polygonCount, mesh)};
    std::string bytes(sizeof header, '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    bytes.append(mesh);
    return bytes;
}

std::optional<NavMeshData> Damaged(const std::filesystem::path& file, std::string_view fault) {
    Log::Warning("Navigation mesh cache '{}' is damaged ({}): baking the mesh again", file.string(),
                 fault);
    return std::nullopt;
}

// The mesh the file holds for this key, or none, with a line saying why it is baked again.
std::optional<NavMeshData> ReadCache(const std::filesystem::path& file, std::uint64_t key) {
    const std::optional<std::string> bytes = ReadFileIfExists(file);
    if (!bytes) {
        Log::Info("Navigation mesh cache '{}' does not exist yet: baking the mesh", file.string());
        return std::nullopt;
    }
    CacheHeader header{};
    // Must precede the copy and the substr, which throws when it starts past the end. 39 bytes are
    // refused here; 40 pass with an empty mesh.
    if (bytes->size() < sizeof header) {
        return Damaged(file, fmt::format("{} bytes, shorter than its header", bytes->size()));
    }
    std::memcpy(&header, bytes->data(), sizeof header);
    const std::string_view mesh = std::string_view(*bytes).substr(sizeof header);
    if (header.magic != kMagic) {
        return Damaged(file, "not a navigation mesh cache");
    }
    if (header.format != kFormatVersion) {
        return Damaged(file, fmt::format("format {}, expected {}", header.format, kFormatVersion));
    }
    // A file of 1040 bytes must announce 1000; this catches a cut-off tile as well as extra bytes
    // at the end.
    if (header.meshBytes != mesh.size()) {
        return Damaged(file, fmt::format("{} bytes of mesh where its header announces {}",
                                         mesh.size(), header.meshBytes));
    }
    // Computed from the header's own key, not the requested one, so an intact file baked from
    // other input gets past here and is reported below as stale rather than damaged.
    if (header.checksum != Checksum(header.key, header.polygonCount, mesh)) {
        return Damaged(file, "its checksum does not match");
    }
    if (header.key != key) {
        Log::Info(
            "Navigation mesh cache '{}' was baked from other geometry or settings: baking "
            "the mesh again",
            file.string());
        return std::nullopt;
    }
    Log::Info("Navigation mesh read from the cache '{}'", file.string());
    NavMeshData data;
    // Converts each char to an unsigned byte, so -1 becomes 255 again.
    data.bytes.assign(mesh.begin(), mesh.end());
    data.polygonCount = static_cast<int>(header.polygonCount);
    return data;
}

}  // namespace

std::optional<NavMeshData> LoadOrBakeNavMesh(const NavGeometry& geometry,
                                             const NavSettings& settings,
                                             const std::filesystem::path& cacheFile) {
    const std::uint64_t key = BakeKey(geometry, settings);
    try {
        // An empty result is no error: absent, damaged and stale files all fall through to the
        // bake.
        if (std::optional<NavMeshData> cached = ReadCache(cacheFile, key)) {
            return cached;
        }
    } catch (const FileIoError& error) {
        Log::Warning("Navigation mesh cache unreadable, baking the mesh: {}", error.what());
    }
    std::optional<NavMeshData> baked = BuildNavMeshData(geometry, settings);
    // A failed bake writes nothing, so whatever file was there stays as it is.
    if (!baked) {
        return std::nullopt;
    }
    try {
        WriteFileAtomically(cacheFile, Encode(key, *baked));
    } catch (const FileIoError& error) {
        Log::Warning("Navigation mesh cache not saved, so the next start bakes again: {}",
                     error.what());
    }
    return baked;
}

}  // namespace engine
