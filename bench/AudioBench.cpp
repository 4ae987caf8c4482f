// The sound's costs off the frame's thread: rendering the music once, and mixing one block of
// the stream with the limiter.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/GameFolders.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/storage/DataFolder.h"
#include "services/core/SoundBank.h"

namespace {

using farmshop::SoundBank;

// The tune's clip is rendered by the first play, on a thread of its own; this is what it costs.
void BM_MusicRender(benchmark::State& state) {
    const std::filesystem::path root =
        engine::ResolveDataRoot(farmshop::GameFolders(), std::nullopt);
    double bytes = 0.0;
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const SoundBank bank = SoundBank::Open(root);
        state.ResumeTiming();
        bytes = static_cast<double>(bank.music->Samples().size() * sizeof(std::int16_t));
        seconds = bank.music->Length();
    }
    state.counters["clip_bytes"] = bytes;
    state.counters["clip_seconds"] = seconds;
}
BENCHMARK(BM_MusicRender)->Unit(benchmark::kMillisecond);

// One buffer of the OpenAL stream: the music and a handful of effects over each other.
void BM_MixStreamBlock(benchmark::State& state) {
    const SoundBank bank =
        SoundBank::Open(engine::ResolveDataRoot(farmshop::GameFolders(), std::nullopt));
    engine::VoiceMixer mixer(engine::OpenAlDevice::StreamRate);
    bank.music->Samples();
    mixer.Start(*bank.music, {.gain = 0.5f, .loop = true});
    for (const char* id : {"cCoin", "siphon", "pickup", "drop", "purchase", "levelUp", "ping"}) {
        bank.Clip(id)->Samples();
        mixer.Start(*bank.Clip(id), {.loop = true});
    }
    std::vector<float> block(engine::OpenAlDevice::StreamBlock);
    for (auto _ : state) {
        mixer.Mix(block);
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_MixStreamBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
