// The fixed work of a start on the shipped farm map: the navigation mesh baked, or read back from
// its cache; the sound table read (its clips render on their first play), and every clip rendered
// as a start once did; and the game scene built with a warm mesh cache, up to its first frame, and
// with its teardown, the fixed work of each input of the scene restore fuzz target. Time per
// iteration is time per start.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "app/GameFolders.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "game/economy/EconomyData.h"
#include "game/scene/GameScene.h"
#include "game/world/MapLayout.h"
#include "game/world/ShopBuilder.h"
#include "services/core/SoundBank.h"

namespace farmshop {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::filesystem::path DataRoot() {
    return engine::ResolveDataRoot(GameFolders(), std::nullopt);
}

GameSceneContext FarmContext() {
    const std::filesystem::path root = DataRoot();
    GameSceneContext context;
    context.economy = std::make_shared<EconomyData>(EconomyData::Load(root));
    context.layout = std::make_shared<MapLayout>(MapLayout::Load(root, "farm", *context.economy));
    context.sounds = std::make_shared<SoundBank>(SoundBank::Open(root));
    context.isTesting = true;  // a first start that leaves the store alone
    return context;
}

// A cache file of this process's own, removed when the benchmark ends.
class CacheFile {
public:
    CacheFile()
        : _path(std::filesystem::temp_directory_path() /
                ("farmshop-bench-" + std::to_string(::getpid()) + ".navmesh")) {}
    ~CacheFile() { std::filesystem::remove(_path); }
    CacheFile(const CacheFile&) = delete;
    CacheFile& operator=(const CacheFile&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

void BM_NavMeshBake(benchmark::State& state) {
    engine::Log::SetConsoleOutput(false);
    const engine::NavGeometry geometry = MapNavGeometry(*FarmContext().layout);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::BuildNavMeshData(geometry, {}));
    }
}
BENCHMARK(BM_NavMeshBake)->Unit(benchmark::kMillisecond);

void BM_NavMeshFromCache(benchmark::State& state) {
    engine::Log::SetConsoleOutput(false);
    const engine::NavGeometry geometry = MapNavGeometry(*FarmContext().layout);
    const CacheFile cache;
    engine::LoadOrBakeNavMesh(geometry, {}, cache.Path());
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::LoadOrBakeNavMesh(geometry, {}, cache.Path()));
    }
}
BENCHMARK(BM_NavMeshFromCache)->Unit(benchmark::kMillisecond);

void BM_SoundBankOpen(benchmark::State& state) {
    const std::filesystem::path root = DataRoot();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SoundBank::Open(root));
    }
}
BENCHMARK(BM_SoundBankOpen)->Unit(benchmark::kMillisecond);

void BM_SoundBankRenderEveryClip(benchmark::State& state) {
    const std::filesystem::path root = DataRoot();
    for (auto _ : state) {
        const SoundBank bank = SoundBank::Open(root);
        benchmark::DoNotOptimize(bank.music->Samples().data());
        for (const auto& [id, clips] : bank.sounds) {
            for (const engine::ClipPtr& clip : clips) {
                benchmark::DoNotOptimize(clip->Samples().data());
            }
        }
    }
}
BENCHMARK(BM_SoundBankRenderEveryClip)->Unit(benchmark::kMillisecond);

// The farm scene in testing mode from an in-memory store and a warm navigation mesh cache.
class WarmFarm {
public:
    WarmFarm() : _store(engine::PreferenceStore::InMemory()) {
        engine::Log::SetConsoleOutput(false);
        _context = FarmContext();
        _context.navMeshCache = _cache.Path();
        engine::LoadOrBakeNavMesh(MapNavGeometry(*_context.layout), {}, _cache.Path());
        _context.store = &_store;
    }

    std::unique_ptr<engine::World> ToFirstFrame() const {
        auto world = std::make_unique<engine::World>();
        GameScene::Register(*world, _context);
        world->LoadScene(GameScene::Name);
        world->Tick(kFrame);
        return world;
    }

private:
    CacheFile _cache;
    engine::PreferenceStore _store;
    GameSceneContext _context;
};

void BM_GameSceneToFirstFrame(benchmark::State& state) {
    const WarmFarm farm;
    for (auto _ : state) {
        auto world = farm.ToFirstFrame();
        state.PauseTiming();  // tearing the world down is not part of a start
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameSceneToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_GameSceneToFirstFrameAndTeardown(benchmark::State& state) {
    const WarmFarm farm;
    for (auto _ : state) {
        farm.ToFirstFrame().reset();
    }
}
BENCHMARK(BM_GameSceneToFirstFrameAndTeardown)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace farmshop
