/*
 * Checks that adding a newer batch of preference changes to an older one gives the batch that
 * writing both in turn would leave. A case holds both batches and the expected merge; the test
 * adds the newer batch to the older and compares the clear flag and the rows separately. A row
 * holding nullopt is a deletion and has to survive the merge as a row.
 */
#include "engine/storage/PreferenceWriter.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Rows = decltype(PreferenceChanges::rows);

struct AddCase {
    const char* name;
    PreferenceChanges older;
    PreferenceChanges newer;
    PreferenceChanges expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AddCase; failures then show the case name.
void PrintTo(const AddCase& add, std::ostream* out) {
    *out << add.name;
}

class PreferenceChangesAdd : public testing::TestWithParam<AddCase> {};

TEST_P(PreferenceChangesAdd, LeavesWhatWritingBothInTurnWouldLeave) {
    PreferenceChanges changes = GetParam().older;
    changes.Add(GetParam().newer);
    EXPECT_EQ(changes.clear, GetParam().expected.clear);
    EXPECT_EQ(changes.rows, GetParam().expected.rows);
}

// A clear in the newer batch drops the older map and step rows and leaves volume alone. A clear in
// the older batch stays set under newer rows.
INSTANTIATE_TEST_SUITE_P(
    PreferenceChanges, PreferenceChangesAdd,
    testing::Values(AddCase{"NewerValueWinsAndUntouchedRowsStay",
                            {false, Rows{{"map", "map 1"}, {"step", 2}}},
                            {false, Rows{{"map", "map 2"}, {"volume", 0.5f}}},
                            {false, Rows{{"map", "map 2"}, {"step", 2}, {"volume", 0.5f}}}},
                    AddCase{"NewerDeleteWinsOverAnOlderSet",
                            {false, Rows{{"map", "map 1"}}},
                            {false, Rows{{"map", std::nullopt}}},
                            {false, Rows{{"map", std::nullopt}}}},
                    AddCase{"NewerSetWinsOverAnOlderDelete",
                            {false, Rows{{"map", std::nullopt}}},
                            {false, Rows{{"map", 3}}},
                            {false, Rows{{"map", 3}}}},
                    AddCase{"NewerClearDropsOlderRows",
                            {false, Rows{{"map", "map 1"}, {"step", 2}}},
                            {true, Rows{{"volume", 0.5f}}},
                            {true, Rows{{"volume", 0.5f}}}},
                    AddCase{"OlderClearStaysUnderNewerRows",
                            {true, Rows{{"step", 2}}},
                            {false, Rows{{"map", "map 2"}}},
                            {true, Rows{{"map", "map 2"}, {"step", 2}}}}),
    [](const testing::TestParamInfo<AddCase>& param) { return param.param.name; });

}  // namespace
}  // namespace engine
