#pragma once
// The audio service's designer-set configuration. Without a mixer the service uses its world's.
namespace engine {
class AudioMixer;
}

namespace farmshop {

struct AudioServiceConfig {
    engine::AudioMixer* _audioMixer = nullptr;
    float _minRandomPitch = 0.9f;
    float _maxRandomPitch = 1.1f;
    float _defaultMusicFadeInSeconds = 1.0f;
    float _defaultMusicFadeOutSeconds = 1.0f;
};

}  // namespace farmshop
