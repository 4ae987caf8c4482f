#pragma once
// PeakLimiter: the master bus's look-ahead peak limiter, so that however many sounds play at once
// the mix never passes its ceiling and never clips.
//
//   PeakLimiter limiter({.ceiling = 0.9f}, 44100);
//   limiter.Process(block);           // in place; call on every block of the stream, in order
//
// Each sample leaves Latency() samples late. The gain needed for the loudest sample within that
// window is reached smoothly before the sample leaves, and recovers over the release time after
// it; a sample that would still pass the ceiling is scaled down to it, so the ceiling holds
// exactly. While nothing in the window passes the ceiling and the gain has recovered, samples pass
// unchanged. A steady stream allocates nothing; Trap: one limiter serves one stream of mono
// samples, since its state carries from one block to the next.
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class PeakLimiter {
public:
    struct Settings {
        float ceiling = 0.9f;             // the loudest sample that leaves, full scale 1
        float lookaheadSeconds = 0.005f;  // how early the gain starts to fall before a peak
        float releaseSeconds = 0.25f;     // how long the gain takes to come back after one
    };

    PeakLimiter(Settings settings, int sampleRate);

    void Process(std::span<float> samples);
    std::size_t Latency() const { return _delay.size(); }
    float Gain() const { return _gain; }

private:
    struct Need {
        std::size_t at;  // the sample's position in the stream
        float gain;      // the gain that brings it to the ceiling, at most 1
    };

    float NeededGain(float sample) const;
    // The lowest gain needed by the samples still in the delay line and the one entering it.
    float WindowGain(std::size_t at, float need);

    Settings _settings;
    float _attack;
    float _release;
    float _gain = 1.0f;
    std::vector<float> _delay;
    std::vector<float> _delayNeeds;
    std::size_t _position = 0;
    // A ring of the window's needs in rising order of position and gain: its front is the lowest.
    std::vector<Need> _window;
    std::size_t _windowFront = 0;
    std::size_t _windowSize = 0;
};

}  // namespace engine
