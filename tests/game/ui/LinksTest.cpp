#include "game/ui/Links.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/GameFolders.h"
#include "engine/storage/DataFileError.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIo.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

TEST(Links, TheShippedPrivacyPolicyIsAnHttpsAddress) {
    const Links links = Links::Load(engine::ResolveDataRoot(GameFolders(), std::nullopt));
    EXPECT_EQ(links.privacyPolicy, "https://farmshop.example/privacy");
}

// An address the browser would refuse fails at start, naming the file and the field.
TEST(Links, ABadAddressFailsTheLoadNamingFileAndField) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"PrivacyPolicy": "ftp://farmshop.example/privacy"})",
         "data/links.json: field 'PrivacyPolicy': is not an http or https address without spaces"},
        {R"({"PrivacyPolicy": "https://farmshop.example/privacy policy"})",
         "data/links.json: field 'PrivacyPolicy': is not an http or https address without spaces"},
        {R"({"PrivacyPolicy": ""})",
         "data/links.json: field 'PrivacyPolicy': is not an http or https address without spaces"},
        {R"({"PrivacyPolicy": 5})", "data/links.json: field 'PrivacyPolicy': expected"},
        {R"({})", "data/links.json: field 'PrivacyPolicy'"},
    };
    for (const Case& c : cases) {
        engine::TempFolder temp;
        const std::filesystem::path root = temp / "data";
        std::filesystem::create_directory(root);
        engine::WriteFileAtomically(root / "links.json", c.json);
        try {
            Links::Load(root);
            ADD_FAILURE() << c.json << " loaded";
        } catch (const engine::DataFileError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message))
                << c.json << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace farmshop
