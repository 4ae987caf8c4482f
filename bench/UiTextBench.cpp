// Batching a screen of labels, as every frame's UI does: forty short labels of a popup or the
// HUD, and the same screen with a developer console's twelve hint lines in coloured runs. The
// system font is baked once before the timing starts.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBatcher.h"

namespace {

constexpr int kLabels = 40;
constexpr int kHintLines = 12;

engine::Label& AddLabel(engine::World& world, engine::RectTransform& canvas, int row,
                        std::string text) {
    engine::RectTransform& rect = engine::RectTransform::CreateObject(world, "Label", &canvas);
    rect.SetSizeDelta({500.0f, 40.0f});
    rect.SetAnchoredPosition({0.0f, 900.0f - 45.0f * static_cast<float>(row)});
    auto& label = rect.GetGameObject().AddComponent<engine::Label>();
    label.SetText(std::move(text));
    return label;
}

void BatchScreen(benchmark::State& state, bool withHints) {
    const std::optional<std::filesystem::path> file = engine::UiFont::FindDefault();
    if (!file) {
        state.SkipWithError("no system font");
        return;
    }
    engine::World world;
    engine::RectTransform& canvas = engine::RectTransform::CreateObject(world, "Canvas");
    canvas.GetGameObject().AddComponent<engine::Canvas>();
    for (int i = 0; i < kLabels; ++i) {
        AddLabel(world, canvas, i, fmt::format("Wheat Shelf {} - 12 500", i));
    }
    for (int i = 0; withHints && i < kHintLines; ++i) {
        AddLabel(world, canvas, i,
                 fmt::format("<color=#0079FF>To</color>ggleCommand{} <color=#0079FF>[on]</color> - "
                             "Toggles a debug view",
                             i))
            .SetRichText(true);
    }
    engine::UiBatcher batcher({}, engine::UiFont::Load(*file));
    batcher.Build(world);
    for (auto _ : state) {
        batcher.Build(world);
        benchmark::DoNotOptimize(batcher.Mesh().Vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(batcher.Mesh().Vertices().size());
}

void BM_UiLabelBatch(benchmark::State& state) {
    BatchScreen(state, false);
}
BENCHMARK(BM_UiLabelBatch)->Unit(benchmark::kMicrosecond);

void BM_UiRichHintBatch(benchmark::State& state) {
    BatchScreen(state, true);
}
BENCHMARK(BM_UiRichHintBatch)->Unit(benchmark::kMicrosecond);

}  // namespace
