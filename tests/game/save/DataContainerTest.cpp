/*
 * Checks the keyed container that saved objects are written to and read from. Reads fall into
 * groups with different answers to bad data: a scalar of the wrong kind logs an error and yields
 * the default, a collection key holding something else throws, and a storable without a usable
 * record falls back silently. Several tests pass the data through ToString and FromString to see
 * what would really be saved. The fixture gives each test an empty container and its own log
 * capture.
 */
#include "game/save/DataContainer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "engine/core/Log.h"
#include "game/save/IStorable.h"

namespace farmshop {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using namespace std::chrono;

// A small saved object: a crate of one item kind.
struct Crate : IStorable {
    std::string item = "none";
    std::int32_t count = 0;

    Crate() = default;
    Crate(std::string itemId, std::int32_t amount) : item(std::move(itemId)), count(amount) {}

    DataContainer Serialize() const override {
        DataContainer data;
        data.Set("Item", item);
        data.Set("Count", count);
        return data;
    }
    void Deserialize(DataContainer data) override {
        // The defaults equal the initial member values, so reading an empty container resets a
        // crate to none and 0.
        item = data.Get<std::string>("Item", "none");
        count = data.Get("Count", 0);
    }
    bool operator==(const Crate& other) const { return item == other.item && count == other.count; }
};

class DataContainerTest : public testing::Test {
protected:
    DataContainerTest() { engine::Log::SetConsoleOutput(false); }
    // Switches the console back on whatever it was before, so output is silenced just for the
    // length of a test.
    ~DataContainerTest() override { engine::Log::SetConsoleOutput(true); }

