/*
 * Holds samples that are given at construction or rendered from a recipe on demand. Both the
 * direct and the background path render through Samples and its once flag, so a recipe is rendered
 * once, and _ready then publishes the result to callers that must not wait.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>

namespace engine {
namespace {

std::uint64_t NextClipId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Length divides by the rate, so zero or a negative rate becomes 1.
int ValidRate(int sampleRate) {
    return sampleRate > 0 ? sampleRate : 1;
}

}  // namespace

// Members initialise in declaration order, so the size is read before the vector is moved.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : _name(std::move(name)),
      _sampleRate(ValidRate(sampleRate)),
      _sampleCount(samples.size()),
      _samples(std::move(samples)),
      _ready(true),
      _id(NextClipId()) {}

AudioClip::AudioClip(std::string name, int sampleRate, SynthRecipe recipe)
    : _name(std::move(name)),
      _sampleRate(ValidRate(sampleRate)),
      _sampleCount(RenderedSampleCount(recipe, _sampleRate)),
      _recipe(std::move(recipe)),
      _ready(false),
      _id(NextClipId()) {}

const std::vector<std::int16_t>& AudioClip::Samples() const {
    std::call_once(_rendered, [this] {
        if (_recipe) {
            _samples = Render(*_recipe, _sampleRate);
        }
        // Pairs with the acquire in RenderedSamples: a thread that sees true also sees the
        // finished samples.
        _ready.store(true, std::memory_order_release);
    });
    return _samples;
}

void AudioClip::RenderInBackground() const {
    if (RenderedSamples() != nullptr) {
        return;
    }
    // Needs a flag of its own, because the task it launches goes through _rendered.
    std::call_once(_launched,
                   [this] { _rendering = std::async(std::launch::async, [this] { Samples(); }); });
}

const std::vector<std::int16_t>* AudioClip::RenderedSamples() const {
    return _ready.load(std::memory_order_acquire) ? &_samples : nullptr;
}

float AudioClip::Length() const {
    return static_cast<float>(_sampleCount) / static_cast<float>(_sampleRate);
}

}  // namespace engine
