/*
 * Checks that actions given to MainThreadSynchronizer run on the main thread: at once if the
 * caller is on it, otherwise in later frames, in queue order and ten a frame at most. Worker
 * threads do the queueing while the test thread, as the main thread, steps the frames. The
 * synchronizer is subscribed to updates while it has work and gives that up on the first frame
 * that finds the queue empty.
 */
#include "services/core/MainThreadSynchronizer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/services/core/SchedulingFixture.h"

namespace farmshop {
namespace {

class MainThreadSynchronizerTest : public SchedulingFixture {
protected:
    bool Subscribed() const {
        return world.FindModule<MainThreadSynchronizer>()->IsSubscribedToUpdate();
    }

    // Queues from a worker thread, waiting for it, so the frames after see the whole queue.
    template <class Queue>
    static void FromWorker(Queue queue) {
        std::thread worker(queue);
        worker.join();
    }
};

TEST_F(MainThreadSynchronizerTest, OnTheMainThreadRunsBeforeReturning) {
    ASSERT_EQ(MainThreadSynchronizer::MainThreadId(), std::this_thread::get_id());
    bool ran = false;
    MainThreadSynchronizer::ExecuteOnMainThread([&ran] { ran = true; });
    EXPECT_TRUE(ran);
    // An empty action is ignored: nothing is queued, so no subscription follows.
    MainThreadSynchronizer::ExecuteOnMainThread(nullptr);
    EXPECT_FALSE(Subscribed());
}

TEST_F(MainThreadSynchronizerTest, QueuedActionsRunTenAFrameInOrderThenTheDrainUnsubscribes) {
    std::vector<int> ran;
    bool allOnMain = true;
    FromWorker([&] {
        for (int i = 0; i < 25; ++i) {
            MainThreadSynchronizer::ExecuteOnMainThread([&ran, &allOnMain, i] {
                ran.push_back(i);
                allOnMain = allOnMain &&
                            std::this_thread::get_id() == *MainThreadSynchronizer::MainThreadId();
            });
        }
    });
    EXPECT_TRUE(ran.empty());
    // 25 actions take frames of 10, 10 and 5; the fourth runs none and only unsubscribes, hence
    // Subscribed is still true before it.
    const std::size_t perFrame[] = {10, 20, 25, 25};
    for (std::size_t expected : perFrame) {
        EXPECT_TRUE(Subscribed());
        Frames(1);
        EXPECT_EQ(ran.size(), expected);
    }
    EXPECT_FALSE(Subscribed());
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
    }
    EXPECT_TRUE(allOnMain);
}

TEST_F(MainThreadSynchronizerTest, ActionsQueuedWhileFramesRunAllArriveInOrder) {
    constexpr int kCount = 2000;
    std::vector<int> ran;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < kCount; ++i) {
            MainThreadSynchronizer::ExecuteOnMainThread([&ran, i] { ran.push_back(i); });
        }
        done = true;
    });
    // Ten a frame: enough frames for all, and a few to see the drain go idle.
    for (int frame = 0; frame < kCount / 10 + 3 || !done; ++frame) {
        Frames(1);
    }
    worker.join();
    // Covers the case where much is still queued at the join: 200 frames for all 2000, three to
    // spare for unsubscribing.
    Frames(kCount / 10 + 3);
    // Fatal, so the loop below cannot index past the end.
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(ran[static_cast<std::size_t>(i)], i);
    }
    EXPECT_FALSE(Subscribed());
}

TEST_F(MainThreadSynchronizerTest, AThrowingActionEndsItsBatchAndTheRestRunNextFrame) {
    engine::LogCapture log;
    std::vector<int> ran;
    FromWorker([&ran] {
        for (int i = 0; i < 12; ++i) {
            MainThreadSynchronizer::ExecuteOnMainThread([&ran, i] {
                ran.push_back(i);
                if (i == 1) {
                    throw std::runtime_error("platform said no");
                }
            });
        }
    });
    Frames(1);
    // Action 1 counts as run although it threw: it isn't called again, unlike a delayed action of
    // IntervalManager.
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    Frames(1);  // the eight left of the batch, then two more: ten in all
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    Frames(1);
    EXPECT_FALSE(Subscribed());
}

}  // namespace
}  // namespace farmshop
