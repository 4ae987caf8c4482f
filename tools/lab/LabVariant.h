#pragma once
// A balance variant the lab plays: a designer data folder as it is, or the lab's base data with a
// few values overridden, written on the command line as
//
//   name:file.json:/json/pointer=value,/other/pointer=value[:file2.json:/pointer=value...]
//
// Values are JSON ("12", "1.5", "true", "\"Bakery\"", "[1,2]"); an override list is split at the
// commas that start another pointer, so arrays keep theirs. Each pointer must name a value the
// file already has: a misspelt key would otherwise play the unchanged balance under a new name.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace farmshop::lab {

struct ValueOverride {
    nlohmann::ordered_json::json_pointer pointer;
    nlohmann::ordered_json value;
};

struct FileOverrides {
    std::string file;  // a plain file name in the data folder
    std::vector<ValueOverride> values;
};

struct Variant {
    std::string name;
    // Played as it is; otherwise the base data with the overrides.
    std::optional<std::filesystem::path> dataFolder;
    std::vector<FileOverrides> overrides;
};

// A data folder's variant is named after the folder. Throws std::invalid_argument with a
// message naming what is wrong and the expected form.
Variant ParseVariant(std::string_view text);

// Writes the variant's data into `folder` (a copy of `baseData` with the overrides applied) and
// returns the folder a run plays; a data folder variant returns its own folder and writes
// nothing. Throws std::runtime_error naming the file or pointer that cannot be applied.
std::filesystem::path PrepareVariantData(const Variant& variant,
                                         const std::filesystem::path& baseData,
                                         const std::filesystem::path& folder);

}  // namespace farmshop::lab
