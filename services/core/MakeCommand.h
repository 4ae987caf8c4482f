#pragma once
// Builds a registry entry from a typed callable: the parameters' types are read from the
// std::function's arguments and each word of a command line is converted to its parameter's
// type before the call (see ICommandHandlers.h for the registration).
//
//   MakeCommand(this, "AddDays", "Adds days to time service debug time", {"days"},
//               std::function<void(int)>([this](int days) { AddDays(days); }));
//
// Parameters may be int, std::int64_t, float, bool or std::string. Numbers are read in their
// usual text form, the whole word ("12", "-3", "2.5"); a bool is "1", "0", "true" or "false" in
// any case. A word that does not convert, or a count of words other than the parameters', makes
// Invoke return false without calling. A count of names other than the callable's arguments is
// the caller's mistake and throws std::invalid_argument at once.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "services/core/ICommandHandlers.h"

namespace farmshop {
namespace command_detail {

template <class T>
struct Param;

template <class T>
requires std::same_as<T, int> || std::same_as<T, std::int64_t> || std::same_as<T, float>
struct Param<T> {
    static constexpr const char* Type = std::same_as<T, int>            ? "int"
                                        : std::same_as<T, std::int64_t> ? "long"
                                                                        : "float";
    static std::optional<T> Convert(const std::string& word) {
        T value{};
        const char* end = word.data() + word.size();
        const auto [stop, error] = std::from_chars(word.data(), end, value);
        if (word.empty() || error != std::errc{} || stop != end) {
            return std::nullopt;
        }
        return value;
    }
};

template <>
struct Param<bool> {
    static constexpr const char* Type = "bool";
    static std::optional<bool> Convert(std::string word) {
        std::ranges::transform(word, word.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (word == "1" || word == "true") {
            return true;
        }
        if (word == "0" || word == "false") {
            return false;
        }
        return std::nullopt;
    }
};

template <>
struct Param<std::string> {
    static constexpr const char* Type = "string";
    static std::optional<std::string> Convert(const std::string& word) { return word; }
};

// The words converted in order, or nothing when one does not convert.
template <class... Args, std::size_t... I>
std::optional<std::tuple<Args...>> ConvertAll([[maybe_unused]] std::span<const std::string> words,
                                              std::index_sequence<I...> /*indices*/) {
    std::tuple<std::optional<Args>...> converted{Param<Args>::Convert(words[I])...};
    if (!(std::get<I>(converted).has_value() && ...)) {
        return std::nullopt;
    }
    return std::tuple<Args...>{std::move(*std::get<I>(converted))...};
}

}  // namespace command_detail

template <class... Args>
CommandHandler MakeCommand(const void* owner, std::string name, std::string description,
                           std::vector<std::string> parameterNames,
                           std::function<void(Args...)> action) {
    if (parameterNames.size() != sizeof...(Args)) {
        throw std::invalid_argument(
            "Command '" + name + "' names " + std::to_string(parameterNames.size()) +
            " parameters for a callable of " + std::to_string(sizeof...(Args)) + " arguments");
    }
    CommandHandler handler{.CommandName = name, .Description = std::move(description)};
    handler.MethodOrPropertyName = std::move(name);
    handler.Owner = owner;
    const char* types[] = {command_detail::Param<Args>::Type..., ""};
    for (std::size_t i = 0; i < parameterNames.size(); ++i) {
        handler.Parameters.push_back({.Name = std::move(parameterNames[i]), .Type = types[i]});
    }
    handler.Invoke = [action = std::move(action)](std::span<const std::string> words) {
        if (words.size() != sizeof...(Args)) {
            return false;
        }
        auto arguments =
            command_detail::ConvertAll<Args...>(words, std::index_sequence_for<Args...>{});
        if (!arguments) {
            return false;
        }
        std::apply(action, std::move(*arguments));
        return true;
    };
    return handler;
}

}  // namespace farmshop
