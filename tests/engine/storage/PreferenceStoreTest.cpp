/*
 * Exercises a typed key-value store kept in memory and written to a SQLite file by Save or
 * SaveInBackground. The first tests use the memory alone. The file tests close and reopen the
 * store, kill a child process in the middle of saving, damage the file, or hold its lock from a
 * second connection. Two rules run through them: a save reaches the disk whole or not at all, and
 * a file is moved aside only when it is damaged, not when it is locked or foreign.
 */
#include "engine/storage/PreferenceStore.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(PreferenceStore, GetOfAnotherTypeGivesTheFallback) {
    PreferenceStore store = PreferenceStore::InMemory();
    // The same 5 is stored as text, integer and float, so each read could be converted with ease.
    // The fallback shows that the stored type decides and nothing is converted.
    store.SetString("text", "5");
    store.SetInt("number", 5);
    store.SetFloat("fraction", 5.0f);

    EXPECT_EQ(store.GetString("text", "none"), "5");
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetFloat("text", -1.0f), -1.0f);

    EXPECT_EQ(store.GetInt("number", -1), 5);
    EXPECT_EQ(store.GetString("number", "none"), "none");
    EXPECT_EQ(store.GetFloat("number", -1.0f), -1.0f);

    EXPECT_EQ(store.GetFloat("fraction", -1.0f), 5.0f);
    EXPECT_EQ(store.GetString("fraction", "none"), "none");
    EXPECT_EQ(store.GetInt("fraction", -1), -1);

    // Without a fallback an absent key gives the empty or zero value of the type asked for.
    EXPECT_EQ(store.GetString("absent"), "");
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
}

TEST(PreferenceStore, SetOfAnotherTypeReplacesValueAndType) {
    PreferenceStore store = PreferenceStore::InMemory();
    store.SetString("key", "text");
    store.SetInt("key", 7);
    EXPECT_EQ(store.GetInt("key"), 7);
    EXPECT_EQ(store.GetString("key", "gone"), "gone");
    // A key has one entry whatever its type, so the integer leaves no string behind.
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"key"});
}

TEST(PreferenceStore, DeleteKeyAndDeleteAllForgetKeys) {
    PreferenceStore store = PreferenceStore::InMemory();
    store.SetInt("b", 1);
    store.SetInt("a", 2);
    store.SetInt("c", 3);
    // The keys were set as b, a, c and come back sorted.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "b", "c"}));

    store.DeleteKey("b");
    // Deleting a key that does not exist is allowed and changes nothing.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b", -1), -1);

    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    // There is no file behind this store, and Save still reports success.
    EXPECT_TRUE(store.Save());
}

// Gives each test its own temporary folder with one store path in it, and the means to run a store
// in a child process that can be ended at a chosen moment.
class PreferenceStoreFile : public testing::Test {
protected:
    PreferenceStore Open() const { return PreferenceStore::Open(File()); }
    std::filesystem::path File() const { return _folder / "prefs.sqlite"; }

