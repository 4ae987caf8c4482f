#pragma once
// The build's configuration: its name and the environment variables the framework's services
// read (the analytics environment, the attribution SDK's debug mode), from the designer data's
// build_config.json, with the launch options' overrides on top:
//
//   { "Name": "Store",
//     "EnvironmentVariables": [ { "Key": "ORBEnvironment", "Value": "production" }, ... ] }
//
//   CurrentBuildConfig::Scope config = CurrentBuildConfig::Load(dataRoot, options.buildConfig);
//   const CurrentBuildConfig* current = CurrentBuildConfig::ConfigInstance();
//   bool debug = current->GetEnvironmentBoolVariable("isAppsFlyerDebugMode");
//
// Services read the one loaded for the run through ConfigInstance; there is none until Load, and
// none again once the Scope it returned is gone, so nothing carries over from one run (or test)
// to the next. A damaged file throws DataFileError naming the file and the field; a key given
// twice names the file and the key. A missing key, or a bool variable that is neither "true" nor
// "false" (any letter case, spaces around allowed), is a warning in the log and reads as none or
// false.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DataReader;
}

namespace farmshop {

struct EnvironmentVariable {
    std::string key;
    std::string value;
};

// From the command line: another name, and variables that replace or add to the file's.
struct BuildConfigOverrides {
    std::optional<std::string> name;
    std::vector<EnvironmentVariable> variables;
};

class CurrentBuildConfig {
public:
    static constexpr std::string_view FileName = "build_config.json";

    class Scope;

    std::string Name;

    static CurrentBuildConfig Read(const engine::DataReader& root,
                                   const BuildConfigOverrides& overrides = {});
    // Reads the file, logs what it holds and makes it current until the Scope goes.
    [[nodiscard]] static Scope Load(const std::filesystem::path& dataRoot,
                                    const BuildConfigOverrides& overrides);
    static const CurrentBuildConfig* ConfigInstance();

    // In file order, the added overrides after.
    const std::vector<EnvironmentVariable>& EnvironmentVariables() const {
        return _environmentVariables;
    }

    std::optional<std::string> GetEnvironmentVariable(std::string_view key) const;
    bool GetEnvironmentVariable(std::string_view key, std::string& value) const;
    bool GetEnvironmentBoolVariable(std::string_view key) const;
    bool GetEnvironmentBoolVariable(std::string_view key, bool& value) const;

private:
    void Override(const EnvironmentVariable& variable);

    std::vector<EnvironmentVariable> _environmentVariables;
    std::map<std::string, std::string, std::less<>> _values;  // by key, built as they are read
};

// Holds a configuration and keeps it current while it lives; the one before comes back after.
class CurrentBuildConfig::Scope {
public:
    explicit Scope(CurrentBuildConfig config);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    const CurrentBuildConfig& Config() const { return _config; }

private:
    CurrentBuildConfig _config;
    const CurrentBuildConfig* _previous;
};

}  // namespace farmshop
