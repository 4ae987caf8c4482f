/*
 * Runs DataService on real files in a temporary folder and checks how it loads, caches, stamps,
 * saves and rejects the file of a record type. SampleRecord is the stored value, and FileText
 * spells out the text a test expects on disk or plants there. The fixture's services share one
 * folder and one stepped clock, so whole texts can be compared. To see the file and not the cache,
 * a test resets the cache or asks a second service.
 */
#include "services/core/DataService.h"

#include <gtest/gtest.h>

#include "engine/storage/DataFileError.h"
#include "engine/storage/FileIo.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

using engine::ReadText;
using engine::WriteText;

struct SampleRecord {
    static constexpr TypeTag Tag{"Tests.Records", "SampleRecord", "Tests.Records.Module"};

    std::int64_t Count = 0;
    std::string Name = "start";

    nlohmann::ordered_json ToJson() const { return {{"Count", Count}, {"Name", Name}}; }
    static SampleRecord FromJson(const engine::DataReader& object) {
        // The fresh record's own values serve as fallbacks, so a file without Name yields "start".
        SampleRecord record;
        record.Count = object.Int64("Count", record.Count);
        record.Name = object.String("Name", record.Name);
        return record;
    }
};

constexpr const char* WrapperTag =
    "Velkor.Tessel.PersistentData.Runtime.FileDataWrapper, Velkor.Tessel.PersistentData.Runtime";
constexpr const char* MetadataTag =
    "Velkor.Tessel.PersistentData.Runtime.FileMetadata, Velkor.Tessel.PersistentData.Runtime";
constexpr const char* RecordTag = "Tests.Records.SampleRecord, Tests.Records.Module";

// Date, version and save number are those of a first save by the fixture's service, so with the
// three regular tags the result equals such a file byte for byte. Each tag is a parameter so that
// a test can spoil just one.
std::string FileText(const std::string& wrapperTag, const std::string& metadataTag,
                     const std::string& recordTag, int count) {
    return R"({"$type":")" + wrapperTag + R"(","FileMetadata":{"$type":")" + metadataTag +
           R"(","LastSaveDate":"2024-01-02T03:04:05.5Z","LastSaveApplicationVersion":"1.2.3",)"
           R"("SaveOperationNumber":1},"Value":{"$type":")" +
           recordTag + R"(","Count":)" + std::to_string(count) + R"(,"Name":"start"}})";
}

class DataServiceTest : public testing::Test {
protected:
    // Every reading of the clock is one second after the one before.
    DataService MakeService(std::string version = "1.2.3") {
        // The clock captures the fixture, so services made by one test share _now: the first
        // reading gives 03:04:05.5, the next 03:04:06.5, whichever service asks. No such service
        // may outlive the fixture.
        return DataService(_folder.Path(), std::move(version), [this] {
            UtcTime now = _now;
            _now += std::chrono::seconds(1);
            return now;
        });
    }
    std::filesystem::path File() const { return _folder / "SampleRecord.data"; }

    engine::TempFolder _folder;
    UtcTime _now = *ParseIsoDateTime("2024-01-02T03:04:05.5Z");
    // Declared last because its initializer needs _folder, and its clock _now; members are
    // initialized in order of declaration.
    DataService _service = MakeService();
};

TEST_F(DataServiceTest, FirstGetWritesTheDefaultRecordWithTypeTags) {
    std::shared_ptr<SampleRecord> record = _service.Get<SampleRecord>();
    EXPECT_EQ(record->Count, 0);
    EXPECT_EQ(ReadText(File()), FileText(WrapperTag, MetadataTag, RecordTag, 0));
    EXPECT_EQ(_service.GetFileMetadata<SampleRecord>().SaveOperationNumber, 1u);
}

TEST_F(DataServiceTest, EveryWriteCountsAndStampsTheFile) {
    _service.Get<SampleRecord>();
    _service.Set(SampleRecord{5, "five"});
    FileMetadata second = _service.GetFileMetadata<SampleRecord>();
    // Get and Set made writes one and two; Save and Update make three and four. The new service
    // carries the count on from the file, and Update turns the stored 5 into 6.
    DataService upgraded = MakeService("2.0.0");
    upgraded.Save<SampleRecord>();
    upgraded.Update<SampleRecord>([](SampleRecord& record) { record.Count += 1; });

    FileMetadata fourth = upgraded.GetFileMetadata<SampleRecord>();
    EXPECT_EQ(second.SaveOperationNumber, 2u);
    EXPECT_EQ(second.LastSaveApplicationVersion, "1.2.3");
    EXPECT_EQ(fourth.SaveOperationNumber, 4u);
    EXPECT_EQ(fourth.LastSaveApplicationVersion, "2.0.0");
    EXPECT_GT(fourth.LastSaveDate, second.LastSaveDate);

    // A new service has no cache yet, so these values come from the file. It runs as 1.2.3, yet
    // the metadata stays equal: loading alone doesn't stamp.
    DataService reader = MakeService();
    EXPECT_EQ(reader.GetFileMetadata<SampleRecord>(), fourth);
    EXPECT_EQ(reader.Get<SampleRecord>()->Count, 6);
    EXPECT_EQ(reader.Get<SampleRecord>()->Name, "five");
}

