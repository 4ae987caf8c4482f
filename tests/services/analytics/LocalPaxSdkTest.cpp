/*
 * Checks what the local SDK keeps from run to run and what it renews. Two SDK objects are made one
 * after the other on the same file, as two runs of the program, with a clock that the test moves
 * by hand. The events are then read back from the file, so the checks cover what was stored and
 * not what the objects remember.
 */
#include "services/analytics/LocalPaxSdk.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

using namespace std::chrono_literals;

TEST(LocalPaxSdk, KeepsEachEventWithItsSessionUserAndTime) {
    engine::TempFolder folder;
    const auto file = folder / LocalPaxSdk::FileName;
    auto now = std::chrono::system_clock::time_point(1'700'000'000s);
    std::string user;
    std::string firstSession;
    {
        // The block closes the store before the next one opens the file, so the user id can only
        // be carried over on disk.
        engine::EventStore store(file);
        LocalPaxSdk pax(store, {}, [&now] { return now; });
        user = pax.UserId();
        firstSession = pax.SessionId();
        pax.LogEvent({{"name", std::string("installation")}, {"st1", std::string("launch")}});
        now += 250ms;
        pax.LogEvent({{"name", std::string("ping")}, {"n", std::int64_t{2}}});
    }
    {
        engine::EventStore store(file);
        LocalPaxSdk pax(store, {}, [&now] { return now; });
        EXPECT_EQ(pax.UserId(), user) << "the user stays from run to run";
        EXPECT_NE(pax.SessionId(), firstSession) << "each run has a session of its own";
        pax.LogEvent({{"name", std::string("next run")}});
    }
    const auto events = engine::EventStore::ReadAll(file);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "installation");
    EXPECT_EQ(events[0].unixMilliseconds, 1'700'000'000'000);
    EXPECT_EQ(events[1].unixMilliseconds, 1'700'000'000'250);
    // The values keep the order in which they were logged: sorted by key, "n" would come before
    // "name".
    EXPECT_EQ(events[1].values[1],
              (std::pair<std::string, engine::EventValue>{"n", std::int64_t{2}}));
    EXPECT_EQ(events[1].sessionId, firstSession);
    EXPECT_NE(events[2].sessionId, firstSession);
    for (const auto& event : events) {
        EXPECT_EQ(event.userId, user);
    }
    // The same form that the ORB service demands of a new user id: 64 characters, digits and
    // lower-case letters only.
    EXPECT_EQ(user.size(), 64u);
    EXPECT_EQ(user.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos);
}

}  // namespace
}  // namespace farmshop
