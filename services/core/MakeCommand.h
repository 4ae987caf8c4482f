#pragma once
// Builds a registry entry from a typed callable: the parameters' types are read from the
// std::function's arguments and each word of a command line is converted to its parameter's
// type before the call (see ICommandHandlers.h for the registration).
//
//   MakeCommand(this, "AddDays", "Adds days to time service debug time", {"days"},
//               std::function<void(int)>([this](int days) { AddDays(days); }));
//   MakeCommand(this, "Spawn", "", {"count", {"where", "0,0,0"}},      // optional, with default
//               std::function<void(int, glm::vec3)>(...));
//   MakeCommand(this, "Say", "", {"words"},                            // takes every word left
//               std::function<void(std::vector<std::string>)>(...));
//   MakeProperty(this, "Speed", "", getter, setter);                   // "Speed", "Speed 2"
//
// Parameters may be integers (int, unsigned, short, 64-bit and byte sizes), float, bool,
// std::string, char, glm::vec2, glm::vec3, a colour (glm::vec4), an enum that has a
// CommandEnum<E> name table, and as the last one a std::vector of any of these. Numbers are read
// in their usual text form, the whole word ("12", "-3", "2.5"); a bool is "1", "0", "true" or
// "false" in any case; a char is one character; an enum is one of its names; a vector is one
// number for every component or one per component, separated by commas ("1,2"); a colour is a
// name (red, green, blue, ...) or 1, 3 or 4 numbers. A word that does not convert, or more words
// than parameters, makes Invoke return false without calling; a missing optional word takes its
// default. A count of names other than the callable's arguments, a default that does not convert,
// or a required parameter after an optional one is the caller's mistake and throws
// std::invalid_argument at once.
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Log.h"
#include "engine/core/TextCase.h"
#include "services/core/ICommandHandlers.h"

namespace farmshop {

// An enum's names for commands, given by its owner next to the enum:
//   template <> struct CommandEnum<Weather> {
//       static constexpr std::string_view TypeName = "Weather";
//       static constexpr std::array<std::pair<std::string_view, Weather>, 2> Names{
//           {{"Sun", Weather::Sun}, {"Rain", Weather::Rain}}};
//   };
template <class E>
struct CommandEnum;

// A parameter's name, and for an optional one its default as it would be typed.
struct CommandParam {
    CommandParam(const char* name) : Name(name) {}
    CommandParam(std::string name) : Name(std::move(name)) {}
    CommandParam(std::string name, std::string defaultValue)
        : Name(std::move(name)), DefaultValue(std::move(defaultValue)) {}

    std::string Name;
    std::optional<std::string> DefaultValue;
};

namespace command_detail {

template <class T>
std::optional<T> ParseNumber(std::string_view word) {
    T value{};
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (word.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The comma-separated numbers of a word, trimmed; nothing when one is not a number.
inline std::optional<std::vector<float>> ParseNumbers(std::string_view word) {
    std::vector<float> numbers;
    while (true) {
        const std::size_t comma = word.find(',');
        std::string_view part = word.substr(0, comma);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front())) != 0) {
            part.remove_prefix(1);
        }
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back())) != 0) {
            part.remove_suffix(1);
        }
        const std::optional<float> number = ParseNumber<float>(part);
        if (!number) {
            return std::nullopt;
        }
        numbers.push_back(*number);
        if (comma == std::string_view::npos) {
            return numbers;
        }
        word.remove_prefix(comma + 1);
    }
}

template <class T>
struct Param {
    static_assert(sizeof(T) == 0, "Type is not supported as a command handler argument.");
};

template <class T>
constexpr const char* IntegerTypeName() {
    if constexpr (std::same_as<T, int>) {
        return "int";
    } else if constexpr (std::same_as<T, unsigned>) {
        return "uint";
    } else if constexpr (std::same_as<T, short>) {
        return "short";
    } else if constexpr (std::same_as<T, unsigned short>) {
        return "ushort";
    } else if constexpr (std::same_as<T, std::int64_t>) {
        return "long";
    } else if constexpr (std::same_as<T, std::uint64_t>) {
        return "ulong";
    } else if constexpr (std::same_as<T, std::uint8_t>) {
        return "byte";
    } else {
        static_assert(std::same_as<T, std::int8_t>, "an integer type commands do not name");
        return "sbyte";
    }
}

template <class T>
requires std::integral<T> &&(!std::same_as<T, bool>)&&(!std::same_as<T, char>)struct Param<T> {
    static constexpr const char* Type = IntegerTypeName<T>();
    static std::optional<T> Convert(const std::string& word) { return ParseNumber<T>(word); }
    static std::string Text(T value) { return std::to_string(value); }
};

template <>
struct Param<float> {
    static constexpr const char* Type = "float";
    static std::optional<float> Convert(const std::string& word) {
        return ParseNumber<float>(word);
    }
    static std::string Text(float value) { return fmt::format("{}", value); }
};

template <>
struct Param<bool> {
    static constexpr const char* Type = "bool";
    static std::optional<bool> Convert(const std::string& word) {
        const std::string lower = engine::ToLowerAscii(word);
        if (lower == "1" || lower == "true") {
            return true;
        }
        if (lower == "0" || lower == "false") {
            return false;
        }
        return std::nullopt;
    }
    static std::string Text(bool value) { return value ? "true" : "false"; }
};

