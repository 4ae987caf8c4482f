#pragma once
// AudioClip: a sound as 16-bit signed mono PCM samples at a sample rate, shared by pointer.
//
//   engine::ClipPtr clip = engine::AudioClip::Make("ping", 22050, std::move(samples));
//   engine::ClipPtr tune = engine::AudioClip::Synthesize("tune", 22050, recipe);
//   source.PlayOneShot(clip);
//
// A clip never changes after it is made, so one clip may play on many sources at once. A
// synthesised clip renders its recipe (Synth.h) on the first call of Samples(), or on a thread of
// its own after RenderInBackground(), which a real device calls on the clip's first play so that
// a long tune never stalls a frame or the device's mixing; RenderedSamples() asks without
// waiting. Its Length() is known without rendering, so a clip that is never heard, or only
// played on the null device, is never rendered. Two clips are "the same clip" only when they are
// the same object (same Id), never by equal samples. Traps: a clip must be made by Make or
// Synthesize (a device keeps it alive through shared_from_this while a voice plays it); its
// destructor waits for a background render still under way.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);
    AudioClip(std::string name, int sampleRate, SynthRecipe recipe);

    static std::shared_ptr<const AudioClip> Make(std::string name, int sampleRate,
                                                 std::vector<std::int16_t> samples) {
        return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
    }
    static std::shared_ptr<const AudioClip> Synthesize(std::string name, int sampleRate,
                                                       SynthRecipe recipe) {
        return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(recipe));
    }

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    // Renders a synthesised clip on the first call, or waits for the background render; safe to
    // call from several threads.
    const std::vector<std::int16_t>& Samples() const;
    // Starts rendering on another thread unless the samples are there or under way already.
    void RenderInBackground() const;
    // The samples once rendered, else null; never waits.
    const std::vector<std::int16_t>* RenderedSamples() const;
    // Length in seconds at pitch 1.
    float Length() const;
    // Unique in the process; devices key their uploaded copies by it.
    std::uint64_t Id() const { return _id; }

private:
    std::string _name;
    int _sampleRate;
    std::size_t _sampleCount;
    std::optional<SynthRecipe> _recipe;
    mutable std::once_flag _rendered;
    mutable std::vector<std::int16_t> _samples;
    mutable std::atomic<bool> _ready;
    std::uint64_t _id;
    mutable std::once_flag _launched;
    // Last, so that destruction waits for the render before the samples go.
    mutable std::future<void> _rendering;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
