/*
 * Checks that an id finds its own entry until that entry is removed, and nothing afterwards, even
 * when the slot serves a new entry. An id pairs a slot index with a generation, which tells
 * successive users of one slot apart. The main test replays each list of steps in kCases through
 * Apply on a fresh pool, then compares lookups, slot sharing, size and visited values with the
 * case. Separate tests cover made-up ids, retired values, stable addresses and reuse without
 * allocation.
 */
#include "engine/core/SlotPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

using Pool = SlotPool<char>;

// Retire and Release split a removal in two: Retire ends the id, and Release then lets the slot be
// used again.
enum class Op { Add, Remove, Retire, Release, Clear };

// Add stores the step's name as the value and keeps the id under that name; the other steps act
// on the id of that name (Clear ignores it).
struct Step {
    Op op;
    // The default lets a Clear step be written without a name.
    char name = 0;
};

struct Case {
    const char* what;
    std::vector<Step> steps;
    // Letters must be in ascending order, because the visited values are sorted before they are
    // compared with this string. Its length is also the expected pool size.
    std::string live;      // names whose ids still find their own value
    std::string gone;      // names whose ids find nothing
    // Read two letters at a time: "ac" means that a and c had the same index.
    std::string sameSlot;  // pairs of names whose ids share a slot index
};

// In the retired case b is added while a's slot is held back and so goes elsewhere; after the
// release c takes that slot, hence the pair "ac".
const std::vector<Case> kCases = {
    {"a removed entry reads as gone", {{Op::Add, 'a'}, {Op::Remove, 'a'}}, "", "a", ""},
    {"a stale id does not name the entry reusing its slot",
     {{Op::Add, 'a'}, {Op::Remove, 'a'}, {Op::Add, 'b'}},
     "b",
     "a",
     "ab"},
    {"removing through a stale id leaves the slot's new entry alone",
     {{Op::Add, 'a'}, {Op::Remove, 'a'}, {Op::Add, 'b'}, {Op::Remove, 'a'}},
     "b",
     "a",
     "ab"},
    {"removing twice ends the entry once",
     {{Op::Add, 'a'}, {Op::Add, 'b'}, {Op::Remove, 'a'}, {Op::Remove, 'a'}},
     "b",
     "a",
     ""},
    {"entries around a removed one keep their ids",
     {{Op::Add, 'a'}, {Op::Add, 'b'}, {Op::Add, 'c'}, {Op::Remove, 'b'}},
     "ac",
     "b",
     ""},
    {"a retired slot is not reused before its release",
     {{Op::Add, 'a'}, {Op::Retire, 'a'}, {Op::Add, 'b'}, {Op::Release, 'a'}, {Op::Add, 'c'}},
     "bc",
     "a",
     "ac"},
    {"clear ends every entry and the slots serve new ones",
     {{Op::Add, 'a'}, {Op::Add, 'b'}, {Op::Clear}, {Op::Add, 'c'}, {Op::Add, 'd'}},
     "cd",
     "ab",
     ""},
};

void Apply(Pool& pool, std::map<char, Pool::Id>& ids, const Step& step) {
    switch (step.op) {
        case Op::Add:
            // Adding a name twice would overwrite its first id, so each case uses a new letter for
            // each entry.
            ids[step.name] = pool.Add(step.name);
            break;
        case Op::Remove:
            pool.Remove(ids.at(step.name));
            break;
        case Op::Retire:
            pool.Retire(ids.at(step.name));
            break;
        case Op::Release:
            // Release takes the bare index, as the id stopped naming an entry when it was retired.
            pool.Release(ids.at(step.name).index);
            break;
        case Op::Clear:
            pool.Clear();
            break;
    }
}