    // Runs `body` in a forked child that ends with _exit, so nothing is flushed on the way out.
    static pid_t RunInChild(const std::function<void()>& body) {
        pid_t child = ::fork();
        if (child == 0) {
            // An exception must not climb out of the body, or the child would go on as a second
            // copy of the test program. Exit status 3 marks that case.
            try {
                body();
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        return child;
    }

    static int WaitForExit(pid_t child) {
        // This is the raw wait status, to be taken apart with the W macros. It is 0 when the child
        // exited with code 0.
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }

    // With this many keys in each save, one that was half written would leave keys from two
    // different rounds.
    static constexpr int KeysPerSave = 200;
    // Microseconds after the first finished save; together they land in every phase of a save.
    static constexpr int KillDelays[] = {0, 200, 700, 1500, 3000, 6000};

    // A child saves rounds of KeysPerSave keys in a loop with `save` and reports each round
    // through a pipe once `save` returns; the parent kills it `delay` microseconds after its
    // first report. Gives the last round the child reported.
    int KillWhileSaving(int delay, const std::function<bool(PreferenceStore&)>& save) {
        // Each run starts without a file, so rounds from an earlier run cannot be taken for this
        // one's.
        std::filesystem::remove(File());
        int reports[2];
        EXPECT_EQ(::pipe(reports), 0);
        pid_t child = RunInChild([&] {
            ::close(reports[0]);
            // The store is opened after the fork because a SQLite connection must not be carried
            // from one process into another.
            PreferenceStore store = Open();
            for (int round = 1;; ++round) {
                for (int key = 0; key < KeysPerSave; ++key) {
                    store.SetInt("key " + std::to_string(key), round);
                }
                if (!save(store)) {
                    ::_exit(2);
                }
                // A pipe takes a write this small in one piece, so the parent cannot read half a
                // number. Reports already in the pipe outlive the child.
                if (::write(reports[1], &round, sizeof(round)) != sizeof(round)) {
                    ::_exit(4);
                }
            }
        });
        ::close(reports[1]);
        // The parent has to give up its own writing end first. With it open, the loop further down
        // would wait for ever instead of reaching the end of the pipe once the child is gone.
        int lastSaved = 0;
        // Blocks until the first round is reported, so the delay does not include the time the
        // child needs to start.
        EXPECT_EQ(::read(reports[0], &lastSaved, sizeof(lastSaved)), sizeof(lastSaved));
        ::usleep(static_cast<useconds_t>(delay));
        ::kill(child, SIGKILL);
        int status = WaitForExit(child);
        // The child's loop has no end of its own, so it must die by the signal. An ordinary exit
        // means that saving failed (2), something was thrown (3) or the pipe failed (4).
        EXPECT_TRUE(WIFSIGNALED(status)) << "child ended early with status " << status;
        // Picks up the rounds reported between the first read and the kill; the last one counts.
        for (int round = 0; ::read(reports[0], &round, sizeof(round)) == sizeof(round);) {
            lastSaved = round;
        }
        ::close(reports[0]);
        return lastSaved;
    }

    // The round every key holds; fails the test when the keys disagree.
    static int StoredRound(const PreferenceStore& store) {
        // A missing key reads as 0, so a round with some keys absent shows up as a disagreement
        // too. A file with none of the keys gives 0.
        int stored = store.GetInt("key 0");
        for (int key = 1; key < KeysPerSave; ++key) {
            EXPECT_EQ(store.GetInt("key " + std::to_string(key)), stored) << "key " << key;
        }
        return stored;
    }

    TempFolder _folder;
};

TEST_F(PreferenceStoreFile, ValuesSurviveReopeningAfterSave) {
    // The quote and the SQL inside the key have to be stored as plain characters.
    const std::string awkwardKey = "x'); DROP TABLE prefs; --";
    // The 10 counts three letters, the nul and six letters; without it the string would end at the
    // nul. A control character and a two-byte UTF-8 character follow.
    const std::string bytes = std::string("nul\0inside", 10) + "\x01" + "\xC3\xA9";
    {
        PreferenceStore store = Open();
        store.SetString(awkwardKey, bytes);
        store.SetString("empty", "");
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("infinity", -std::numeric_limits<float>::infinity());
        store.SetFloat("negative zero", -0.0f);
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("huge", std::numeric_limits<float>::max());
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store = Open();
    EXPECT_EQ(store.GetString(awkwardKey), bytes);
    // HasKey tells a stored empty string from an absent key, and the fallback is not used for it.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    // A NaN does not equal itself and negative zero equals zero, so EXPECT_EQ could check neither.
    // They are tested with isnan and the sign bit.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_EQ(store.GetFloat("infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::signbit(store.GetFloat("negative zero")));
    EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetFloat("huge"), std::numeric_limits<float>::max());
    EXPECT_EQ(store.Keys().size(), 9u);
}

TEST_F(PreferenceStoreFile, DeletesReachTheDiskAtSave) {
    {
        PreferenceStore store = Open();
        store.SetInt("kept", 1);
        store.SetInt("deleted", 2);
        ASSERT_TRUE(store.Save());
        // The key was saved first, so this deletion has to remove a row that is already in the
        // file.
        store.DeleteKey("deleted");
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store = Open();
        EXPECT_EQ(store.Keys(), std::vector<std::string>{"kept"});
        store.DeleteAll();
        // Set after DeleteAll within the same save, so the order must be kept: clear first, then
        // write this key.
        store.SetInt("after clearing", 3);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(Open().Keys(), std::vector<std::string>{"after clearing"});
}

TEST_F(PreferenceStoreFile, ProcessEndingWithoutSaveLeavesTheLastSavedState) {
    pid_t child = RunInChild([this] {
        PreferenceStore store = Open();
        store.SetString("MapSaveData", "map 1");
        store.SetString("PlayerSaveData", "player 1");
        if (!store.Save()) {
            ::_exit(2);
        }
        // One replaced, one deleted and one new key are left unsaved. The store is destroyed when
        // this lambda returns, before the child calls _exit, so closing a store must not write
        // them either.
        store.SetString("MapSaveData", "map 2");
        store.DeleteKey("PlayerSaveData");
        store.SetInt("tutorialStep", 3);
    });
    ASSERT_EQ(WaitForExit(child), 0);

    PreferenceStore store = Open();
    EXPECT_EQ(store.GetString("MapSaveData"), "map 1");
    EXPECT_EQ(store.GetString("PlayerSaveData"), "player 1");
    EXPECT_FALSE(store.HasKey("tutorialStep"));
}

TEST_F(PreferenceStoreFile, KillDuringSavesNeverLeavesAHalfWrittenSave) {
    for (int delay : KillDelays) {
        SCOPED_TRACE(testing::Message() << "killed " << delay << " microseconds in");
        const int lastSaved =
            KillWhileSaving(delay, [](PreferenceStore& store) { return store.Save(); });

        // Capturing starts before the store is reopened, so a complaint about the interrupted file
        // would be counted. Recovering from a kill must log no error.
        LogCapture log;
        const int stored = StoredRound(Open());
        EXPECT_GE(stored, lastSaved) << "a Save that returned true was lost";
        // The kill can fall after a round reached the disk and before it was reported. With 7 as
        // the last report, 7 and 8 are both right.
        EXPECT_LE(stored, lastSaved + 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

// Rounds queued faster than the disk takes them merge on the writer thread; a kill must still
// find one whole round on the disk, and never one that was not queued yet.
TEST_F(PreferenceStoreFile, KillDuringBackgroundSavesNeverLeavesAHalfWrittenSave) {
    for (int delay : KillDelays) {
        SCOPED_TRACE(testing::Message() << "killed " << delay << " microseconds in");
        const int lastQueued = KillWhileSaving(delay, [](PreferenceStore& store) {
            store.SaveInBackground();
            return true;
        });

        LogCapture log;
        // There is no lower bound here, because a report means that the round was queued and not
        // that it was written. The extra 1 is for a round queued but not yet reported when the
        // child was killed.
        EXPECT_LE(StoredRound(Open()), lastQueued + 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

// The result is a sound database that has a prefs table with other columns, so opening it must not
// count as damage.
void CreateForeignTable(const std::filesystem::path& file) {
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    sqlite3_exec(database, "CREATE TABLE prefs (name, data, extra)", nullptr, nullptr, nullptr);
    sqlite3_close(database);
}

void Truncate(const std::filesystem::path& file) {
    {
        PreferenceStore store = PreferenceStore::Open(file);
        // 400 values of 300 characters make at least 120000 bytes. Cutting the file to 6000 loses
        // most of them but keeps the SQLite header at the start, so it still looks like a
        // database.
        for (int key = 0; key < 400; ++key) {
            store.SetString("key " + std::to_string(key), std::string(300, 'x'));
        }
        ASSERT_TRUE(store.Save());
    }
    std::filesystem::resize_file(file, 6000);
}

// A header whose "largest root page" points past the file: every value still reads, but each
// write fails as a malformed database.
void BreakRootPageInHeader(const std::filesystem::path& file) {
    {
        PreferenceStore store = PreferenceStore::Open(file);
        store.SetString("MapSaveData", "ewA=");
        ASSERT_TRUE(store.Save());
    }
    // Opened for reading as well as writing, because writing alone would empty the file. Only the
    // four header bytes are to change.
    std::fstream header(file, std::ios::binary | std::ios::in | std::ios::out);
    header.seekp(52);
    header.write("\xff\xff\xff\xff", 4);
}

struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
};

// GoogleTest finds this function through the type's namespace and prints the name; otherwise it
// would show the bytes of the struct.
void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

class PreferenceStoreDamage : public PreferenceStoreFile,
                              public testing::WithParamInterface<DamageCase> {};

TEST_P(PreferenceStoreDamage, DamagedFileIsMovedAsideAndANewStoreStarts) {
    GetParam().damage(File());
    // Kept from before the store opens, so the file moved aside can be compared with it byte for
    // byte.
    std::string damaged = ReadText(File());
    std::filesystem::path aside = _folder / "prefs.sqlite.corrupt-1";

    LogCapture log;
    {
        PreferenceStore store = Open();
        // This holds even for the case whose values can still be read: a file that cannot be
        // written is given up as a whole.
        EXPECT_TRUE(store.Keys().empty());
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());
    }
    EXPECT_EQ(Open().GetInt("fresh"), 1);
    EXPECT_EQ(ReadText(aside), damaged);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    const std::string& line = log.Lines().front().text;
    // The quote after the path matters: the new name begins with the same text, so without it a
    // line naming just the moved file would pass.
    EXPECT_NE(line.find(File().string() + "'"), std::string::npos) << line;
    EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
}

// The lambda at the end turns each case's name into part of the test's name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, PreferenceStoreDamage,
    testing::Values(DamageCase{"NotADatabase",
                               [](const std::filesystem::path& file) {
                                   WriteText(file, "just some text\n");
                               }},
                    DamageCase{"TruncatedDatabase", Truncate},
                    DamageCase{"ReadableDatabaseThatCannotBeWritten", BreakRootPageInHeader}),
    [](const testing::TestParamInfo<DamageCase>& param) { return param.param.name; });

TEST_F(PreferenceStoreFile, EachDamagedFileGetsTheNextFreeName) {
    // The first name is taken, so the damaged file must go to corrupt-2 and the earlier one stay
    // untouched.
    WriteText(_folder / "prefs.sqlite.corrupt-1", "an earlier one");
    WriteText(File(), "damaged");
    {
        LogCapture log;
        PreferenceStore store = Open();
    }
    EXPECT_EQ(ReadText(_folder / "prefs.sqlite.corrupt-1"), "an earlier one");
    EXPECT_EQ(ReadText(_folder / "prefs.sqlite.corrupt-2"), "damaged");
}

// Another connection holding the write lock, as a second running copy of the game would.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &_database);
        // EXCLUSIVE takes the lock at this statement, while a plain BEGIN would wait for the first
        // access to the data.
        EXPECT_EQ(sqlite3_exec(_database, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Closing the connection rolls back its open transaction, so the lock ends with the scope even
    // when Release was not called.
    ~ExclusiveLock() { sqlite3_close(_database); }
    void Release() { sqlite3_exec(_database, "COMMIT", nullptr, nullptr, nullptr); }

private:
    sqlite3* _database = nullptr;
};

// A file SQLite does not call damaged is left as it is, and the game plays on without saving.
struct UnopenableCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;  // part of SQLite's message, which the log and Saving() pass on
};

void PrintTo(const UnopenableCase& unopenable, std::ostream* out) {
    *out << unopenable.name;
}

class PreferenceStoreUnopenable : public PreferenceStoreFile,
                                  public testing::WithParamInterface<UnopenableCase> {};

TEST_P(PreferenceStoreUnopenable, FileIsLeftAsItIsAndSavesFailWithTheReason) {
    GetParam().make(File());
    // In two of the cases there is no regular file at this path. The text then stays empty and the
    // comparison at the end is left out.
    const bool isFile = std::filesystem::is_regular_file(File());
    const std::string before = isFile ? ReadText(File()) : std::string();

    LogCapture log;
    PreferenceStore store = Open();
    // The store can still be used, but it starts empty and its changes live in memory alone.
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_NE(store.Saving().failure.find(GetParam().reason), std::string::npos)
        << store.Saving().failure;
    store.SetInt("fresh", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());

    ASSERT_EQ(log.Count(LogLevel::Error), 1u) << "said once, at the open";
    EXPECT_NE(log.Lines().front().text.find("progress is not being saved"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(_folder / "prefs.sqlite.corrupt-1"));
    if (isFile) {
        EXPECT_EQ(ReadText(File()), before);
    }
}

// MissingFolder deletes the whole temporary folder, since the store's file lies directly in it.
// The third value of each case must occur in the reason that Saving gives.
INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, PreferenceStoreUnopenable,
    testing::Values(UnopenableCase{"DatabaseOfAnotherProgram", CreateForeignTable, "no such"},
                    UnopenableCase{"FolderInItsPlace",
                                   [](const std::filesystem::path& file) {
                                       std::filesystem::create_directory(file);
                                   },
                                   "unable to open"},
                    UnopenableCase{"MissingFolder",
                                   [](const std::filesystem::path& file) {
                                       std::filesystem::remove_all(file.parent_path());
                                   },
                                   "unable to open"}),
    [](const testing::TestParamInfo<UnopenableCase>& param) { return param.param.name; });

TEST_F(PreferenceStoreFile, LockedFileIsLeftAloneWhenOpening) {
    {
        PreferenceStore store = Open();
        store.SetInt("precious", 1);
        ASSERT_TRUE(store.Save());
    }
    {
        // Declared before the store and so destroyed after it: opening, the failed save and
        // closing all happen under the lock.
        ExclusiveLock lock(File());
        LogCapture log;
        PreferenceStore store = Open();
        EXPECT_FALSE(store.Saving().Ok());
        EXPECT_FALSE(store.Save());
    }
    EXPECT_FALSE(std::filesystem::exists(_folder / "prefs.sqlite.corrupt-1"));
    EXPECT_EQ(Open().GetInt("precious"), 1);
}

// A file size limit of nothing fails every write the way a full disk does.
TEST_F(PreferenceStoreFile, StoreThatCannotBeCreatedLeavesNoFileBehind) {
    // This runs in a child because the limit and the ignored signal last for the rest of the
    // process, and an ordinary process cannot raise a lowered hard limit again.
    pid_t child = RunInChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // The signal is ignored first because by default it would kill the process at the first
        // write over the limit. Ignored, it leaves the write to fail with an error.
        rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        // The _exit that follows skips the store's destructor, so Open itself must have removed
        // what it began to create. The child's code is 0 when saving is reported as impossible.
        PreferenceStore store = Open();
        ::_exit(store.Saving().Ok() ? 1 : 0);
    });
    const int status = WaitForExit(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(std::filesystem::is_empty(_folder.Path())) << "no empty store or journal left";
}

TEST_F(PreferenceStoreFile, FailedSaveKeepsChangesForTheNextSave) {
    // Opened before the lock is taken, so here it is the save that fails and not the open.
    PreferenceStore store = Open();
    store.SetString("MapSaveData", "map");
    store.SetString("PlayerSaveData", "player");
    {
        ExclusiveLock lock(File());
        LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "said once while the failure lasts";
        EXPECT_NE(store.Saving().failure.find("locked"), std::string::npos);
        lock.Release();
    }
    // Neither key was set again, so both values must have stayed pending through the two failed
    // saves. This success also clears the failure that Saving reported.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.Saving().Ok());
    PreferenceStore reopened = Open();
    EXPECT_EQ(reopened.GetString("MapSaveData"), "map");
    EXPECT_EQ(reopened.GetString("PlayerSaveData"), "player");
}

TEST_F(PreferenceStoreFile, FailedBackgroundSaveKeepsThePreviousPairAndGoesWithTheNextSave) {
    PreferenceStore store = Open();
    store.SetString("MapSaveData", "map 1");
    store.SetString("PlayerSaveData", "player 1");
    ASSERT_TRUE(store.Save());
    {
        ExclusiveLock lock(File());
        LogCapture log;
        store.SetString("MapSaveData", "map 2");
        store.SetString("PlayerSaveData", "player 2");
        store.SaveInBackground();
        // SaveInBackground itself reports nothing here; the failure of the queued save comes out
        // of WaitForSaves.
        EXPECT_FALSE(store.WaitForSaves());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
    {
        // A second store reads the file, because the first one already holds map 2 in memory. Both
        // old values must be there together.
        PreferenceStore onDisk = Open();
        EXPECT_EQ(onDisk.GetString("MapSaveData"), "map 1");
        EXPECT_EQ(onDisk.GetString("PlayerSaveData"), "player 1");
    }
    // Only this key is new. Map 2 and player 2 have to go to the disk with it, left over from the
    // failed save.
    store.SetInt("tutorialStep", 3);
    store.SaveInBackground();
    ASSERT_TRUE(store.WaitForSaves());
    PreferenceStore reopened = Open();
    EXPECT_EQ(reopened.GetString("MapSaveData"), "map 2");
    EXPECT_EQ(reopened.GetString("PlayerSaveData"), "player 2");
    EXPECT_EQ(reopened.GetInt("tutorialStep"), 3);
}

// The game queues its last save at quit and closes the store; closing waits for the writer.
TEST_F(PreferenceStoreFile, BackgroundSavesReachTheDiskBeforeTheStoreCloses) {
    {
        PreferenceStore store = Open();
        for (int round = 1; round <= 20; ++round) {
            store.SetInt("round", round);
            if (round < 10) {
                store.SetInt("early", round);
            }
            store.SetString("MapSaveData", "map " + std::to_string(round));
            // DeleteAll comes after this round's own sets, so round 10 is queued empty. Later
            // rounds set round and MapSaveData again, but early was last set in round 9 and must
            // be gone at the end, however the queued saves were merged.
            if (round == 10) {
                store.DeleteAll();
            }
            // Nothing waits for the saves, so the check below relies on the store's destructor to
            // finish them.
            store.SaveInBackground();
        }
    }
    PreferenceStore reopened = Open();
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"MapSaveData", "round"}));
    EXPECT_EQ(reopened.GetInt("round"), 20);
    EXPECT_EQ(reopened.GetString("MapSaveData"), "map 20");
}

TEST_F(PreferenceStoreFile, RowsOfUnknownKindAreKeptUntilSetOrDeleted) {
    // The store is opened and closed at once, just to create the file with its prefs table for the
    // direct insert below.
    Open();
    sqlite3* database = nullptr;
    sqlite3_open(File().c_str(), &database);
    // The first value is a blob and 9000000000 is above INT_MAX, 2147483647, so neither fits a
    // type of the store. The 4 is an ordinary integer for comparison.
    sqlite3_exec(database,
                 "INSERT INTO prefs VALUES ('blob', x'00ff'), ('too big', 9000000000), "
                 "('fine', 4)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(database);

    LogCapture log;
    {
        PreferenceStore store = Open();
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"blob", "fine", "too big"}));
        // One warning each for blob and too big, and none for fine.
        EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
        EXPECT_FALSE(store.HoldsString("blob"));
        EXPECT_EQ(store.GetString("blob", "fallback"), "fallback");
        // GetBytes gives the content of a row whatever its kind: a blob as it is, a number as its
        // decimal text.
        EXPECT_EQ(store.GetBytes("blob"), std::string("\0\xff", 2));
        EXPECT_EQ(store.GetBytes("too big"), "9000000000");
        EXPECT_EQ(store.GetBytes("fine"), "4");
        // Setting a key replaces the unknown row with an ordinary one, and deleting removes it.
        // Both must reach the file with the save.
        store.SetString("blob", "text");
        store.DeleteKey("too big");
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened = Open();
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"blob", "fine"}));
    EXPECT_EQ(reopened.GetString("blob"), "text");
}

}  // namespace
}  // namespace engine
