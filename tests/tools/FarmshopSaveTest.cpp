// Runs the built farmshop-save the way a developer does: arguments, stdin, stdout, stderr, status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/EventStore.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

struct ToolRun {
    // Stays -1 unless the command exited normally, so it matches no real exit status.
    int status = -1;
    std::string out;
    std::string err;
};

// Each test in a folder of its own, so two builds running the suite at once never share one.
class FarmshopSave : public testing::Test {
protected:
    // Runs the tool through the shell with its three streams tied to files in the test's folder,
    // then reads the outputs back. The arguments go into the command line unchanged, so callers
    // must quote paths and special characters for the shell themselves.
    ToolRun Run(const std::string& arguments, const std::string& input = "") {
        // Written on each run, so a call without input reads an empty file and not what an earlier
        // call piped in.
        Write(_folder / "in", input);
        std::string command = std::string("'") + FARMSHOP_SAVE_TOOL + "' " + arguments + " <'" +
                              Path("in") + "' >'" + Path("out") + "' 2>'" + Path("err") + "'";
        int result = std::system(command.c_str());
        // WEXITSTATUS has a meaning only when WIFEXITED holds.
        return {WIFEXITED(result) ? WEXITSTATUS(result) : -1, Read(_folder / "out"),
                Read(_folder / "err")};
    }

    std::string Path(const char* name) const { return (_folder / name).string(); }
    // Does not create the folder: `set` is expected to work without it, while tests that put files
    // there themselves create it first.
    std::string StoreOption() const { return "--data-dir '" + Path("data") + "'"; }

private:
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    engine::TempFolder _folder;
};

TEST_F(FarmshopSave, DecodesAnArgumentOrStandardInputAsJson) {
    EXPECT_EQ(Run("decode ewEkBENhc2hpAAAABQ==").out, "{\n  \"Cash\": 5\n}\n");
    // The input ends in a newline, as the output of encode does, so the result of one command can
    // be piped into the other.
    ToolRun piped = Run("decode", "ewIkAWEkAWIjASMA\n");
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, "{\n  \"a\": \"b\",\n  \"b\": \"a\"\n}\n");
}

TEST_F(FarmshopSave, EncodesJsonKeepingKeyOrderAndKinds) {
    ToolRun run = Run("encode", R"({"a":"b","b":"a"})");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "ewIkAWEkAWIjASMA\n");
    // 2.0 stays a float and 2 an integer on the way back.
    ToolRun round = Run("decode", Run("encode", R"({"z":2.0,"y":2,"x":[1e3]})").out);
    // Kinds and key order survive the round trip, but not spelling: 1e3 comes back as 1000.0, and
    // z, y, x are not sorted.
    EXPECT_EQ(round.out, "{\n  \"z\": 2.0,\n  \"y\": 2,\n  \"x\": [\n    1000.0\n  ]\n}\n");
}

TEST_F(FarmshopSave, EncodesAJsonFile) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // tool opens it.
    std::ofstream(Path("record.json")) << R"({"Cash":5})";
    EXPECT_EQ(Run("encode '" + Path("record.json") + "'").out, "ewEkBENhc2hpAAAABQ==\n");
}