template <>
struct Param<std::string> {
    static constexpr const char* Type = "string";
    static std::optional<std::string> Convert(const std::string& word) { return word; }
    static std::string Text(const std::string& value) { return value; }
};

template <>
struct Param<char> {
    static constexpr const char* Type = "char";
    static std::optional<char> Convert(const std::string& word) {
        return word.size() == 1 ? std::optional<char>(word.front()) : std::nullopt;
    }
    static std::string Text(char value) { return std::string(1, value); }
};

template <class E>
requires std::is_enum_v<E>
struct Param<E> {
    static constexpr const char* Type = CommandEnum<E>::TypeName.data();
    static std::optional<E> Convert(const std::string& word) {
        for (const auto& [name, value] : CommandEnum<E>::Names) {
            if (name == word) {
                return value;
            }
        }
        return std::nullopt;
    }
    static std::string Text(E value) {
        for (const auto& [name, named] : CommandEnum<E>::Names) {
            if (named == value) {
                return std::string(name);
            }
        }
        return std::to_string(static_cast<std::underlying_type_t<E>>(value));
    }
};

template <>
struct Param<glm::vec2> {
    static constexpr const char* Type = "Vector2";
    static std::optional<glm::vec2> Convert(const std::string& word) {
        const std::optional<std::vector<float>> numbers = ParseNumbers(word);
        if (!numbers) {
            return std::nullopt;
        }
        if (numbers->size() == 1) {
            return glm::vec2((*numbers)[0]);
        }
        if (numbers->size() == 2) {
            return glm::vec2((*numbers)[0], (*numbers)[1]);
        }
        engine::Log::Warning("Expected either 1 or 2 arguments.");
        return std::nullopt;
    }
    static std::string Text(glm::vec2 value) { return fmt::format("({}, {})", value.x, value.y); }
};

template <>
struct Param<glm::vec3> {
    static constexpr const char* Type = "Vector3";
    static std::optional<glm::vec3> Convert(const std::string& word) {
        const std::optional<std::vector<float>> numbers = ParseNumbers(word);
        if (!numbers) {
            return std::nullopt;
        }
        if (numbers->size() == 1) {
            return glm::vec3((*numbers)[0]);
        }
        if (numbers->size() == 3) {
            return glm::vec3((*numbers)[0], (*numbers)[1], (*numbers)[2]);
        }
        engine::Log::Warning("Expected either 1 or 3 arguments.");
        return std::nullopt;
    }
    static std::string Text(glm::vec3 value) {
        return fmt::format("({}, {}, {})", value.x, value.y, value.z);
    }
};

// A colour, red, green, blue and alpha from 0 to 1.
template <>
struct Param<glm::vec4> {
    static constexpr const char* Type = "Color";
    static std::optional<glm::vec4> Convert(const std::string& word) {
        static constexpr std::pair<std::string_view, std::array<float, 4>> kNames[] = {
            {"clear", {0, 0, 0, 0}},           {"green", {0, 1, 0, 1}},
            {"magenta", {1, 0, 1, 1}},         {"gray", {0.5f, 0.5f, 0.5f, 1}},
            {"grey", {0.5f, 0.5f, 0.5f, 1}},   {"red", {1, 0, 0, 1}},
            {"black", {0, 0, 0, 1}},           {"blue", {0, 0, 1, 1}},
            {"yellow", {1, 0.92f, 0.016f, 1}}, {"cyan", {0, 1, 1, 1}},
            {"white", {1, 1, 1, 1}},
        };
        const std::string lower = engine::ToLowerAscii(word);
        for (const auto& [name, rgba] : kNames) {
            if (name == lower) {
                return glm::vec4(rgba[0], rgba[1], rgba[2], rgba[3]);
            }
        }
        const std::optional<std::vector<float>> numbers = ParseNumbers(word);
        const std::size_t count = numbers ? numbers->size() : 0;
        if (count == 1) {
            return glm::vec4(glm::vec3((*numbers)[0]), 1.0f);
        }
        if (count == 3 || count == 4) {
            return glm::vec4((*numbers)[0], (*numbers)[1], (*numbers)[2],
                             count == 4 ? (*numbers)[3] : 1.0f);
        }
        engine::Log::Warning("Expected either a color name or 1 or 3 or 4 numerical arguments.");
        return std::nullopt;
    }
    static std::string Text(glm::vec4 value) {
        return fmt::format("({}, {}, {}, {})", value.r, value.g, value.b, value.a);
    }
};

// A parameter array: the last parameter, taking every word left.
template <class T>
struct Argument {
    static constexpr bool IsArray = false;
    using Element = T;
};
template <class T>
struct Argument<std::vector<T>> {
    static constexpr bool IsArray = true;
    using Element = T;
};

