/*
 * Checks reading a file as raw bytes and replacing one so that a failure leaves the old content.
 * WriteFileAtomically works through a neighbour with .tmp added to the name, and the tests block
 * that path to make a write fail.
 */
#include "engine/storage/FileIo.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(FileIo, ReadsBytesExactlyAndMissingFileAsNothing) {
    TempFolder folder;
    // The length is passed because the text contains a nul, at which the string would otherwise
    // end.
    const std::string bytes = std::string("\xEF\xBB\xBF{\0}\r\n", 7);
    WriteText(folder / "file", bytes);
    EXPECT_EQ(ReadFileIfExists(folder / "file"), bytes);
    EXPECT_EQ(ReadFileIfExists(folder / "missing"), std::nullopt);
    // A folder is there but cannot be read as a file, so this is an error and not the empty result
    // of a missing file.
    EXPECT_THROW(ReadFileIfExists(folder.Path()), FileIoError);
}

TEST(FileIo, AtomicWriteReplacesTheWholeFile) {
    TempFolder folder;
    // Longer than its replacement, so any leftover of the old content would show.
    WriteText(folder / "record", "a much longer previous content");
    WriteFileAtomically(folder / "record", "new");
    EXPECT_EQ(ReadText(folder / "record"), "new");
    EXPECT_FALSE(std::filesystem::exists(folder / "record.tmp"));
}

// The temporary file is where a write fails first: a full disk, or something in the way.
TEST(FileIo, FailedWriteKeepsThePreviousContent) {
    struct Case {
        const char* name;
        void (*block)(const std::filesystem::path& temporary);
    };
    const Case cases[] = {
        {"disk full",
         [](const std::filesystem::path& temporary) {
             // This device can be opened, but writes to it fail for lack of space. The folder in
             // the next case already fails at the open.
             std::filesystem::create_symlink("/dev/full", temporary);
         }},
        {"folder in the way",
         [](const std::filesystem::path& temporary) {
             std::filesystem::create_directory(temporary);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteText(folder / "record", "previous");
        c.block(folder / "record.tmp");
        try {
            WriteFileAtomically(folder / "record", std::string(100000, 'x'));
            FAIL() << "expected an error";
        } catch (const FileIoError& error) {
            EXPECT_NE(std::string(error.what()).find((folder / "record.tmp").string()),
                      std::string::npos)
                << error.what();
        }
        EXPECT_EQ(ReadText(folder / "record"), "previous");
    }
}

}  // namespace
}  // namespace engine