TEST_F(FarmshopSave, FailsWithStatusOneAndTheMessageOnStandardError) {
    struct Case {
        std::string arguments;
        std::string input;
        std::string message;
    };
    // 2147483648 is one more than the largest signed 32-bit integer, 2147483647. The nested case
    // goes 100,000 arrays deep against a limit of 64 and must still end in a message and status 1,
    // which a crash would not give.
    for (const Case& c :
         {Case{"decode ewA", "", "The save string is not valid Base64.\n"},
          Case{"decode", "ewEkAWFB", "Unknown type with byte A!\n"},
          Case{"decode ''", "", "Unexpected end of stream!\n"},
          Case{"encode", R"({"a":2147483648})",
               "The integer 2147483648 is outside the 32-bit range of a save.\n"},
          Case{"encode", "[1]", "A save record is a JSON object, not an array.\n"},
          Case{"encode",
               R"({"a": )" + std::string(100'000, '[') + std::string(100'000, ']') + R"(, "b": 1})",
               "stdin: arrays and objects nested deeper than 64 levels\n"},
          Case{"encode '" + Path("missing.json") + "'", "",
               "Cannot read " + Path("missing.json") + ".\n"}}) {
        SCOPED_TRACE(c.arguments);
        ToolRun run = Run(c.arguments, c.input);
        EXPECT_EQ(run.status, 1);
        // Nothing may reach standard output on failure, so a script never takes part of a result
        // for a whole one.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.message);
    }
}

TEST_F(FarmshopSave, RejectsUnknownCommandsWithStatusOne) {
    struct Case {
        std::string arguments;
        std::string message;
    };
    // The third case puts an option and its value before the command: the tool must skip both and
    // still name `explode` as the unknown word.
    for (const Case& c :
         {Case{"", "A subcommand is required"}, Case{"explode", "Unknown subcommand 'explode'"},
          Case{"--data-dir '" + Path("data") + "' explode", "Unknown subcommand 'explode'"},
          Case{"decode ewA= more", "The following argument was not expected: more"}}) {
        SCOPED_TRACE(c.arguments);
        ToolRun run = Run(c.arguments);
        EXPECT_EQ(run.status, 1);
        // Only part of the text is compared, so the tool may print more around the message.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Asking for help is not an error, unlike giving no command at all.
    EXPECT_EQ(Run("--help").status, 0);
}

TEST_F(FarmshopSave, SetsAndGetsPreferencesOfEachType) {
    ASSERT_EQ(Run("set tutorialStep 3 --int " + StoreOption()).status, 0);
    ASSERT_EQ(Run("set Volume 0.5 --float " + StoreOption()).status, 0);
    ASSERT_EQ(Run("set TOSStatus accepted " + StoreOption()).status, 0);
    EXPECT_EQ(Run("get tutorialStep " + StoreOption()).out, "3\n");
    EXPECT_EQ(Run("get Volume " + StoreOption()).out, "0.5\n");
    EXPECT_EQ(Run("get TOSStatus " + StoreOption()).out, "accepted\n");
    // Keys are listed in byte order, not in the order they were set: capitals sort before small
    // letters, so tutorialStep comes last.
    EXPECT_EQ(Run("keys " + StoreOption()).out, "TOSStatus\nVolume\ntutorialStep\n");

    ToolRun missing = Run("get Nothing " + StoreOption());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "No preference with key Nothing.\n");
    // With --int the value has to be a number; text is refused instead of being stored as a
    // string.
    EXPECT_EQ(Run("set tutorialStep many --int " + StoreOption()).status, 1);
}

TEST_F(FarmshopSave, ReadingAFolderWithoutAStoreLeavesItWithout) {
    std::filesystem::create_directories(Path("data"));
    // An absent store counts as an empty one for keys and dump, while get fails because the key it
    // was asked for does not exist.
    EXPECT_EQ(Run("keys " + StoreOption()).out, "");
    EXPECT_EQ(Run("get Volume " + StoreOption()).status, 1);
    EXPECT_EQ(Run("dump " + StoreOption()).out,
              "{\n  \"MapSaveData\": null,\n  \"PlayerSaveData\": null\n}\n");
    // None of the three reading commands may create the store as a side effect.
    EXPECT_TRUE(std::filesystem::is_empty(Path("data")));
}

TEST_F(FarmshopSave, DumpNamesADamagedSaveAndStillPrintsTheOther) {
    ASSERT_EQ(Run("set MapSaveData ewEkBENhc2hpAAAABQ== " + StoreOption()).status, 0);
    // `set` stores the text without checking that it decodes, so the damage shows only when dump
    // reads it. The quotes keep the shell from treating the marks specially.
    ASSERT_EQ(Run("set PlayerSaveData '!!' " + StoreOption()).status, 0);
    ToolRun run = Run("dump " + StoreOption());
    EXPECT_EQ(run.status, 1);
    // The damaged save is left out altogether, because null already stands for a save that was
    // never stored.
    EXPECT_EQ(run.out, "{\n  \"MapSaveData\": {\n    \"Cash\": 5\n  }\n}\n");
    EXPECT_EQ(run.err, "PlayerSaveData is damaged: The save string is not valid Base64.\n");
}

TEST_F(FarmshopSave, DumpsBothSavesDecoded) {
    ASSERT_EQ(Run("set MapSaveData ewEkBENhc2hpAAAABQ== " + StoreOption()).status, 0);
    ToolRun run = Run("dump " + StoreOption());
    // A save that is merely absent does not make dump fail; only a damaged one gives status 1.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\n  \"MapSaveData\": {\n    \"Cash\": 5\n  },\n  \"PlayerSaveData\": null\n}\n");
}

TEST_F(FarmshopSave, PrintsTheStoredAnalyticsEventsAsJsonLinesInOrder) {
    EXPECT_EQ(Run("events " + StoreOption()).out, "") << "no store: no events";
    std::filesystem::create_directories(Path("data"));
    {
        // The enclosing block destroys the store before the tool opens the same file from its own
        // process.
        engine::EventStore store(std::filesystem::path(Path("data")) / "analytics.sqlite");
        // Covers text, a boolean, both integer widths and a fraction. 1 << 40 is 1099511627776,
        // too large for 32 bits, so it shows that wide integers print in full.
        store.Append({.name = "installation",
                      .values = {{"name", std::string("installation")},
                                 {"st1", std::string("launch")},
                                 {"online", false},
                                 {"step", std::int32_t{3}},
                                 {"big", std::int64_t{1} << 40},
                                 {"ratio", 0.5}}});
        store.Append({.name = "ping", .values = {{"name", std::string("ping")}}});
        // No values are given here, and the output must still carry an empty params object.
        store.Append({.name = "app_launch", .source = "attribution"});
    }
    ToolRun run = Run("events " + StoreOption());
    EXPECT_EQ(run.status, 0) << run.err;
    // An event without a source is from before the SDKs shared the file: the Pax SDK's.
    EXPECT_EQ(run.out, R"({"sdk":"pax","event":"installation","params":{"name":"installation",)"
                       R"("st1":"launch","online":false,"step":3,"big":1099511627776,"ratio":0.5}})"
                       "\n"
                       R"({"sdk":"pax","event":"ping","params":{"name":"ping"}})"
                       "\n"
                       R"({"sdk":"attribution","event":"app_launch","params":{}})"
                       "\n");
}

TEST_F(FarmshopSave, EventsNamesADamagedStore) {
    std::filesystem::create_directories(Path("data"));
    // A file full of x is not an SQLite database. It must be reported as damaged, not read as a
    // store without events.
    std::ofstream(Path("data") + "/analytics.sqlite", std::ios::binary) << std::string(4096, 'x');
    ToolRun run = Run("events " + StoreOption());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("not a database"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace farmshop
