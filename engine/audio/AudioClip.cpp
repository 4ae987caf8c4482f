#include "engine/audio/AudioClip.h"

#include <atomic>

namespace engine {
namespace {

std::uint64_t NextClipId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : _name(std::move(name)),
      _sampleRate(sampleRate > 0 ? sampleRate : 1),
      _samples(std::move(samples)),
      _id(NextClipId()) {}

float AudioClip::Length() const {
    return static_cast<float>(_samples.size()) / static_cast<float>(_sampleRate);
}

}  // namespace engine
