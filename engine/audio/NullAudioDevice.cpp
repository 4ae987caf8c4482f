/*
 * Simulates playback with plain records instead of sound. Start adds a voice to _voices and a copy
 * of its settings to the _started history, Update moves the positions on, and Stop removes the
 * record. Calls with an id that is not in the list change nothing and read as Stopped at position
 * 0.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceId NullAudioDevice::Start(const AudioClip& clip, const VoiceSettings& settings) {
    // Paused and finished voices count towards the limit too, until Stop removes them. A refused
    // start enters neither the history nor the count.
    if (_voices.size() >= _maxVoices) {
        return NoVoice;
    }
    NullVoice voice;
    // Ids count up from 1 and are not reused, so a stale id cannot reach a later voice and none
    // equals NoVoice.
    voice.id = _nextId++;
    voice.clip = clip.Name();
    voice.length = clip.Length();
    voice.gain = settings.gain;
    voice.pitch = settings.pitch;
    voice.loop = settings.loop;
    _voices.push_back(voice);
    _started.push_back({voice.clip, voice.gain, voice.pitch, voice.loop});
    if (_started.size() > StartHistory) {
        _started.pop_front();
    }
    ++_startCount;
    return voice.id;
}

NullVoice* NullAudioDevice::Lookup(VoiceId voice) {
    auto found = std::find_if(_voices.begin(), _voices.end(),
                              [voice](const NullVoice& v) { return v.id == voice; });
    // Points into the vector, so it is good only until the next Start or Stop.
    return found == _voices.end() ? nullptr : &*found;
}

const NullVoice* NullAudioDevice::Find(VoiceId voice) const {
    // Shares one search between the const and non-const paths; Lookup itself changes nothing.
    return const_cast<NullAudioDevice*>(this)->Lookup(voice);
}

void NullAudioDevice::SetGain(VoiceId voice, float gain) {
    if (NullVoice* v = Lookup(voice)) {
        v->gain = gain;
    }
}

void NullAudioDevice::SetPitch(VoiceId voice, float pitch) {
    if (NullVoice* v = Lookup(voice)) {
        v->pitch = pitch;
    }
}

void NullAudioDevice::SetLoop(VoiceId voice, bool loop) {
    if (NullVoice* v = Lookup(voice)) {
        v->loop = loop;
    }
}

void NullAudioDevice::Pause(VoiceId voice) {
    NullVoice* v = Lookup(voice);
    if (v && v->state == VoiceState::Playing) {
        v->state = VoiceState::Paused;
    }
}

void NullAudioDevice::Resume(VoiceId voice) {
    NullVoice* v = Lookup(voice);
    // Only a paused voice resumes. One that has finished stays Stopped and has to be started
    // again.
    if (v && v->state == VoiceState::Paused) {
        v->state = VoiceState::Playing;
    }
}

void NullAudioDevice::Stop(VoiceId voice) {
    // Erasing keeps the order of the remaining voices, which Voices() promises to be oldest first.
    std::erase_if(_voices, [voice](const NullVoice& v) { return v.id == voice; });
}

VoiceState NullAudioDevice::State(VoiceId voice) const {
    const NullVoice* v = Find(voice);
    return v ? v->state : VoiceState::Stopped;
}

float NullAudioDevice::Position(VoiceId voice) const {
    const NullVoice* v = Find(voice);
    return v ? v->position : 0.0f;
}

std::size_t NullAudioDevice::PlayingCount() const {
    return static_cast<std::size_t>(
        std::count_if(_voices.begin(), _voices.end(),
                      [](const NullVoice& v) { return v.state == VoiceState::Playing; }));
}

void NullAudioDevice::Update(float unscaledSeconds) {
    for (NullVoice& voice : _voices) {
        if (voice.state != VoiceState::Playing) {
            continue;
        }
        // At pitch 2, a 0.1 second frame moves the position on by 0.2 seconds.
        voice.position += unscaledSeconds * voice.pitch;
        if (voice.position < voice.length) {
            continue;
        }
        // The remainder handles a frame that passes the end several times: position 2.3 in a 1
        // second clip wraps to 0.3. A clip of length 0 stops even when looping, because fmod by
        // zero gives NaN.
        if (voice.loop && voice.length > 0.0f) {
            voice.position = std::fmod(voice.position, voice.length);
        } else {
            // The record stays in the list and keeps its slot, so the owner can see that it ended.
            voice.state = VoiceState::Stopped;
            voice.position = 0.0f;
        }
    }
}

}  // namespace engine
