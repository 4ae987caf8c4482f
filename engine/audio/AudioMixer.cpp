/*
 * Builds a tree of volume groups from a flat list and turns a group's decibels into the linear
 * gain that sources multiply into their volume. The constructor resolves parent names to pointers
 * once. After that SetFloat only stores a number, and Gain walks up the parents on each request,
 * so no cached gain has to be refreshed when a parent changes.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// Multiplying linear gains adds their decibels: a group at -6 under a parent at -6 gives about
// 0.501 x 0.501 = 0.251, which is -12 dB. One silent ancestor makes the result 0.
float AudioMixerGroup::Gain() const {
    const float own = AudioMixer::DecibelsToGain(_decibels);
    return _parent != nullptr ? own * _parent->Gain() : own;
}

AudioMixer::AudioMixer(const std::vector<AudioMixerGroupDefinition>& groups) {
    for (const AudioMixerGroupDefinition& definition : groups) {
        if (FindGroup(definition.name) != nullptr) {
            Log::Error("Audio mixer group '{}' is defined twice; the second is ignored",
                       definition.name);
            continue;
        }
        auto group = std::make_unique<AudioMixerGroup>();
        group->_name = definition.name;
        group->_parameter = definition.parameter;
        if (!definition.parent.empty()) {
            // Searches only the groups built so far, so a parent must come earlier in the list.
            // That also rules out cycles, which would make Gain recurse forever.
            group->_parent = FindGroup(definition.parent);
            if (group->_parent == nullptr) {
                Log::Error(
                    "Audio mixer group '{}' names the parent '{}', which is not defined "
                    "before it; it becomes a root group",
                    definition.name, definition.parent);
            }
        }
        // Each group has its own allocation, so the pointers in _parent, _master and the sources
        // stay valid while this vector grows.
        _groups.push_back(std::move(group));
    }
    _master = FindGroup("Master");
}

std::vector<AudioMixerGroupDefinition> AudioMixer::StandardLayout() {
    return {{"Master", "MasterVolume", ""},
            {"MasterMusic", "MusicVolume", "Master"},
            {"MasterSFX", "SFXVolume", "Master"}};
}

float AudioMixer::DecibelsToGain(float decibels) {
    // -20 dB gives 0.1. At -80 dB the formula would still give 0.0001, so the cut-off returns an
    // exact 0.
    return decibels <= SilenceDecibels ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : _groups) {
        if (group->_name == name) {
            return group.get();
        }
    }
    return nullptr;
}

std::vector<const AudioMixerGroup*> AudioMixer::Groups() const {
    std::vector<const AudioMixerGroup*> groups;
    groups.reserve(_groups.size());
    for (const auto& group : _groups) {
        groups.push_back(group.get());
    }
    return groups;
}

AudioMixerGroup* AudioMixer::FindByParameter(std::string_view parameter) const {
    // Groups that expose no parameter store an empty string, so an empty query would otherwise
    // match the first of them.
    if (parameter.empty()) {
        return nullptr;
    }
    for (const auto& group : _groups) {
        if (group->_parameter == parameter) {
            return group.get();
        }
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    AudioMixerGroup* group = FindByParameter(parameter);
    if (group == nullptr) {
        return false;
    }
    // A NaN would pass the silence test in DecibelsToGain and spread by multiplication to every
    // group below this one.
    if (!std::isfinite(decibels)) {
        Log::Error("Audio mixer parameter '{}' needs a finite number of decibels, got {}",
                   parameter, decibels);
        return false;
    }
    group->_decibels = decibels;
    return true;
}

// On false the caller's decibels variable is left untouched.
bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const AudioMixerGroup* group = FindByParameter(parameter);
    if (group == nullptr) {
        return false;
    }
    decibels = group->_decibels;
    return true;
}

float AudioMixer::GainOf(const AudioMixerGroup* group) const {
    if (group == nullptr) {
        group = _master;
    }
    return group != nullptr ? group->Gain() : 1.0f;
}

}  // namespace engine
