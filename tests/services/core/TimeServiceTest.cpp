/*
 * Runs TimeService on a fake boot clock and wall clock, with its record in a temporary folder. The
 * first run stores the boot seconds as a snapshot and the gap to local wall time as an offset, and
 * the current time is then the boot clock plus that offset and any debug shift. Tests move the
 * clocks between calls of Start, each a new run, to see whether the calibration is kept or made
 * again. Debug commands are run by name through a recording registry.
 */
#include "services/core/TimeService.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/DataFileError.h"
#include "engine/storage/FileIo.h"
#include "services/core/TimeHelper.h"
#include "tests/services/core/RecordingCommandHandlers.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

using namespace std::chrono_literals;
using engine::LogLevel;
using engine::LogLine;

// 2024-03-10 12:00:00 UTC, in a zone two hours ahead.
constexpr std::chrono::sys_seconds kWallUtc{
    std::chrono::sys_days{std::chrono::year{2024} / 3 / 10} + 12h};
constexpr TimeSpan kZone = 2h;
constexpr DateTime kWallLocal{kWallUtc.time_since_epoch() + kZone};

class TimeServiceTest : public ::testing::Test {
protected:
    // One run of the application: a fresh data service over the same folder, as after a restart
    // of the game, with the clocks as they stand now.
    TimeService& Start() {
        // The old service must go first, because it was built on the data service that the next
        // line destroys.
        time.reset();
        data.emplace(folder.Path(), "1.0.0");
        // The clocks read the fixture's fields at each call, so a test can move time under a
        // running service.
        time.emplace(*data, commands,
                     DeviceClocks{.bootSeconds = [this] { return boot; },
                                  .wallTime =
                                      [this] {
                                          return engine::WallTime{wall, kZone};
                                      }});
        time->Initialize();
        return *time;
    }
    // A separate data service reads the folder, so this shows what was written and not what the
    // running service has in memory. The record must already exist, as the result is dereferenced
    // unchecked.
    MonotonicClockData Stored() {
        DataService reader(folder.Path(), "1.0.0");
        return *reader.Get<MonotonicClockData>();
    }
    std::string FileText() { return engine::ReadText(folder / "MonotonicClockData.data"); }

    // Members are destroyed in reverse order, so the service goes before the data, the commands
    // and the folder it works with.
    engine::TempFolder folder;
    testing::RecordingCommandHandlers commands;
    std::optional<DataService> data;
    std::optional<TimeService> time;
    std::int64_t boot = 5'000;
    std::chrono::sys_seconds wall = kWallUtc;
};

TEST_F(TimeServiceTest, FirstRunCalibratesAgainstTheLocalWallClockAndWritesTheRecord) {
    engine::LogCapture log;
    const TimeService& service = Start();
    // Adding the boot clock back gives local time: 1710079200 - 5000 = 1710074200 is stored, and
    // 5000 seconds after boot the sum is 14:00 local time again.
    const std::int64_t offset = TimeHelper::TotalSeconds(kWallLocal) - boot;
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{
                               {LogLevel::Info, "[TimeService] Init"},
                               {LogLevel::Info, "[TimeService] IsValid False"},
                               {LogLevel::Info, "[TimeService] New Time Snapshot 5000"},
                               {LogLevel::Info, "[TimeService] MTOffset " + std::to_string(offset)},
                           }));
    EXPECT_EQ(Stored(), (MonotonicClockData{.MonotonicTimeSnapshot = 5'000,
                                            .MonotonicTimeOffset = offset,
                                            .AntiCheatEnabled = true,
                                            .DebugOffset = 0s}));
    EXPECT_NE(FileText().find(R"("AntiCheatEnabled":true,"DebugOffset":"00:00:00")"),
              std::string::npos);
    // The boot clock's time shows the local clock fields, labelled as UTC.
    EXPECT_EQ(service.CurrentDateTimeOffset(), (DateTimeOffset{kWallLocal, 0s}));
}

TEST_F(TimeServiceTest, SameBootKeepsTheStoredOffsetThoughTheWallClockMoved) {
    Start();
    const MonotonicClockData calibrated = Stored();
    // The boot clock goes from 5000 to 5600, still past the stored snapshot, so the record stays
    // valid. Only these 600 seconds count; the three days added to the wall clock do not.
    boot += 600;
    wall += std::chrono::days{3};
    engine::LogCapture log;
    const TimeService& service = Start();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[TimeService] IsValid True"));
    EXPECT_EQ(Stored(), calibrated);
    EXPECT_EQ(service.CurrentDateTimeOffset().dateTime, kWallLocal + 600s);
}

TEST_F(TimeServiceTest, RestartedDeviceIsCalibratedAgainFromTheWallClockItShows) {
    Start();
    // A reading of 40 is below the stored snapshot of 5000, as after a device restart, so the old
    // offset no longer fits and is worked out again from the wall clock.
    boot = 40;
    wall += std::chrono::days{3};
    engine::LogCapture log;
    const TimeService& service = Start();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[TimeService] IsValid False"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[TimeService] New Time Snapshot 40"));
    EXPECT_EQ(Stored().MonotonicTimeSnapshot, 40);
    EXPECT_EQ(service.CurrentDateTimeOffset().dateTime, kWallLocal + std::chrono::days{3});
}

