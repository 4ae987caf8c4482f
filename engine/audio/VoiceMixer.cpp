/*
 * Mixes the playing voices into one mono stream while other threads start, change and stop them.
 * The control calls only edit a voice's entry in the pool; Mix reads those entries block by block,
 * lets MixVoice add each playing voice to the block and runs the limiter over the sum. All of them
 * take the same mutex. An id the pool no longer finds is ignored by the setters and reads as
 * Stopped at position 0.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPcmScale = 1.0f / 32768.0f;

// A VoiceId carries the voice's whole pool id: the generation above, the slot index below.
template <class Id>
VoiceId ToVoiceId(Id id) {
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined. Generation 3 and
    // index 5 give 0x300000005, which FromVoiceId splits again.
    return (static_cast<VoiceId>(id.generation) << 32) | id.index;
}

template <class Id>
Id FromVoiceId(VoiceId voice) {
    return {static_cast<std::uint32_t>(voice), static_cast<std::uint32_t>(voice >> 32)};
}

}  // namespace

// The limiter takes the clamped member, not the parameter, so _sampleRate must stay declared
// before _limiter. At least 1 keeps MixVoice from dividing by zero.
VoiceMixer::VoiceMixer(int sampleRate, PeakLimiter::Settings limiter)
    : _sampleRate(std::max(sampleRate, 1)), _limiter(limiter, _sampleRate) {}

// Call with _mutex held, and drop the pointer before releasing it: another thread's Stop may
// remove the voice.
VoiceMixer::Voice* VoiceMixer::Find(VoiceId voice) {
    return _voices.Find(FromVoiceId<Pool::Id>(voice));
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId voice) const {
    return _voices.Find(FromVoiceId<Pool::Id>(voice));
}

VoiceId VoiceMixer::Start(const AudioClip& clip, const VoiceSettings& settings) {
    // Asked for before the lock is taken, so this call does not hold up Mix.
    clip.RenderInBackground();
    const std::lock_guard lock(_mutex);
    if (_voices.Size() >= MaxVoices) {
        return NoVoice;
    }
    const float gain = std::max(settings.gain, 0.0f);
    // The voice shares ownership of the clip, which must therefore already belong to a shared
    // pointer. heardGain starts at the wanted gain, so the first block does not fade in and soften
    // the attack.
    return ToVoiceId(_voices.Add({.clip = clip.shared_from_this(),
                                  .settings = {gain, settings.pitch, settings.loop},
                                  .heardGain = gain}));
}

void VoiceMixer::SetGain(VoiceId voice, float gain) {
    const std::lock_guard lock(_mutex);
    if (Voice* found = Find(voice)) {
        found->settings.gain = std::max(gain, 0.0f);
    }
}

void VoiceMixer::SetPitch(VoiceId voice, float pitch) {
    const std::lock_guard lock(_mutex);
    if (Voice* found = Find(voice)) {
        found->settings.pitch = pitch;
    }
}

void VoiceMixer::SetLoop(VoiceId voice, bool loop) {
    const std::lock_guard lock(_mutex);
    if (Voice* found = Find(voice)) {
        found->settings.loop = loop;
    }
}

void VoiceMixer::Pause(VoiceId voice) {
    const std::lock_guard lock(_mutex);
    // A voice that has ended stays Stopped, so a later Resume cannot restart it.
    if (Voice* found = Find(voice); found != nullptr && found->state == VoiceState::Playing) {
        found->state = VoiceState::Paused;
    }
}

void VoiceMixer::Resume(VoiceId voice) {
    const std::lock_guard lock(_mutex);
    if (Voice* found = Find(voice); found != nullptr && found->state == VoiceState::Paused) {
        found->state = VoiceState::Playing;
    }
}

void VoiceMixer::Stop(VoiceId voice) {
    const std::lock_guard lock(_mutex);
    _voices.Remove(FromVoiceId<Pool::Id>(voice));
}

VoiceState VoiceMixer::State(VoiceId voice) const {
    const std::lock_guard lock(_mutex);
    const Voice* found = Find(voice);
    return found != nullptr ? found->state : VoiceState::Stopped;
}

float VoiceMixer::Position(VoiceId voice) const {
    const std::lock_guard lock(_mutex);
    const Voice* found = Find(voice);
    if (found == nullptr) {
        return 0.0f;
    }
    // Seconds within the clip at its own rate, so at pitch 2 this advances twice as fast as real
    // time.
    return static_cast<float>(found->position / found->clip->SampleRate());
}

void VoiceMixer::MixVoice(Voice& voice, std::span<float> samples) const {
    const std::vector<std::int16_t>* pcm = voice.clip->RenderedSamples();
    if (pcm == nullptr) {
        return;
    }
    const std::size_t size = pcm->size();
    if (size == 0) {
        voice.state = VoiceState::Stopped;
        return;
    }
    // Clip samples to advance per output sample: a 22050 Hz clip at pitch 1 in a 44100 Hz stream
    // steps by 0.5. The lower bound keeps the voice moving forward even at zero or negative pitch.
    const double step = std::clamp(voice.settings.pitch, 0.01f, 4.0f) *
                        static_cast<double>(voice.clip->SampleRate()) / _sampleRate;
    // Going from 0.2 to 1.0 over 1024 samples adds about 0.0008 to each, which avoids a click.
    const float gainStep =
        (voice.settings.gain - voice.heardGain) / static_cast<float>(samples.size());
    float gain = voice.heardGain;
    voice.heardGain = voice.settings.gain;
    for (float& out : samples) {
        const auto index = static_cast<std::size_t>(voice.position);
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
        const std::size_t next = index + 1 < size ? index + 1 : 0;
        // Past the last sample a one-shot fades to silence, a loop into its start.
        const float following = next != 0 || voice.settings.loop ? (*pcm)[next] : 0.0f;
        const float sample = (*pcm)[index] + ((following - (*pcm)[index]) * fraction);
        gain += gainStep;
        out += sample * kPcmScale * gain;
        voice.position += step;
        // Keeps the position below size, which the unchecked index at the top of the loop relies
        // on.
        if (voice.position >= static_cast<double>(size)) {
            if (!voice.settings.loop) {
                voice.state = VoiceState::Stopped;
                voice.position = 0.0;
                return;
            }
            // fmod rather than one subtraction, because a step can be longer than a very short
            // clip. The fraction survives: 100.5 in a clip of 100 becomes 0.5.
            voice.position = std::fmod(voice.position, static_cast<double>(size));
        }
    }
}

void VoiceMixer::Mix(std::span<float> samples) {
    std::fill(samples.begin(), samples.end(), 0.0f);
    const std::lock_guard lock(_mutex);
    _voices.ForEach([&](Voice& voice) {
        if (voice.state == VoiceState::Playing) {
            MixVoice(voice, samples);
        }
    });
    // Runs on silent blocks too: its delay line still holds the end of earlier sound, which has
    // yet to leave.
    _limiter.Process(samples);
}

}  // namespace engine
