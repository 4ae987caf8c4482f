// farmshop-save: look into and edit the game's saves.
//
//   farmshop-save decode [STRING]        save string (argument or stdin) -> JSON on stdout
//   farmshop-save encode [FILE]          JSON (file or stdin) -> save string on stdout
//   farmshop-save get KEY                one preference value
//   farmshop-save set KEY VALUE [--int|--float]
//   farmshop-save keys                   every preference key, one a line
//   farmshop-save dump                   "MapSaveData" and "PlayerSaveData" decoded
//   farmshop-save events                 the stored analytics events, one JSON line each
//
// The preference commands work on the store in the data folder (--data-dir, else the game's usual
// folder); those that only read it leave a folder without a store as they found it. So does
// events, which reads the analytics event store beside it. Any failure
// prints its message on stderr and exits with status 1.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/GameFolders.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/EventStore.h"
#include "engine/storage/PreferenceStore.h"
#include "game/save/DataSerializer.h"
#include "game/save/SaveError.h"
#include "game/save/SaveJson.h"
#include "services/analytics/LocalPaxSdk.h"

namespace farmshop {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kSaveKeys[] = {"MapSaveData", "PlayerSaveData"};

std::string ReadAll(std::istream& in) {
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadFileOrStdin(const std::optional<std::string>& file) {
    if (!file) {
        return ReadAll(std::cin);
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(fmt::format("Cannot read {}.", *file));
    }
    return ReadAll(in);
}

// Shells and editors add line breaks around a pasted string; Base64 has no whitespace of its own.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

void Decode(const std::optional<std::string>& text) {
    std::string input = text ? *text : ReadAll(std::cin);
    std::cout << SaveMapToJson(DataSerializer::Deserialize(Trimmed(input))).dump(2) << '\n';
}

void Encode(const std::optional<std::string>& file) {
    const engine::DataFile json =
        engine::DataFile::Parse(ReadFileOrStdin(file), file.value_or("stdin"));
    std::cout << DataSerializer::Serialize(SaveMapFromJson(json.Json())) << '\n';
}

std::filesystem::path DataFolder(const std::optional<std::string>& dataDir) {
    std::optional<std::filesystem::path> folder;
    if (dataDir) {
        folder = *dataDir;
    }
    return engine::ResolveDataFolder(farmshop::GameFolders(), folder);
}

std::filesystem::path StoreFile(const std::optional<std::string>& dataDir) {
    return DataFolder(dataDir) / engine::PreferenceStore::FileName;
}

engine::PreferenceStore OpenStore(const std::optional<std::string>& dataDir) {
    return engine::PreferenceStore::Open(StoreFile(dataDir));
}

// Opening creates the file; a folder without one reads as an empty store.
engine::PreferenceStore OpenStoreToRead(const std::optional<std::string>& dataDir) {
    const std::filesystem::path file = StoreFile(dataDir);
    return std::filesystem::exists(file) ? engine::PreferenceStore::Open(file)
                                         : engine::PreferenceStore::InMemory();
}

// The store answers a fallback for a value of another type, so a value that ignores two
// different fallbacks is of the asked type.
std::string PreferenceText(const engine::PreferenceStore& store, const std::string& key) {
    if (!store.HasKey(key)) {
        throw std::runtime_error(fmt::format("No preference with key {}.", key));
    }
    if (store.GetInt(key, 0) == store.GetInt(key, 1)) {
        return std::to_string(store.GetInt(key));
    }
    if (store.GetFloat(key, 0.0f) == store.GetFloat(key, 1.0f)) {
        return fmt::format("{}", store.GetFloat(key));
    }
    return store.GetString(key);
}

struct SetOptions {
    std::string key;
    std::string value;
    bool asInt = false;
    bool asFloat = false;
};

template <class Number>
Number ParseNumber(const std::string& text) {
    Number number{};
    std::istringstream in(text);
    if (!(in >> number) || !in.eof()) {
        throw std::runtime_error(fmt::format("'{}' is not a number of that type.", text));
    }
    return number;
}

void SetPreference(engine::PreferenceStore& store, const SetOptions& options) {
    if (options.asInt) {
        store.SetInt(options.key, ParseNumber<int>(options.value));
    } else if (options.asFloat) {
        store.SetFloat(options.key, ParseNumber<float>(options.value));
    } else {
        store.SetString(options.key, options.value);
    }
    if (!store.Save()) {
        throw std::runtime_error("The preference store could not be saved.");
    }
}

// Absent saves show as null: a first start has none. A damaged one is left out and named on
// stderr, and the others still print; false when one was.
bool Dump(const engine::PreferenceStore& store) {
    Json json = Json::object();
    bool allRead = true;
    for (const char* key : kSaveKeys) {
        const std::string text = store.GetString(key);
        try {
            json[key] = text.empty() ? Json() : SaveMapToJson(DataSerializer::Deserialize(text));
        } catch (const SaveError& error) {
            std::cerr << key << " is damaged: " << error.what() << '\n';
            allRead = false;
        }
    }
    std::cout << json.dump(2) << '\n';
    return allRead;
}

// A folder where the game never logged an event has no store, and prints nothing.
void PrintEvents(const std::optional<std::string>& dataDir) {
    const std::filesystem::path file = DataFolder(dataDir) / LocalPaxSdk::FileName;
    if (!std::filesystem::exists(file)) {
        return;
    }
    for (const engine::StoredEvent& event : engine::EventStore::ReadAll(file)) {
        Json params = Json::object();
        for (const auto& entry : event.values) {
            std::visit([&params, &entry](const auto& held) { params[entry.first] = held; },
                       entry.second);
        }
        // Files from before the attribution SDK shared the store hold the Pax SDK's events only.
        const std::string sdk =
            event.source.empty() ? std::string(LocalPaxSdk::Source) : event.source;
        std::cout << Json{{"sdk", sdk}, {"event", event.name}, {"params", params}}.dump() << '\n';
    }
}

std::string SubcommandNames(const CLI::App& app) {
    std::string names;
    for (const CLI::App* subcommand : app.get_subcommands({})) {
        names += (names.empty() ? "" : ", ") + subcommand->get_name();
    }
    return names;
}

int Run(int argc, char** argv) {
    CLI::App app{"Look into and edit Farm Shop saves."};
    app.require_subcommand(1);
    app.fallthrough();
    std::optional<std::string> dataDir;
    app.add_option("--data-dir", dataDir, "Data folder holding the preference store");

    std::optional<std::string> text;
    CLI::App* decode = app.add_subcommand("decode", "Print a save string as JSON");
    decode->add_option("STRING", text, "Save string; read from stdin when left out");

    std::optional<std::string> file;
    CLI::App* encode = app.add_subcommand("encode", "Print the save string of a JSON record");
    encode->add_option("FILE", file, "JSON file; read from stdin when left out");

    std::string key;
    CLI::App* get = app.add_subcommand("get", "Print one preference value");
    get->add_option("KEY", key)->required();

    SetOptions setOptions;
    CLI::App* set = app.add_subcommand("set", "Store one preference value");
    set->add_option("KEY", setOptions.key)->required();
    set->add_option("VALUE", setOptions.value)->required();
    CLI::Option* asInt = set->add_flag("--int", setOptions.asInt, "Store as an integer");
    set->add_flag("--float", setOptions.asFloat, "Store as a float")->excludes(asInt);

    CLI::App* keys = app.add_subcommand("keys", "Print every preference key");
    CLI::App* dump = app.add_subcommand("dump", "Print the stored saves as JSON");
    CLI::App* events =
        app.add_subcommand("events", "Print the stored analytics events as JSON lines");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI takes a word that names no subcommand for a missing subcommand.
        if (app.get_subcommands().empty() && !app.remaining().empty()) {
            std::cerr << fmt::format("Unknown subcommand '{}'; the subcommands are {}.\n",
                                     app.remaining().front(), SubcommandNames(app));
            return 1;
        }
        return app.exit(error) == 0 ? 0 : 1;  // --help is no failure
    }
    // Store warnings (a damaged file moved aside) still reach stderr through the log.
    if (*decode) {
        Decode(text);
    } else if (*encode) {
        Encode(file);
    } else if (*get) {
        std::cout << PreferenceText(OpenStoreToRead(dataDir), key) << '\n';
    } else if (*set) {
        engine::PreferenceStore store = OpenStore(dataDir);
        SetPreference(store, setOptions);
    } else if (*keys) {
        for (const std::string& name : OpenStoreToRead(dataDir).Keys()) {
            std::cout << name << '\n';
        }
    } else if (*dump) {
        return Dump(OpenStoreToRead(dataDir)) ? 0 : 1;
    } else if (*events) {
        PrintEvents(dataDir);
    }
    return 0;
}

}  // namespace
}  // namespace farmshop

int main(int argc, char** argv) {
    try {
        return farmshop::Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