TEST_F(TimeServiceTest, WallClockSourceFollowsTheDeviceWithItsZone) {
    const TimeService& service = Start();
    // With this switched off the time comes from the wall clock, so the result carries the zone of
    // 2 hours, where the boot clock's time has an offset of 0.
    ASSERT_TRUE(commands.Run("SetTimeAntiCheatEnabled", {"False"}));
    wall += 1h;
    EXPECT_EQ(service.CurrentDateTimeOffset(), (DateTimeOffset{kWallLocal + 1h, kZone}));
    EXPECT_FALSE(Stored().AntiCheatEnabled);
}

TEST_F(TimeServiceTest, AddCommandsShiftTheTimeAndAreKept) {
    struct Case {
        const char* command;
        const char* description;
        const char* amount;
        TimeSpan shift;
        const char* stored;
    };
    // Amounts are passed as text, the way a command line gives them. In the stored form a sign
    // comes first, and whole days stand before a dot only when there are some: -90 minutes is
    // -01:30:00 and 3 days are 3.00:00:00.
    const Case cases[] = {
        {"AddSeconds", "Adds seconds to time service debug time", "75", 75s, "00:01:15"},
        {"AddMinutes", "Adds minutes to time service debug time", "-90", -90min, "-01:30:00"},
        {"AddHours", "Adds hours to time service debug time", "5", 5h, "05:00:00"},
        {"AddDays", "Adds days to time service debug time", "3", std::chrono::days{3},
         "3.00:00:00"},
        {"AddWeeks", "Adds weeks to time service debug time", "2", std::chrono::days{14},
         "14.00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Without this the shifts of earlier cases would add up in the record, and DebugOffset
        // would not equal this command's shift alone.
        std::filesystem::remove(folder / "MonotonicClockData.data");
        // This reference is good only until the Start at the end of the round, which replaces the
        // service.
        const TimeService& service = Start();
        ASSERT_NE(commands.Find(c.command), nullptr);
        EXPECT_EQ(commands.Find(c.command)->Description, c.description);
        const DateTime before = service.CurrentDateTimeOffset().dateTime;
        ASSERT_TRUE(commands.Run(c.command, {c.amount}));
        EXPECT_EQ(service.CurrentDateTimeOffset().dateTime, before + c.shift);
        EXPECT_EQ(Stored().DebugOffset, c.shift);
        EXPECT_NE(FileText().find(std::string("\"DebugOffset\":\"") + c.stored + "\""),
                  std::string::npos);
        // The next run keeps the shift.
        EXPECT_EQ(Start().CurrentDateTimeOffset().dateTime, before + c.shift);
    }
}

TEST_F(TimeServiceTest, LogMonotonicTimeLogsTheBootClockAndWritesNothing) {
    Start();
    const std::string file = FileText();
    // Moved after the start, so the log shows that the command reads the clock when it runs and
    // does not repeat the snapshot of 5000.
    boot = 7'777;
    engine::LogCapture log;
    ASSERT_TRUE(commands.Run("LogMonotonicTime"));
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Info, "Monotonic time 7777"}}));
    EXPECT_EQ(FileText(), file);
}

TEST_F(TimeServiceTest, CommandsAreRegisteredWhileTheServiceLives) {
    Start();
    // Five commands that add time, one for the clock source and one for logging.
    EXPECT_EQ(commands.Handlers().size(), 7u);
    EXPECT_EQ(commands.Find("SetTimeAntiCheatEnabled")->Description,
              "Sets enabled state for time service anti cheat");
    EXPECT_EQ(commands.Find("LogMonotonicTime")->Description, "Logs monotonic time");
    // The registry outlives the service, so a handler left behind would call into a destroyed
    // object.
    time.reset();
    EXPECT_TRUE(commands.Handlers().empty());
}

TEST_F(TimeServiceTest, DataFileThatCannotBeReadOrWrittenStopsInitialize) {
    // Unwritable: the temporary file the data service writes through is taken by a folder.
    std::filesystem::create_directory(folder / "MonotonicClockData.data.tmp");
    data.emplace(folder.Path(), "1.0.0");
    // A first run has to write its record, so the blocked write surfaces in Initialize.
    EXPECT_THROW(TimeService(*data, commands).Initialize(), engine::FileIoError);
    std::filesystem::remove(folder / "MonotonicClockData.data.tmp");

    Start();
    std::string text = FileText();
    // Replaces the eight characters of the zero DebugOffset inside its quotes. The text is still
    // well-formed JSON, so it is the value that gets rejected.
    text.replace(text.find("00:00:00"), 8, "soon");
    engine::WriteText(folder / "MonotonicClockData.data", text);
    time.reset();
    data.emplace(folder.Path(), "1.0.0");
    EXPECT_THROW(TimeService(*data, commands).Initialize(), engine::DataFileError);
}

TEST(TimeSpanText, ReadsWhatItWritesAndRejectsOtherText) {
    const std::pair<TimeSpan, const char*> written[] = {
        {0s, "00:00:00"},
        {std::chrono::days{14}, "14.00:00:00"},
        {std::chrono::days{1} + 2h + 3min + 4s, "1.02:03:04"},
        {-(90min), "-01:30:00"},
    };
    for (const auto& [span, text] : written) {
        EXPECT_EQ(FormatTimeSpan(span), text);
        EXPECT_EQ(ParseTimeSpan(text), span) << text;
    }
    // Hours stop at 23 because full days belong before the dot, so 1.24:00:00 is refused. A minus
    // is taken only at the very front, a plus nowhere, and text after the seconds is not ignored.
    for (const char* text : {"", "12", "1:2", "00:60:00", "00:00:60", "1.24:00:00", "-", "a:b:c",
                             "00:00:00x", "+01:00:00", "1.-2:00:00"}) {
        EXPECT_EQ(ParseTimeSpan(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace farmshop
