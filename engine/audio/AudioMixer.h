#pragma once
// AudioMixer: named groups that sources play through, each with a volume in decibels set through
// an exposed parameter, like a mobile engine's mixer asset.
//
//   AudioMixer& mixer = world.Module<AudioSystem>().Mixer();
//   source.SetOutputGroup(mixer.FindGroup("MasterMusic"));
//   mixer.SetFloat("MusicVolume", -6.0f);          // the music group at half amplitude
//   float db = 0.0f;
//   if (mixer.GetFloat("SFXVolume", db)) { ... }
//
// The standard layout is "Master" (parameter "MasterVolume") with the children "MasterMusic"
// ("MusicVolume") and "MasterSFX" ("SFXVolume"), all at 0 dB; a mixer built from other
// definitions holds exactly those. A group's gain is 10^(dB/20) times its parent's; -80 dB and
// below is silence. A source with no group plays through "Master" when there is one.
// Traps: SetFloat and GetFloat answer false for a name no group exposes, and SetFloat refuses a
// value that is not a finite number; a changed volume reaches playing sources at the next frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioMixerGroupDefinition {
    std::string name;
    std::string parameter;  // exposed volume parameter; empty for none
    std::string parent;     // empty for a root group
};

class AudioMixerGroup {
public:
    const std::string& Name() const { return _name; }
    const std::string& Parameter() const { return _parameter; }
    const AudioMixerGroup* Parent() const { return _parent; }
    float VolumeDecibels() const { return _decibels; }
    // Linear gain of this group and every group above it.
    float Gain() const;

private:
    friend class AudioMixer;
    std::string _name;
    std::string _parameter;
    const AudioMixerGroup* _parent = nullptr;
    float _decibels = 0.0f;
};

class AudioMixer {
public:
    static constexpr float SilenceDecibels = -80.0f;

    AudioMixer() : AudioMixer(StandardLayout()) {}
    explicit AudioMixer(const std::vector<AudioMixerGroupDefinition>& groups);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    static std::vector<AudioMixerGroupDefinition> StandardLayout();
    static float DecibelsToGain(float decibels);

    const AudioMixerGroup* FindGroup(std::string_view name) const;
    // Every group, in definition order.
    std::vector<const AudioMixerGroup*> Groups() const;

    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // Linear gain of a source routed to the group (null: "Master", or 1 without one).
    float GainOf(const AudioMixerGroup* group) const;

private:
    AudioMixerGroup* FindByParameter(std::string_view parameter) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    const AudioMixerGroup* _master = nullptr;
};

}  // namespace engine
