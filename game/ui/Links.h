#pragma once
// The web addresses the screens open, from the designer data's links.json:
//
//   { "PrivacyPolicy": "https://farmshop.example/privacy" }
//
//   Links links = Links::Load(folders.dataRoot);   // throws DataFileError
//
// Each must be an http or https address without spaces (engine::IsWebAddress); anything else
// fails the load, naming the file and the field, instead of being refused at the player's tap.
#include <filesystem>
#include <string>

namespace engine {
class DataReader;
}

namespace farmshop {

struct Links {
    static constexpr const char* FileName = "links.json";

    std::string privacyPolicy;  // empty: the scene was built without the designer data's links

    static Links Read(const engine::DataReader& root);
    static Links Load(const std::filesystem::path& dataRoot);
};

}  // namespace farmshop
