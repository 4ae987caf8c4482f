#pragma once
// Sets the environment variables a test names (nullopt unsets one) and puts every variable it
// touched back at the end of the test.
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class ScopedEnvironment {
public:
    explicit ScopedEnvironment(
        std::initializer_list<std::pair<std::string, std::optional<std::string>>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            _saved.try_emplace(name, old ? std::optional<std::string>(old) : std::nullopt);
            Apply(name, value);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : _saved) {
            Apply(name, value);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static void Apply(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

    std::map<std::string, std::optional<std::string>> _saved;
};

}  // namespace engine
