/*
 * Checks that events written to a SQLite file come back as they were, and that a store which
 * cannot use its file logs the trouble once and lets the program go on. Events and settings go in
 * through Append and SetSetting; Wait comes before the counters are read, and ending the store's
 * scope also brings what was appended to the disk. ReadAll takes the path instead of a store, so
 * the tests can look at the file on its own.
 */
#include "engine/storage/EventStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "tests/support/LogMentions.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Session, user and time are fixed and the source is left at its default, so events differ in name
// and values alone. The time in milliseconds is too large for 32 bits.
StoredEvent Event(std::string name, std::vector<std::pair<std::string, EventValue>> values) {
    return {.name = std::move(name),
            .values = std::move(values),
            .sessionId = "s1",
            .userId = "u1",
            .unixMilliseconds = 1'700'000'000'123};
}

TEST(EventStore, KeepsEventsInOrderWithTheirTypedValues) {
    TempFolder folder;
    const auto file = folder / "events.sqlite";
    // These values would show a lossy round trip: the largest int64 has no exact double, and 0 and
    // false differ in type alone, though SQLite has no boolean type of its own. The text literal
    // is split because \x01b would be read as a single escape.
    const std::vector<StoredEvent> events = {
        Event("typed", {{"flag", true},
                        {"small", std::int32_t{-7}},
                        {"big", std::int64_t{std::numeric_limits<std::int64_t>::max()}},
                        {"ratio", 0.25},
                        {"far", std::numeric_limits<double>::infinity()},
                        {"text", std::string("a\x01"
                                             "b")}}),
        Event("no values", {}),
        Event("zero as an int, not a bool", {{"z", std::int32_t{0}}, {"f", false}}),
    };
    {
        EventStore store(file);
        for (const StoredEvent& event : events) {
            store.Append(event);
        }
        store.Wait();
        // Read after Wait, so that the count covers the three events.
        EXPECT_EQ(store.Written(), 3);
    }
    EXPECT_EQ(EventStore::ReadAll(file), events);
}

// Files written before events named their source: read as they are, and given the column when a
// store opens them, so the next SDK's events are told apart from the old ones.
TEST(EventStore, AFileWithoutSourcesReadsAndThenKeepsThem) {
    TempFolder folder;
    const auto file = folder / "events.sqlite";
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
        const SqliteDatabase database(raw);
        Execute(raw,
                "CREATE TABLE events (id INTEGER PRIMARY KEY, name TEXT NOT NULL, session_id TEXT "
                "NOT NULL, user_id TEXT NOT NULL, unix_ms INTEGER NOT NULL);"
                "CREATE TABLE event_values (event_id INTEGER NOT NULL, position INTEGER NOT NULL, "
                "key TEXT NOT NULL, type TEXT NOT NULL, value, PRIMARY KEY (event_id, position));"
                "INSERT INTO events VALUES (1, 'old', 's0', 'u0', 5);");
    }
    // No store has opened the file yet, so ReadAll itself has to cope with the missing column and
    // gives an empty source.
    ASSERT_EQ(EventStore::ReadAll(file).size(), 1u);
    EXPECT_EQ(EventStore::ReadAll(file)[0].source, "");
    {
        EventStore store(file);
        StoredEvent event = Event("new", {});
        event.source = "attribution";
        store.Append(event);
    }
    const auto events = EventStore::ReadAll(file);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].source, "");
    EXPECT_EQ(events[1].source, "attribution");
}

TEST(EventStore, ReadsANanBackAsANan) {
    TempFolder folder;
    {
        EventStore store(folder / "events.sqlite");
        // SQLite stores a NaN as NULL, so the value alone does not say that it was a double. The
        // type is therefore checked below before the value, and isnan is used because a NaN does
        // not equal itself.
        store.Append(Event("nan", {{"x", std::numeric_limits<double>::quiet_NaN()}}));
    }
    const auto events = EventStore::ReadAll(folder / "events.sqlite");
    ASSERT_EQ(events.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<double>(events[0].values[0].second));
    EXPECT_TRUE(std::isnan(std::get<double>(events[0].values[0].second)));
}

TEST(EventStore, SettingsOutliveTheProcessAndLaterRunsAppend) {
    TempFolder folder;
    const auto file = folder / "events.sqlite";
    {
        EventStore store(file);
        store.SetSetting("user_id", "abc");
        store.Append(Event("first run", {}));
    }
    EventStore store(file);
    // Read by a second store after the first one closed, so the value came from the file. An
    // unknown setting gives an empty string and no error.
    EXPECT_EQ(store.Setting("user_id"), "abc");
    EXPECT_EQ(store.Setting("unknown"), "");
    store.Append(Event("second run", {}));
    store.Wait();
    EXPECT_EQ(store.Written(), 1);  // this run's only
    const auto events = EventStore::ReadAll(file);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].name, "second run");
}

TEST(EventStore, ADamagedFileIsLoggedOnceAndEventsAreDropped) {
    TempFolder folder;
    const auto file = folder / "events.sqlite";
    // The file has no SQLite header and so is no database. The temporary stream closes at the end
    // of the statement, before the store opens the file.
    std::ofstream(file, std::ios::binary) << std::string(4096, 'x');
    LogCapture log;
    {
        EventStore store(file);
        store.Append(Event("lost", {}));
        store.SetSetting("user_id", "abc");
        store.Append(Event("lost too", {}));
        store.Wait();
        EXPECT_FALSE(store.Healthy());
        EXPECT_EQ(store.Written(), 0);
        EXPECT_EQ(store.Setting("user_id"), "abc");  // this run still has it
    }
    // Two events and a setting could not be written, yet there is a single error and it names the
    // file.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Mentions(log, LogLevel::Error, file.string()));
    // The store swallows the failure and carries on, whereas ReadAll passes it to its caller.
    EXPECT_THROW(EventStore::ReadAll(file), SqliteError);
}

TEST(EventStore, AnUnwritableFolderIsLoggedOnce) {
    TempFolder folder;
    LogCapture log;
    {
        // SQLite creates a missing file but not a missing folder, so the open fails.
        EventStore store(folder / "missing" / "events.sqlite");
        store.Append(Event("lost", {}));
        store.Wait();
        EXPECT_FALSE(store.Healthy());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine
