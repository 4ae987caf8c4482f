// Feeds arbitrary text to the readers of the designer data files. An input is the file's name
// under the data root on its first line ("items.json", "maps/farm.json") and the file's text
// after it. The economy's files and the sprites go through EconomyData::Load over a copy of the
// shipped data with that one file replaced, the map through MapLayout::Read against the shipped
// economy, the tutorial through TutorialData::Read against the shipped economy and map, the
// sounds through SoundBank::Read (the effects' recipes and the music's score, MusicScore.h) with
// every clip rendered, the screens' web addresses through Links::Read, the cue colours through
// CuePalettes::Read, the build configuration
// through CurrentBuildConfig::Read with its variables looked up. Damaged data may only end in a
// DataFileError.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "app/GameFolders.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFile.h"
#include "engine/storage/DataFileError.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIo.h"
#include "game/economy/EconomyData.h"
#include "game/session/CuePalette.h"
#include "game/tutorial/TutorialData.h"
#include "game/ui/Links.h"
#include "game/world/MapLayout.h"
#include "services/core/CurrentBuildConfig.h"
#include "services/core/SoundBank.h"

namespace {

using farmshop::EconomyData;

constexpr std::array<std::string_view, 11> kEconomyFiles = {
    "sprites.json",         "balance.json", "art.json",   "items.json",    "storages.json",
    "workers.json",         "builds.json",  "shops.json", "upgrades.json", "missions.json",
    "offline_earnings.json"};
constexpr std::string_view kMapFile = "maps/farm.json";

// A copy of the shipped data whose files the inputs replace one at a time, and the shipped
// economy the map is checked against.
struct ShippedData {
    ShippedData()
        : shippedRoot(engine::ResolveDataRoot(farmshop::GameFolders(), std::nullopt)),
          economy(EconomyData::Load(shippedRoot)),
          layout(farmshop::MapLayout::Load(shippedRoot, "farm", economy)) {
        std::filesystem::copy(shippedRoot, root.Path(), std::filesystem::copy_options::recursive);
        engine::Log::SetConsoleOutput(false);
    }

    std::filesystem::path shippedRoot;
    farmshop::FuzzFolder root;
    EconomyData economy;
    farmshop::MapLayout layout;
};

void LoadEconomyWith(const ShippedData& shipped, std::string_view name, std::string_view text) {
    shipped.root.Write(name, text);
    try {
        EconomyData::Load(shipped.root.Path());
    } catch (const engine::DataFileError&) {
    }
    shipped.root.Write(name, *engine::ReadFileIfExists(shipped.shippedRoot / name));
}

void ReadMap(const ShippedData& shipped, std::string_view text) {
    try {
        const engine::DataFile file = engine::DataFile::Parse(text, "data/maps/farm.json");
        farmshop::MapLayout::Read(file.Reader(), shipped.economy);
    } catch (const engine::DataFileError&) {
    }
}

void ReadTutorial(const ShippedData& shipped, std::string_view text) {
    try {
        const engine::DataFile file = engine::DataFile::Parse(text, "data/tutorial.json");
        farmshop::TutorialData::Read(file.Reader(), shipped.economy, shipped.layout);
    } catch (const engine::DataFileError&) {
    }
}

void ReadLinks(std::string_view text) {
    try {
        const engine::DataFile file = engine::DataFile::Parse(text, "data/links.json");
        farmshop::Links::Read(file.Reader());
    } catch (const engine::DataFileError&) {
    }
}

void ReadPalettes(std::string_view text) {
    try {
        const engine::DataFile file = engine::DataFile::Parse(text, "data/palettes.json");
        farmshop::CuePalettes::Read(file.Reader());
    } catch (const engine::DataFileError&) {
    }
}

void ReadBuildConfig(std::string_view text) {
    try {
        const engine::DataFile file = engine::DataFile::Parse(text, "data/build_config.json");
        const auto config = farmshop::CurrentBuildConfig::Read(file.Reader());
        for (const farmshop::EnvironmentVariable& variable : config.EnvironmentVariables()) {
            config.GetEnvironmentBoolVariable(variable.key);
        }
    } catch (const engine::DataFileError&) {
    }
}

void ReadSounds(std::string_view text) {
    try {
        const engine::DataFile file = engine::DataFile::Parse(text, "data/sounds.json");
        const farmshop::SoundBank bank = farmshop::SoundBank::Read(file.Reader());
        bank.music->Samples();
        for (const auto& [id, clips] : bank.sounds) {
            for (const engine::ClipPtr& clip : clips) {
                clip->Samples();
            }
        }
    } catch (const engine::DataFileError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ShippedData shipped;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos) {
        return 0;
    }
    const std::string_view name = input.substr(0, lineEnd);
    const std::string_view text = input.substr(lineEnd + 1);
    if (name == kMapFile) {
        ReadMap(shipped, text);
    } else if (name == farmshop::TutorialData::FileName) {
        ReadTutorial(shipped, text);
    } else if (name == farmshop::SoundBank::FileName) {
        ReadSounds(text);
    } else if (name == farmshop::Links::FileName) {
        ReadLinks(text);
    } else if (name == farmshop::CuePalettes::FileName) {
        ReadPalettes(text);
    } else if (name == farmshop::CurrentBuildConfig::FileName) {
        ReadBuildConfig(text);
    } else if (std::find(kEconomyFiles.begin(), kEconomyFiles.end(), name) != kEconomyFiles.end()) {
        LoadEconomyWith(shipped, name, text);
    }
    return 0;
}
