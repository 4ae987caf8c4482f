#include "engine/storage/DataFile.h"

#include <fmt/format.h>

#include "engine/storage/FileIo.h"

namespace engine {
namespace {

// The library's message starts with its own error id ("[json.exception.parse_error.101] ");
// designers only need what follows: "parse error at line 3, column 8: ...".
std::string_view WithoutErrorId(std::string_view message) {
    std::size_t end = message.find("] ");
    return end == std::string_view::npos ? message : message.substr(end + 2);
}

std::string RootLabel(const std::filesystem::path& root, std::string_view name) {
    std::filesystem::path folder = root.lexically_normal();
    if (!folder.has_filename()) {
        folder = folder.parent_path();
    }
    return (folder.filename() / name).generic_string();
}

// The library copies a member's value when its object grows, and copying recurses, so depth is
// checked as each array or object starts, while the parsed value is still shallow.
bool RefuseDeepNesting(int depth, nlohmann::ordered_json::parse_event_t event,
                       std::string_view label) {
    using Event = nlohmann::ordered_json::parse_event_t;
    if ((event == Event::object_start || event == Event::array_start) &&
        depth >= DataFile::kMaxDepth) {
        throw DataFileError(fmt::format("{}: arrays and objects nested deeper than {} levels",
                                        label, DataFile::kMaxDepth));
    }
    return true;
}

}  // namespace

DataFile DataFile::Open(const std::filesystem::path& root, std::string_view name) {
    std::filesystem::path file = root / name;
    std::string label = RootLabel(root, name);
    std::optional<std::string> text;
    try {
        text = ReadFileIfExists(file);
    } catch (const FileIoError& error) {
        throw DataFileError(fmt::format("{}: {}", label, error.what()));
    }
    if (!text) {
        throw DataFileError(fmt::format("{}: no such file ('{}')", label, file.string()));
    }
    return Parse(*text, std::move(label));
}

DataFile DataFile::Parse(std::string_view text, std::string label) {
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(
            text,
            [&label](int depth, nlohmann::ordered_json::parse_event_t event,
                     nlohmann::ordered_json&) { return RefuseDeepNesting(depth, event, label); });
    } catch (const nlohmann::ordered_json::exception& error) {
        // A parse error, or a number too large for a double ("1e999"), which the library
        // reports as out of range.
        throw DataFileError(fmt::format("{}: {}", label, WithoutErrorId(error.what())));
    }
    return DataFile(std::move(json), std::move(label));
}

}  // namespace engine
