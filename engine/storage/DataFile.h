#pragma once
// A designer data file: JSON read by name from the data root and kept for its readers.
//
//   DataFile balance = DataFile::Open(folders.dataRoot, "balance.json");
//   DataReader r = balance.Reader();             // valid while `balance` lives
//   int cash = r.Int("StartingCash");
//
// Open names the file in messages as "<root folder name>/<name>" (data/balance.json for the
// default root), which is how designers know it. A file that is missing, unreadable or not valid
// JSON (including bad UTF-8 in its texts) throws DataFileError with that name and, for bad JSON,
// the line and column; field errors come later from the reader. Parse is the same without the
// disk, for text from elsewhere (a tool, a test) under a label of the caller's choice. Objects keep
// their members in file order; of a member given twice, one is kept without a message.
//
// Arrays and objects may nest kMaxDepth levels deep, the root counting as the first; deeper text
// is refused while it is parsed, before anything copies or recurses into the value, so that a
// hostile file cannot exhaust the stack. Designer data needs far fewer levels.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/DataFileError.h"
#include "engine/storage/DataReader.h"

namespace engine {

class DataFile {
public:
    static constexpr int kMaxDepth = 64;

    static DataFile Open(const std::filesystem::path& root, std::string_view name);
    static DataFile Parse(std::string_view text, std::string label);

    DataReader Reader() const { return DataReader(_json, _label); }
    const nlohmann::ordered_json& Json() const { return _json; }
    const std::string& Label() const { return _label; }

private:
    DataFile(nlohmann::ordered_json json, std::string label)
        : _json(std::move(json)), _label(std::move(label)) {}

    nlohmann::ordered_json _json;
    std::string _label;
};

}  // namespace engine