template <class Arg>
ParamInfo Describe(const CommandParam& param) {
    using Element = typename Argument<Arg>::Element;
    ParamInfo info{.Name = param.Name, .Type = Param<Element>::Type};
    if constexpr (Argument<Arg>::IsArray) {
        info.Type += "[]";
        info.IsParamArray = true;
    } else if (param.DefaultValue) {
        if (!Param<Element>::Convert(*param.DefaultValue)) {
            throw std::invalid_argument("The default '" + *param.DefaultValue + "' of parameter " +
                                        param.Name + " is not a " + info.Type);
        }
        info.IsOptional = true;
        info.DefaultValue = *param.DefaultValue;
    }
    return info;
}

// The argument at `index`: its word, its default when the line ended, or for a parameter
// array every word from there on.
template <class Arg>
std::optional<Arg> ConvertAt(std::span<const std::string> words, std::size_t index,
                             const ParamInfo& info) {
    using Element = typename Argument<Arg>::Element;
    if constexpr (Argument<Arg>::IsArray) {
        Arg values;
        for (std::size_t i = index; i < words.size(); ++i) {
            std::optional<Element> value = Param<Element>::Convert(words[i]);
            if (!value) {
                return std::nullopt;
            }
            values.push_back(std::move(*value));
        }
        return values;
    } else {
        if (index < words.size()) {
            return Param<Element>::Convert(words[index]);
        }
        return info.IsOptional ? Param<Element>::Convert(info.DefaultValue) : std::nullopt;
    }
}

// The words converted in order, or nothing when one does not convert.
template <class... Args, std::size_t... I>
std::optional<std::tuple<Args...>> ConvertAll([[maybe_unused]] std::span<const std::string> words,
                                              [[maybe_unused]] const std::vector<ParamInfo>& infos,
                                              std::index_sequence<I...> /*indices*/) {
    std::tuple<std::optional<Args>...> converted{ConvertAt<Args>(words, I, infos[I])...};
    if (!(std::get<I>(converted).has_value() && ...)) {
        return std::nullopt;
    }
    return std::tuple<Args...>{std::move(*std::get<I>(converted))...};
}

template <class... Args, std::size_t... I>
std::vector<ParamInfo> DescribeAll([[maybe_unused]] const std::vector<CommandParam>& params,
                                   std::index_sequence<I...> /*indices*/) {
    std::vector<ParamInfo> infos{Describe<Args>(params[I])...};
    for (std::size_t i = 0; i < infos.size(); ++i) {
        const bool last = i + 1 == infos.size();
        if (infos[i].IsParamArray && !last) {
            throw std::invalid_argument("Parameter array " + infos[i].Name + " is not the last");
        }
        if (i > 0 && infos[i - 1].IsOptional && !infos[i].IsOptional && !infos[i].IsParamArray) {
            throw std::invalid_argument("Required parameter " + infos[i].Name +
                                        " follows an optional one");
        }
    }
    return infos;
}

}  // namespace command_detail

template <class... Args>
CommandHandler MakeCommand(const void* owner, std::string name, std::string description,
                           std::vector<CommandParam> parameters,
                           std::function<void(Args...)> action) {
    if (parameters.size() != sizeof...(Args)) {
        throw std::invalid_argument(
            "Command '" + name + "' names " + std::to_string(parameters.size()) +
            " parameters for a callable of " + std::to_string(sizeof...(Args)) + " arguments");
    }
    CommandHandler handler{.CommandName = name, .Description = std::move(description)};
    handler.MethodOrPropertyName = std::move(name);
    handler.Owner = owner;
    handler.Parameters =
        command_detail::DescribeAll<Args...>(parameters, std::index_sequence_for<Args...>{});
    const bool takesTheRest = !handler.Parameters.empty() && handler.Parameters.back().IsParamArray;
    handler.Invoke = [action = std::move(action), infos = handler.Parameters,
                      takesTheRest](std::span<const std::string> words) {
        if (words.size() > sizeof...(Args) && !takesTheRest) {
            return false;
        }
        auto arguments =
            command_detail::ConvertAll<Args...>(words, infos, std::index_sequence_for<Args...>{});
        if (!arguments) {
            return false;
        }
        std::apply(action, std::move(*arguments));
        return true;
    };
    return handler;
}

// A property: no word logs "Name = value", one word sets it and logs "Name set to value".
template <class T>
CommandHandler MakeProperty(const void* owner, std::string name, std::string description,
                            std::function<T()> get, std::function<void(T)> set) {
    using Param = command_detail::Param<T>;
    CommandHandler handler{.CommandName = name, .Description = std::move(description)};
    handler.MethodOrPropertyName = name;
    handler.Owner = owner;
    handler.IsProperty = true;
    handler.Parameters = {{.Name = "value", .Type = Param::Type, .IsOptional = true}};
    handler.Invoke = [name = std::move(name), get = std::move(get),
                      set = std::move(set)](std::span<const std::string> words) {
        if (words.empty()) {
            engine::Log::Info(name + " = " + Param::Text(get()));
            return true;
        }
        std::optional<T> value = words.size() == 1 ? Param::Convert(words[0]) : std::nullopt;
        if (!value) {
            return false;
        }
        set(*value);
        engine::Log::Info(name + " set to " + Param::Text(*value));
        return true;
    };
    return handler;
}

}  // namespace farmshop