TEST(SlotPool, IdsNameTheirOwnEntryUntilItIsRemoved) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Pool pool;
        std::map<char, Pool::Id> ids;
        for (const Step& step : c.steps) {
            Apply(pool, ids, step);
        }
        for (char name : c.live) {
            // A null result must end the test here, because the next line dereferences it.
            ASSERT_NE(pool.Find(ids[name]), nullptr) << name;
            EXPECT_EQ(*pool.Find(ids[name]), name);
        }
        for (char name : c.gone) {
            EXPECT_FALSE(pool.Contains(ids[name])) << name;
            EXPECT_EQ(pool.Find(ids[name]), nullptr) << name;
        }
        for (std::size_t i = 0; i + 1 < c.sameSlot.size(); i += 2) {
            EXPECT_EQ(ids[c.sameSlot[i]].index, ids[c.sameSlot[i + 1]].index);
        }
        EXPECT_EQ(pool.Size(), c.live.size());
        std::string visited;
        // The visiting order is left open by sorting. Equal strings then show that each live entry
        // was visited once and no ended one was.
        pool.ForEach([&visited](char value) { visited += value; });
        std::sort(visited.begin(), visited.end());
        EXPECT_EQ(visited, c.live);
    }
}

TEST(SlotPool, NoIdNamesAFreeSlot) {
    Pool pool;
    const Pool::Id removed = pool.Add('a');
    pool.Remove(removed);

    EXPECT_FALSE(pool.Contains(Pool::Id{}));
    // The free slot's own generation, as a made-up id would carry it.
    EXPECT_FALSE(pool.Contains({removed.index, removed.generation + 1}));
    // Only one slot has been used, so this index lies beyond it and must be turned down rather
    // than read.
    EXPECT_FALSE(pool.Contains({removed.index + 1, removed.generation}));
}

TEST(SlotPool, RetiredValueStaysUntouchedUntilReleased) {
    Pool pool;
    const Pool::Id id = pool.Add('a');

    pool.Retire(id);
    // If the retired slot were reused too early, this value would overwrite the 'a' read below.
    pool.Add('b');

    EXPECT_EQ(pool[id], 'a');
}

TEST(SlotPool, DequeStorageKeepsValuesInPlaceWhileThePoolGrows) {
    // Growing a std::deque at its end leaves existing elements where they are, whereas a
    // std::vector may move them all when it reallocates.
    SlotPool<int, int, std::deque> pool;
    const auto first = pool.Add(7);
    const int* address = pool.Find(first);
    for (int i = 0; i < 10000; ++i) {
        pool.Add(i);
    }
    EXPECT_EQ(pool.Find(first), address);
    EXPECT_EQ(*address, 7);
}

TEST(SlotPool, SteadyAddAndRemoveAllocatesNothingOnceWarmed) {
    if (!farmshop::testing::AllocationCountingAvailable()) {
        GTEST_SKIP() << "allocation counting is off under the sanitizers";
    }
    SlotPool<int> pool;
    std::vector<SlotPool<int>::Id> ids;
    ids.reserve(256);
    // Even positions go through Retire and Release, odd ones through Remove, so both ways of
    // freeing a slot are measured. Each cycle ends with an empty pool, ready to take the next 256
    // entries in the same slots.
    auto cycle = [&] {
        for (int i = 0; i < 256; ++i) {
            ids.push_back(pool.Add(i));
        }
        for (std::size_t i = 0; i < ids.size(); i += 2) {
            pool.Retire(ids[i]);
            pool.Release(ids[i].index);
        }
        for (std::size_t i = 1; i < ids.size(); i += 2) {
            pool.Remove(ids[i]);
        }
        ids.clear();
    };
    // The warm-up cycle grows the pool's storage to its full size, so its allocations fall before
    // the first count.
    cycle();
    const std::size_t before = farmshop::testing::AllocationCount();
    // Without this check a counter that never moves would make the zero difference below pass for
    // nothing.
    ASSERT_GT(before, 0u) << "the counting operator new is not in use";
    for (int round = 0; round < 10; ++round) {
        cycle();
    }
    EXPECT_EQ(farmshop::testing::AllocationCount() - before, 0u);
    EXPECT_EQ(pool.Size(), 0u);
}

}  // namespace
}  // namespace engine
