#pragma once
// Reads an enumeration member written by its name in a designer data file ("SkipIt", "shop"),
// failing with the list of accepted names.
#include <span>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/storage/DataReader.h"

namespace farmshop {

// `names[i]` is the name of the member with value i.
template <class E>
E ReadEnumName(const engine::DataReader& reader, std::span<const std::string_view> names) {
    const std::string name = reader.AsString();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<E>(i);
        }
    }
    reader.Fail(fmt::format("unknown name '{}'; expected one of {}", name, fmt::join(names, ", ")));
}

}  // namespace farmshop
