#include "engine/storage/DataFile.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(DataFile, OpensByNameFromTheRootAndNamesItAsTheRootFolder) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "data" / "maps");
    WriteText(temp / "data" / "maps" / "farm.json", R"({"elements": [{"id": 3}]})");

    DataFile file = DataFile::Open(temp / "data/", "maps/farm.json");
    EXPECT_EQ(file.Label(), "data/maps/farm.json");
    EXPECT_EQ(file.Reader().Array("elements").At(0).Int("id"), 3);
}

TEST(DataFile, MissingFileThrowsNamingItsPath) {
    TempFolder temp;
    try {
        DataFile::Open(temp.Path(), "balance.json");
        FAIL() << "expected an error";
    } catch (const DataFileError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find((temp / "balance.json").string()), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace engine
