#pragma once
// AudioClip: a sound as 16-bit signed mono PCM samples at a sample rate, shared by pointer.
//
//   engine::ClipPtr clip = engine::AudioClip::Make("ping", 22050, std::move(samples));
//   source.PlayOneShot(clip);
//
// A clip never changes after it is made, so one clip may play on many sources at once. Two clips
// are "the same clip" only when they are the same object (same Id), never by equal samples.
// Trap: a real device uploads a clip's samples on its first play and keeps the copy until the
// device closes; make clips once at start and keep them, not one per play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);

    static std::shared_ptr<const AudioClip> Make(std::string name, int sampleRate,
                                                 std::vector<std::int16_t> samples) {
        return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
    }

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    const std::vector<std::int16_t>& Samples() const { return _samples; }
    // Length in seconds at pitch 1.
    float Length() const;
    // Unique in the process; devices key their uploaded copies by it.
    std::uint64_t Id() const { return _id; }

private:
    std::string _name;
    int _sampleRate;
    std::vector<std::int16_t> _samples;
    std::uint64_t _id;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