TEST_F(DataServiceTest, GetHandsOutTheCachedObjectUntilTheCacheIsReset) {
    std::shared_ptr<SampleRecord> first = _service.Get<SampleRecord>();
    first->Count = 9;
    EXPECT_EQ(_service.Get<SampleRecord>().get(), first.get());

    WriteText(File(), FileText(WrapperTag, MetadataTag, RecordTag, 42));
    EXPECT_EQ(_service.Get<SampleRecord>()->Count, 9);
    _service.ResetCache();
    EXPECT_EQ(_service.Get<SampleRecord>()->Count, 42);
    // The reload builds a new object; the old one lives on through first and keeps its value.
    EXPECT_EQ(first->Count, 9);
}

TEST_F(DataServiceTest, RegisteredDefaultReplacesTheEmptyRecord) {
    _service.RegisterDefault<SampleRecord>([] { return SampleRecord{3, "registered"}; });
    EXPECT_EQ(_service.Get<SampleRecord>()->Name, "registered");
    // This service has no registered default, so its 3 can only come from the file that the first
    // Get wrote.
    EXPECT_EQ(MakeService().Get<SampleRecord>()->Count, 3);
}

TEST_F(DataServiceTest, FileWithoutTypeTagsOrOptionalFieldsLoads) {
    WriteText(File(), R"({"FileMetadata":{},"Value":{"Count":8}})");
    EXPECT_EQ(_service.Get<SampleRecord>()->Count, 8);
    EXPECT_EQ(_service.Get<SampleRecord>()->Name, "start");
    EXPECT_EQ(_service.GetFileMetadata<SampleRecord>().SaveOperationNumber, 0u);
}

TEST_F(DataServiceTest, RejectedFileIsNeitherCachedNorOverwritten) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const std::string other = "Tests.Records.OtherRecord, Tests.Records.Module";
    // The text that is not JSON has 16 characters, so the parser gives up at column 17, just past
    // the end.
    const Case cases[] = {
        {"record of another type", FileText(WrapperTag, MetadataTag, other, 1),
         "field 'Value.$type': names the type '" + other + "', expected '" + RecordTag + "'"},
        {"wrapper of another type", FileText(other, MetadataTag, RecordTag, 1),
         "field '$type': names the type '" + other + "'"},
        {"metadata of another type", FileText(WrapperTag, other, RecordTag, 1),
         "field 'FileMetadata.$type': names the type '" + other + "'"},
        {"not JSON", "{\"FileMetadata\":", "parse error at line 1, column 17"},
        {"no record", R"({"FileMetadata":{}})", "field 'Value': missing"},
        {"null record", R"({"FileMetadata":{},"Value":null})",
         "field 'Value': expected an object, got null"},
        {"field of the wrong kind", R"({"FileMetadata":{},"Value":{"Count":"many"}})",
         "field 'Value.Count': expected a 64-bit integer, got \"many\""},
        {"bad date", R"({"FileMetadata":{"LastSaveDate":"yesterday"},"Value":{}})",
         "field 'FileMetadata.LastSaveDate': expected an ISO 8601 date-time"},
    };
    // One service goes through all cases without a cache reset: had a rejected file left a record
    // behind, the next Get would return it instead of throwing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(File(), c.text);
        try {
            _service.Get<SampleRecord>();
            ADD_FAILURE() << "expected an error";
        } catch (const engine::DataFileError& error) {
            std::string message = error.what();
            EXPECT_EQ(message.rfind(File().string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
        EXPECT_EQ(ReadText(File()), c.text);
    }
    WriteText(File(), FileText(WrapperTag, MetadataTag, RecordTag, 7));
    EXPECT_EQ(_service.Get<SampleRecord>()->Count, 7);
}

TEST_F(DataServiceTest, FailedWriteKeepsThePreviousFileAndTheNewValue) {
    _service.Get<SampleRecord>();
    std::string previous = ReadText(File());
    // A directory under the temporary file's name makes the write fail while the data file is
    // still untouched.
    std::filesystem::create_directory(_folder / "SampleRecord.data.tmp");

    std::string message;
    try {
        _service.Set(SampleRecord{11, "eleven"});
    } catch (const engine::FileIoError& error) {
        message = error.what();
    }
    EXPECT_EQ(ReadText(File()), previous);
    // The new value is in the cache although the write threw, so the Save below can still store
    // it.
    EXPECT_EQ(_service.Get<SampleRecord>()->Count, 11);

    std::filesystem::remove(_folder / "SampleRecord.data.tmp");
    _service.Save<SampleRecord>();
    // The message holds the size of the failed text, measured here on the retry. Both texts are
    // equally long: the clock moves by whole seconds, so the fraction stays .5, and the save
    // number keeps one digit.
    std::size_t size = ReadText(File()).size();
    EXPECT_EQ(message.rfind("Tried to save " + std::to_string(size) + "B. Cannot create '", 0), 0u)
        << message;
}

}  // namespace
}  // namespace farmshop
