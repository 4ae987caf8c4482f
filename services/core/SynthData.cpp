/*
 * Turns fields of a data reader into the numbers and enums a synthesiser needs, checking each
 * against its range or its list of names. An absent waveform or envelope gives the caller's
 * fallback, while a pitch has none. ReadEnvelope builds on Seconds and Level, so its fields keep
 * the same bounds as stand-alone ones.
 */
#include "services/core/SynthData.h"

#include <fmt/format.h>

#include <string>

#include "engine/storage/DataReader.h"

namespace farmshop {

float Seconds(const engine::DataReader& reader, std::string_view key, float fallback) {
    const float value = reader.Float(key, fallback);
    // Written as a negated comparison so that NaN fails too; 0 and 60 pass, -0.5 and 60.5 do not.
    if (!(value >= 0.0f) || value > LongestSound) {
        reader.Child(key).Fail(
            fmt::format("expected 0 to {} seconds, got {}", LongestSound, value));
    }
    return value;
}

float Level(const engine::DataReader& reader, std::string_view key, float fallback) {
    const float value = reader.Float(key, fallback);
    if (!(value >= 0.0f && value <= 1.0f)) {
        reader.Child(key).Fail(fmt::format("expected a level from 0 to 1, got {}", value));
    }
    return value;
}

engine::Waveform ReadWaveform(const engine::DataReader& reader, engine::Waveform fallback) {
    const auto found = reader.Find("Waveform");
    if (!found) {
        return fallback;
    }
    const std::string name = found->AsString();
    const auto waveform = engine::ParseWaveform(name);
    // Fail has to throw here, because the dereference below needs a value.
    if (!waveform) {
        found->Fail(fmt::format("unknown waveform '{}' (sine, triangle, square or noise)", name));
    }
    return *waveform;
}

engine::Envelope ReadEnvelope(const engine::DataReader& owner, const engine::Envelope& fallback) {
    const auto found = owner.Find("Envelope");
    if (!found) {
        return fallback;
    }
    const engine::DataReader reader = owner.Object("Envelope");
    // Braces evaluate from left to right, so with two bad fields the earlier one is reported.
    return {Seconds(reader, "Attack", fallback.attack), Seconds(reader, "Decay", fallback.decay),
            Level(reader, "Sustain", fallback.sustain),
            Seconds(reader, "Release", fallback.release)};
}

float ReadPitch(const engine::DataReader& reader) {
    const std::string name = reader.AsString();
    const auto frequency = engine::NoteFrequency(name);
    if (!frequency) {
        reader.Fail(fmt::format("'{}' is not a note such as \"A4\", \"F#5\" or \"Bb3\"", name));
    }
    return *frequency;
}

}  // namespace farmshop
