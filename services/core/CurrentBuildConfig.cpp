/*
 * Builds the configuration from the file's entries and then the overrides, and publishes it
 * through one global pointer for as long as a Scope lives. Each variable is held twice, in a
 * vector that keeps the order and in a map for lookup, and Read and Override keep the two in step.
 * The getters share one lookup, which logs a missing key.
 */
#include "services/core/CurrentBuildConfig.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "engine/core/TextCase.h"
#include "engine/storage/DataFile.h"
#include "engine/storage/DataReader.h"

namespace farmshop {
namespace {

// Does not own anything: it points into the innermost live Scope and is null when there is none.
const CurrentBuildConfig* gCurrent = nullptr;

std::string_view Trimmed(std::string_view text) {
    // The cast matters because isspace is undefined for negative values, which a plain char can
    // hold.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string_view word = Trimmed(text);
    if (engine::EqualsIgnoringCase(word, "true")) {
        return true;
    }
    if (engine::EqualsIgnoringCase(word, "false")) {
        return false;
    }
    return std::nullopt;
}

}  // namespace

CurrentBuildConfig CurrentBuildConfig::Read(const engine::DataReader& root,
                                            const BuildConfigOverrides& overrides) {
    CurrentBuildConfig config;
    // The file's name is read even when an override replaces it, because the argument of value_or
    // is always evaluated.
    config.Name = overrides.name.value_or(root.String("Name"));
    const engine::DataReader entries = root.Array("EnvironmentVariables");
    for (std::size_t i = 0; i < entries.Size(); ++i) {
        const engine::DataReader entry = entries.At(i);
        EnvironmentVariable variable{entry.String("Key"), entry.String("Value")};
        // The map takes copies, since the key is still needed for the error text and the pair is
        // moved into the vector afterwards.
        if (!config._values.emplace(variable.key, variable.value).second) {
            entry.Child("Key").Fail(
                fmt::format("the key '{}' is listed twice; keep one of them", variable.key));
        }
        config._environmentVariables.push_back(std::move(variable));
    }
    for (const EnvironmentVariable& variable : overrides.variables) {
        config.Override(variable);
    }
    return config;
}

// A new key is appended, while a known one changes in place and keeps its position: overriding B
// in A, B, C leaves that order. The find result is used unchecked because every key in the map is
// also in the vector.
void CurrentBuildConfig::Override(const EnvironmentVariable& variable) {
    if (_values.insert_or_assign(variable.key, variable.value).second) {
        _environmentVariables.push_back(variable);
        return;
    }
    std::ranges::find(_environmentVariables, variable.key, &EnvironmentVariable::key)->value =
        variable.value;
}

CurrentBuildConfig::Scope CurrentBuildConfig::Load(const std::filesystem::path& dataRoot,
                                                   const BuildConfigOverrides& overrides) {
    const engine::DataFile file = engine::DataFile::Open(dataRoot, FileName);
    CurrentBuildConfig config = Read(file.Reader(), overrides);
    std::vector<std::string> shown;
    for (const EnvironmentVariable& variable : config.EnvironmentVariables()) {
        shown.push_back(fmt::format("{}={}", variable.key, variable.value));
    }
    engine::Log::Info("Build configuration '{}': {}", config.Name, fmt::join(shown, ", "));
    // Built directly in the caller's object, which matters because gCurrent points at the member
    // inside it.
    return Scope(std::move(config));
}

const CurrentBuildConfig* CurrentBuildConfig::ConfigInstance() {
    return gCurrent;
}

std::optional<std::string> CurrentBuildConfig::GetEnvironmentVariable(std::string_view key) const {
    if (const auto found = _values.find(key); found != _values.end()) {
        return found->second;
    }
    engine::Log::Warning("Key {} not found in environment variables!", key);
    return std::nullopt;
}

// A missing key overwrites value with an empty string, so the result must be checked to tell it
// from a variable that is empty.
bool CurrentBuildConfig::GetEnvironmentVariable(std::string_view key, std::string& value) const {
    std::optional<std::string> found = GetEnvironmentVariable(key);
    value = found.value_or(std::string());
    return found.has_value();
}

bool CurrentBuildConfig::GetEnvironmentBoolVariable(std::string_view key) const {
    bool value = false;
    GetEnvironmentBoolVariable(key, value);
    return value;
}

// A missing key logs two warnings, one from the lookup and one here; text such as "1" or "yes"
// logs only this one. Either way value becomes false.
bool CurrentBuildConfig::GetEnvironmentBoolVariable(std::string_view key, bool& value) const {
    const std::optional<std::string> text = GetEnvironmentVariable(key);
    const std::optional<bool> parsed = text ? ParseBool(*text) : std::nullopt;
    if (!parsed) {
        engine::Log::Warning("Key {} not found in environment variables or it is not a bool!", key);
    }
    value = parsed.value_or(false);
    return parsed.has_value();
}

// The earlier pointer is saved before it is replaced, so nested scopes must end in reverse order
// of creation for each to restore the right one.
CurrentBuildConfig::Scope::Scope(CurrentBuildConfig config)
    : _config(std::move(config)), _previous(gCurrent) {
    gCurrent = &_config;
}

CurrentBuildConfig::Scope::~Scope() {
    gCurrent = _previous;
}

}  // namespace farmshop