    DataContainer data;
    // Captures from the start of each test, which lets the tests compare the complete list of
    // lines and so notice an extra or repeated message.
    LogCapture log;
};

TEST_F(DataContainerTest, TypedReadsNeverConvertBetweenKinds) {
    data.Set("float", 1.0f);
    data.Set("int", 1);
    data.Set("bool", true);
    data.Set("null", nullptr);

    // The stored 1.0f would convert to 1 without loss, so getting 7 shows that the default was
    // taken. The next read shows the same from integer to float.
    EXPECT_EQ(data.Get("float", 7), 7);
    EXPECT_EQ(data.Get("int", 7.0f), 7.0f);
    EXPECT_EQ(data.Get("bool", 7), 7);
    // The type is spelled out because the literal default alone would not name std::string.
    EXPECT_EQ(data.Get<std::string>("null", "default"), "default");
    EXPECT_EQ(log.Lines(),
              (std::vector<engine::LogLine>{
                  {LogLevel::Error,
                   "Found value with key float but it was of type Single instead of the requested "
                   "type Int32"},
                  {LogLevel::Error,
                   "Found value with key int but it was of type Int32 instead of the requested "
                   "type Single"},
                  {LogLevel::Error,
                   "Found value with key bool but it was of type Boolean instead of the requested "
                   "type Int32"},
                  {LogLevel::Error,
                   "Found value with key null but it was of type Null instead of the requested "
                   "type String"}}));
}

TEST_F(DataContainerTest, TypedReadsReturnStoredValuesAndDefaultsForAbsentKeysSilently) {
    data.Set("IsUnlocked", true);
    data.Set("Cash", -5);
    data.Set("Speed", 2.5f);
    data.Set("Id", "shop_corn");
    EXPECT_TRUE(data.Get("IsUnlocked", false));
    EXPECT_EQ(data.Get("Cash", 0), -5);
    EXPECT_EQ(data.Get("Speed", 0.0f), 2.5f);
    EXPECT_EQ(data.Get("Id", ""), "shop_corn");
    // An absent key is an ordinary case, unlike a wrong kind: it yields the default and logs
    // nothing.
    EXPECT_EQ(data.Get("Absent", 42), 42);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataContainerTest, RewritingAKeyKeepsItsFirstPositionAndTheLastValue) {
    data.Set("a", 1);
    data.Set("b", 2);
    // The second write changes the kind as well as the value, from integer to text.
    data.Set("a", "three");
    EXPECT_EQ(data.Data(), (SaveMap{{"a", "three"}, {"b", 2}}));
}

TEST_F(DataContainerTest, StoresANullStringAsNull) {
    // The cast gives the null the type of a C string; a bare nullptr has a type of its own and
    // would not test the string case.
    data.Set("name", static_cast<const char*>(nullptr));
    ASSERT_TRUE(data.ContainsKey("name"));
    EXPECT_EQ(data.Data().Find("name")->Kind(), SaveKind::Null);
}

TEST_F(DataContainerTest, WrappingAMapSharesItWithoutCopying) {
    SaveMap map{{"a", 1}};
    // The container refers to the caller's map itself, so the map has to outlive every handle to
    // it.
    DataContainer wrapper(map);
    DataContainer copy = wrapper;
    // Copying a container copies the handle: this write through the copy shows up in the original
    // map.
    copy.Set("b", 2);
    EXPECT_EQ(map, (SaveMap{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(&wrapper.Data(), &map);
}

TEST_F(DataContainerTest, StoringAContainerLeavesItsOtherHandlesIntact) {
    DataContainer child;
    child.Set("x", 1);
    DataContainer otherHandle = child;
    // The child is moved in while another handle still shares its record. Storing must not empty
    // that record, or otherwise the second handle would lose x.
    data.Set("child", std::move(child));
    EXPECT_EQ(otherHandle.Data(), (SaveMap{{"x", 1}}));
    EXPECT_EQ(data.Data(), (SaveMap{{"child", SaveMap{{"x", 1}}}}));
}

TEST_F(DataContainerTest, ListReadStopsAtTheFirstElementOfAnotherKind) {
    data.Set("ids", SaveList{"corn", 5, "milk"});
    // The 5 ends the read, so milk is dropped although it is text, and one error is logged for the
    // whole list.
    EXPECT_EQ(data.GetList<std::string>("ids"), std::vector<std::string>{"corn"});
    EXPECT_EQ(log.Lines(),
              (std::vector<engine::LogLine>{
                  {LogLevel::Error, "An entry in the list is not of type 'String'!"}}));
}

TEST_F(DataContainerTest, DictionaryReadStopsAtTheFirstEntryOfAnotherKind) {
    data.Set("counts", SaveMap{{"corn", 1}, {"milk", 2}, {"eggs", nullptr}, {"wool", 4}});
    // The null at eggs ends the read; wool is lost too, even though its 4 is a valid Int32.
    EXPECT_EQ(data.GetDictionary<std::int32_t>("counts"),
              (OrderedMap<std::int32_t>{{"corn", 1}, {"milk", 2}}));
    EXPECT_EQ(log.Lines(),
              (std::vector<engine::LogLine>{
                  {LogLevel::Error, "An entry in the dictionary is not of type 'Int32!"}}));
}

TEST_F(DataContainerTest, ReadingAbsentListsAndMapsStoresThemEmpty) {
    // These reads also write: each absent key is created with an empty collection of its kind, so
    // reading changes what is saved later.
    EXPECT_TRUE(data.GetList<std::int32_t>("list").empty());
    EXPECT_TRUE(data.GetDictionary<bool>("map").empty());
    EXPECT_TRUE(data.GetStorableList<Crate>("crates").empty());
    EXPECT_TRUE(data.GetStorableDictionary<Crate>("crateMap").empty());
    SaveMap expected{
        {"list", SaveList{}}, {"map", SaveMap{}}, {"crates", SaveList{}}, {"crateMap", SaveMap{}}};
    // Goes through the text form to show that the new empty entries survive saving.
    EXPECT_EQ(DataContainer::FromString(DataContainer::ToString(data)).Data(), expected);
}

TEST_F(DataContainerTest, CollectionReadsOfAValueOfAnotherKindThrow) {
    data.Set("n", 3);
    // Collections are stricter than scalar reads, which would log an error here and answer the
    // default.
    EXPECT_THROW(data.GetList<std::int32_t>("n"), SaveTypeError);
    EXPECT_THROW(data.GetDictionary<std::int32_t>("n"), SaveTypeError);
    EXPECT_THROW(data.GetStorableList<Crate>("n"), SaveTypeError);
    EXPECT_THROW(data.GetStorableDictionary<Crate>("n"), SaveTypeError);
}

TEST_F(DataContainerTest, CollectionsRoundTripInOrder) {
    std::vector<float> speeds{1.0f, 0.5f};
    std::map<std::string, bool> flags{{"a", true}, {"b", false}};
    std::vector<Crate> crates{{"corn", 3}, {"milk", 1}};
    // The keys run from z to a, so a reader or writer that sorted them would be caught by the
    // positional checks below.
    std::vector<std::pair<std::string, Crate>> crateMap{{"z", {"eggs", 2}}, {"a", {"wool", 9}}};
    data.SetList("speeds", speeds);
    data.SetDictionary("flags", flags);
    data.SetStorableList("crates", crates);
    // The general Set also accepts a sequence of key and storable pairs, so no separate call is
    // needed for the map of crates.
    data.Set("crateMap", crateMap);

    DataContainer back = DataContainer::FromString(DataContainer::ToString(data));
    EXPECT_EQ(back.GetList<float>("speeds"), speeds);
    EXPECT_EQ(back.GetDictionary<bool>("flags"), (OrderedMap<bool>{{"a", true}, {"b", false}}));
    EXPECT_EQ(back.GetStorableList<Crate>("crates"), crates);
    OrderedMap<Crate> readMap = back.GetStorableDictionary<Crate>("crateMap");
    ASSERT_EQ(readMap.size(), 2u);
    EXPECT_EQ(readMap.At(0), (std::pair<std::string, Crate>{"z", {"eggs", 2}}));
    EXPECT_EQ(readMap.At(1), (std::pair<std::string, Crate>{"a", {"wool", 9}}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataContainerTest, StorableReadFillsAFreshObjectFromTheRecord) {
    data.Set("crate", Crate{"corn", 4});
    // The default differs from the record in both fields, so any value leaking in from it would
    // show.
    EXPECT_EQ(data.GetStorable("crate", Crate{"default", 1}, true), (Crate{"corn", 4}));
}

TEST_F(DataContainerTest, StorableReadWithoutARecordAnswersTheDefaultResetOnRequest) {
    data.Set("notAMap", 5);
    // A key holding the number 5 is treated just like a missing one, and neither logs an error.
    for (const char* key : {"absent", "notAMap"}) {
        SCOPED_TRACE(key);
        // With true the default object is reset, which gives the same values as Crate's
        // Deserialize on an empty container; with false it comes back untouched.
        EXPECT_EQ(data.GetStorable(key, Crate{"default", 1}, true), (Crate{"none", 0}));
        EXPECT_EQ(data.GetStorable(key, Crate{"default", 1}, false), (Crate{"default", 1}));
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataContainerTest, StorableReadIntoRestoresInPlace) {
    data.Set("crate", Crate{"corn", 4});
    Crate crate;
    data.GetStorableInto("crate", crate);
    EXPECT_EQ(crate, (Crate{"corn", 4}));
    // A missing record does not leave the object alone: the corn crate read before is reset to
    // none and 0.
    data.GetStorableInto("absent", crate);
    EXPECT_EQ(crate, (Crate{"none", 0}));
}

TEST_F(DataContainerTest, WritesDatesInTheInvariantGeneralFormat) {
    data.Set("when", sys_days(2025y / March / 7) + 14h + 5min + 9s + 750ms);
    // Dates are kept as text, with the month first and a 24-hour clock. The 750 ms are cut off,
    // not rounded up to second 10.
    EXPECT_EQ(data.Get("when", ""), "03/07/2025 14:05:09");
}

TEST_F(DataContainerTest, ReadsDatesBackTruncatedToWholeSeconds) {
    // The 1960 date lies before the clock's epoch in 1970, so its count is negative; it is also a
    // leap day.
    for (DataContainer::DateTime time :
         std::vector<DataContainer::DateTime>{sys_days(2025y / March / 7) + 14h + 5min + 9s + 750ms,
                                              sys_days(1999y / December / 31) + 23h + 59min + 59s,
                                              sys_days(1960y / February / 29)}) {
        data.Set("when", time);
        // Floor matches the loss in writing: 9.75 s comes back as 9 s.
        EXPECT_EQ(data.GetDateTime("when", {}), floor<seconds>(time));
    }
}

TEST_F(DataContainerTest, DateReadsAnswerAbsentKeysAndOtherKindsWithTheDefault) {
    DataContainer::DateTime fallback = sys_days(2000y / January / 1);
    data.Set("number", 3);
    EXPECT_EQ(data.GetDateTime("absent", fallback), fallback);
    // A date is read as text first, so a number logs the usual wrong-kind error and yields the
    // default.
    EXPECT_EQ(data.GetDateTime("number", fallback), fallback);
    EXPECT_EQ(log.Lines(),
              (std::vector<engine::LogLine>{
                  {LogLevel::Error,
                   "Found value with key number but it was of type Int32 instead of the requested "
                   "type String"}}));
}

TEST_F(DataContainerTest, DateReadOfTextThatIsNoDateThrows) {
    // Text of the right kind but the wrong form throws instead. The list covers values out of
    // range (month 13, February 30, hour 24, second 60, year 0) and deviations in form, such as
    // missing leading zeros, a T as separator or a sign inside the year.
    for (const char* text : {"", "yesterday", "13/07/2025 14:05:09", "02/30/2025 14:05:09",
                             "03/07/2025 24:00:00", "03/07/2025 14:05:60", "3/7/2025 14:05:09",
                             "03/07/2025T14:05:09", "03/07/+025 14:05:09", "03/07/0000 14:05:09"}) {
        SCOPED_TRACE(text);
        data.Set("when", text);
        EXPECT_THROW(data.GetDateTime("when", {}), SaveFormatError);
    }
}

}  // namespace
}  // namespace farmshop
