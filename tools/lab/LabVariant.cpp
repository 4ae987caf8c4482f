/*
 * Parses a variant given as text and lays out the data folder a run will play. ParseVariant
 * decides by the presence of a colon: without one the text is a folder path, with one it is split
 * into a name and pairs of file and override list, and ParseOverride reads each item. Every parse
 * failure goes through Refuse, so a returned Variant is complete. PrepareVariantData then copies
 * the base data and edits the copy; whether a pointer exists is checked only there, because
 * parsing never opens the files.
 */
#include "tools/lab/LabVariant.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

namespace farmshop::lab {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kForm = "name:file.json:/json/pointer=value,... or a data folder";

// Being noreturn, it lets callers carry on below a check as if the check had passed.
[[noreturn]] void Refuse(std::string_view text, std::string_view why) {
    throw std::invalid_argument(fmt::format("variant '{}': {} (expected {})", text, why, kForm));
}

// Without '/' and without a leading '.', a name can be neither a path nor "..", so it stays within
// the folder it is joined to.
bool IsPlainName(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, [](char c) {
        // The cast matters because isalnum is undefined for a negative char.
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.';
    }) && name.front() != '.';
}

// Keeps empty parts, so "a::b" gives "a", "" and "b", and empty text gives one empty part. The
// parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// "/a=1,/b=[1,2]" -> "/a=1", "/b=[1,2]": a comma starts a new override only before a '/'.
std::vector<std::string_view> SplitOverrides(std::string_view list) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = list.find(",/"); at != std::string_view::npos;
         at = list.find(",/", start)) {
        parts.push_back(list.substr(start, at - start));
        // Steps over the comma only, so the next part keeps the '/' that its pointer starts with.
        start = at + 1;
    }
    parts.push_back(list.substr(start));
    return parts;
}

// Splits at the first '=', so a value may contain further ones: /a="x=y" sets /a to "x=y". `text`
// is the whole variant and serves only the error message.
ValueOverride ParseOverride(std::string_view text, std::string_view item) {
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
        Refuse(text, fmt::format("'{}' has no '=value'", item));
    }
    ValueOverride parsed;
    try {
        parsed.pointer = nlohmann::ordered_json::json_pointer(std::string(item.substr(0, equals)));
    } catch (const nlohmann::json::exception&) {
        Refuse(text, fmt::format("'{}' is not a JSON pointer such as /LevelUpXPRequiered/3",
                                 item.substr(0, equals)));
    }
    // An item that starts with '=' gets here, since an empty pointer is valid and means the root.
    if (parsed.pointer.empty()) {
        Refuse(text, fmt::format("'{}' would replace the whole file", item));
    }
    parsed.value = nlohmann::ordered_json::parse(item.substr(equals + 1), nullptr, false);
    if (parsed.value.is_discarded()) {
        Refuse(text, fmt::format("'{}' is not a JSON value (quote strings: \"text\")",
                                 item.substr(equals + 1)));
    }
    return parsed;
}

}  // namespace

Variant ParseVariant(std::string_view text) {
    if (text.find(':') == std::string_view::npos) {
        // With an error code, is_directory answers false instead of throwing when the path cannot
        // be examined.
        std::error_code error;
        if (!fs::is_directory(fs::path(text), error)) {
            Refuse(text, "no such data folder");
        }
        const fs::path folder = fs::path(text).lexically_normal();
        // A trailing slash leaves the filename empty, so "data/hard/" takes its name "hard" from
        // the parent path.
        std::string name = (folder.has_filename() ? folder : folder.parent_path()).filename();
        if (!IsPlainName(name)) {
            Refuse(text, "a data folder must have a plain name to call its variant by");
        }
        return {.name = std::move(name), .dataFolder = folder};
    }
    const std::vector<std::string_view> parts = Split(text, ':');
    Variant variant{.name = std::string(parts[0])};
    if (!IsPlainName(variant.name)) {
        Refuse(text, "the name must be letters, digits, '-', '_' or '.'");
    }
    // A name plus pairs makes an odd count: "hard:a.json:/x=1" has 3 parts, while "hard:a.json"
    // has 2 and is refused.
    if (parts.size() % 2 == 0) {
        Refuse(text, "each file needs its list of overrides");
    }
    for (std::size_t at = 1; at + 1 < parts.size(); at += 2) {
        FileOverrides file{.file = std::string(parts[at])};
        if (!IsPlainName(file.file) || !file.file.ends_with(".json")) {
            Refuse(text, fmt::format("'{}' is not a .json file of the data folder", file.file));
        }
        if (parts[at + 1].empty()) {
            Refuse(text, fmt::format("no overrides for {}", file.file));
        }
        for (std::string_view item : SplitOverrides(parts[at + 1])) {
            file.values.push_back(ParseOverride(text, item));
        }
        variant.overrides.push_back(std::move(file));
    }
    return variant;
}

namespace {

// Uses ordered_json so that the keys keep the file's order when WriteJson puts them back.
nlohmann::ordered_json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(in, nullptr, false);
    if (!in.is_open() || json.is_discarded()) {
        throw std::runtime_error(fmt::format("cannot read '{}' as JSON", file.string()));
    }
    return json;
}

// contains() throws instead of answering for some pointers into arrays ("/list/x").
bool HasValueAt(const nlohmann::ordered_json& json,
                const nlohmann::ordered_json::json_pointer& pointer) {
    try {
        return json.contains(pointer);
    } catch (const nlohmann::json::exception&) {
        // Answering false lets the caller report the pointer with the variant and file names.
        return false;
    }
}

void WriteJson(const fs::path& file, const nlohmann::ordered_json& json) {
    std::ofstream out(file, std::ios::trunc);
    out << json.dump(2) << '\n';
    // Closing flushes the buffer, so a write that fails only at that point still shows in the
    // check below.
    out.close();
    if (!out) {
        throw std::runtime_error(fmt::format("cannot write '{}'", file.string()));
    }
}

}  // namespace

fs::path PrepareVariantData(const Variant& variant, const fs::path& baseData,
                            const fs::path& folder) {
    if (variant.dataFolder) {
        return *variant.dataFolder;
    }
    // Deletes whatever an earlier call left, so old overrides cannot linger. `folder` must
    // therefore hold nothing worth keeping and must not be `baseData`.
    fs::remove_all(folder);
    // The copy creates `folder` itself but not its missing parents.
    fs::create_directories(folder.parent_path());
    fs::copy(baseData, folder, fs::copy_options::recursive);
    for (const FileOverrides& file : variant.overrides) {
        const fs::path path = folder / file.file;
        // Read from the copy, so a file listed twice in a variant keeps the first group's changes
        // when the second is applied.
        nlohmann::ordered_json json = ReadJson(path);
        for (const ValueOverride& value : file.values) {
            // Must come before the assignment, because operator[] with a pointer would create a
            // missing key instead of failing.
            if (!HasValueAt(json, value.pointer)) {
                throw std::runtime_error(
                    fmt::format("variant '{}': {} has no value at {} to override", variant.name,
                                file.file, value.pointer.to_string()));
            }
            json[value.pointer] = value.value;
        }
        WriteJson(path, json);
    }
    return folder;
}

}  // namespace farmshop::lab
