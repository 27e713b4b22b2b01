#include <gtest/gtest.h>
#include <sys/wait.h>  // waitpid: the killed writer
#include <unistd.h>    // fork, pipe, usleep

#include <csignal>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/content/PlistReader.h"
#include "engine/services/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SettingsStore;
using engine::Value;

class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::clear();
        _processFile = store.getFilePath();
        store.openFile(path);
    }
    // The shared store goes back to the process's file: this test's folder goes with the test,
    // and a later test that writes settings must find its folder there.
    void TearDown() override { store.openFile(_processFile); }

    std::size_t errorLines() const { return engine::Log::countAtLeast(engine::LogLevel::Error); }

    testsupport::TempDir dir;
    const std::string path = dir.file("settings.plist");
    SettingsStore& store = SettingsStore::shared();
    std::string _processFile;
};

TEST_F(SettingsStoreTest, AFreshStoreAnswersTheDefaultsAndWritesNothing) {
    EXPECT_TRUE(store.getBoolForKey("BGMusicMute", true));
    EXPECT_FALSE(store.getBoolForKey("revivedTwice", false));
    EXPECT_EQ(store.getIntegerForKey("availableDiamonds", 0), 0);
    EXPECT_EQ(store.getIntegerForKey("highScore", 17), 17);
    EXPECT_EQ(store.getFloatForKey("volume", 0.5f), 0.5f);
    EXPECT_EQ(store.getStringForKey("name", "none"), "none");
    EXPECT_FALSE(store.hasKey("highScore"));
    // Reading defaults must neither store them nor create the file.
    EXPECT_FALSE(dir.exists("settings.plist"));
    EXPECT_EQ(errorLines(), 0u);
}

TEST_F(SettingsStoreTest, EverySetIsOnDiskAtOnce) {
    store.setBoolForKey("BGMusicMute", false);
    store.setIntegerForKey("availableDiamonds", -40);
    store.setFloatForKey("volume", 0.1f);
    store.setStringForKey("player", "Velmaro & <friends>");

    std::string error;
    // The store would answer from its own memory, so a separate reader proves that the values
    // reached the file without any explicit save call.
    Value onDisk = engine::PlistReader().readFile(path, &error);  // a second reader of the file
    ASSERT_EQ(onDisk.getType(), Value::Type::Map) << error;
    EXPECT_EQ(onDisk.find("BGMusicMute"), Value(false));
    EXPECT_EQ(onDisk.find("availableDiamonds"), Value(-40));
    EXPECT_EQ(onDisk.find("player"), Value("Velmaro & <friends>"));
    // Saving goes through a temporary file, and a finished save must leave none behind.
    EXPECT_FALSE(dir.exists("settings.plist.tmp"));

    store.openFile(path);  // as the next launch does
    EXPECT_FALSE(store.getBoolForKey("BGMusicMute", true));
    EXPECT_EQ(store.getIntegerForKey("availableDiamonds"), -40);
    // Exact equality is intended: 0.1f has to return from its text form as the same float.
    EXPECT_EQ(store.getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(store.getStringForKey("player"), "Velmaro & <friends>");

    store.deleteValueForKey("availableDiamonds");
    // Reopening straight after the delete shows that a removal is saved at once, just as a set is.
    store.openFile(path);
    EXPECT_FALSE(store.hasKey("availableDiamonds"));
    EXPECT_TRUE(store.hasKey("player"));
    EXPECT_EQ(errorLines(), 0u);
}

// A batch (a frame, the launch) holds its writes back to its end: one write of everything it
// changed, none when it changed nothing; nested batches write with the outermost.
TEST_F(SettingsStoreTest, ABatchWritesWhatItChangedOnceAtItsEnd) {
    store.setIntegerForKey("highScore", 10);  // no batch: on disk at once
    auto onDisk = [&](const char* key) { return engine::PlistReader().readFile(path, nullptr).find(key); };
    ASSERT_EQ(onDisk("highScore"), Value(10));
    const long before = store.writeCount();
    {
        const SettingsStore::WriteBatch frame;
        store.setIntegerForKey("highScore", 11);
        store.setIntegerForKey("highScore", 12);
        {
            const SettingsStore::WriteBatch inner;
            store.setBoolForKey("BGMusicMute", false);
        }
        store.deleteValueForKey("missing");  // changes nothing
        EXPECT_EQ(onDisk("highScore"), Value(10)) << "written before the batch ended";
        EXPECT_TRUE(onDisk("BGMusicMute").isNull());
        EXPECT_EQ(store.getIntegerForKey("highScore"), 12) << "the store answers what it holds";
    }
    EXPECT_EQ(store.writeCount(), before + 1);
    EXPECT_EQ(onDisk("highScore"), Value(12));
    EXPECT_EQ(onDisk("BGMusicMute"), Value(false));
    {
        const SettingsStore::WriteBatch frame;
        store.setIntegerForKey("highScore", 12);  // the value it holds
    }
    EXPECT_EQ(store.writeCount(), before + 1) << "a batch that changed nothing wrote";

    // A deferral (the launch) holds its sets to the end of the next batch (the first frame).
    store.deferToNextBatch();
    store.setIntegerForKey("highScore", 13);
    store.setIntegerForKey("highScore", 14);
    EXPECT_EQ(onDisk("highScore"), Value(12));
    { const SettingsStore::WriteBatch firstFrame; }
    EXPECT_EQ(store.writeCount(), before + 2);
    EXPECT_EQ(onDisk("highScore"), Value(14));
    store.setIntegerForKey("highScore", 15);  // after it: at once again
    EXPECT_EQ(onDisk("highScore"), Value(15));
    store.deferToNextBatch();
    store.setIntegerForKey("highScore", 16);
    store.flush();  // the director's reset, the move to the background
    EXPECT_EQ(onDisk("highScore"), Value(16));
    EXPECT_EQ(errorLines(), 0u);
}

// Strings come back from the file byte for byte, even when they are nothing but blanks.
TEST_F(SettingsStoreTest, BlankOnlyStringsSurviveTheFile) {
    // The last entry is the empty string. It must come back as a stored value and not be taken for
    // a missing key, which would answer "default".
    const std::string blanks[] = {" ", "   ", "\t", "\n", " \r\n\t ", ""};
    for (std::size_t n = 0; n < std::size(blanks); ++n)
        store.setStringForKey("blank" + std::to_string(n), blanks[n]);
    store.openFile(path);
    for (std::size_t n = 0; n < std::size(blanks); ++n)
        EXPECT_EQ(store.getStringForKey("blank" + std::to_string(n), "default"), blanks[n]) << n;
    EXPECT_EQ(errorLines(), 0u);
}

TEST_F(SettingsStoreTest, AKeyReadAsAnotherTypeAnswersTheDefault) {
    dir.write("settings.plist",
              "<plist><dict><key>int</key><integer>5</integer><key>bool</key><true/>"
              "<key>real</key><real>0.25</real><key>text</key><string>7</string></dict></plist>");
    store.openFile(path);
    struct Read {
        const char* key;
        bool asBool;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Defaults are true, -1, -1.5 and "default"; only the stored type's own getter sees the value.
    const Read reads[] = {
        {"int", true, 5, -1.5f, "default"},
        {"bool", true, -1, -1.5f, "default"},
        {"real", true, -1, 0.25f, "default"},
        {"text", true, -1, -1.5f, "7"},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(store.getBoolForKey(r.key, true), r.asBool);
        EXPECT_EQ(store.getIntegerForKey(r.key, -1), r.asInt);
        EXPECT_EQ(store.getFloatForKey(r.key, -1.5f), r.asFloat);
        EXPECT_EQ(store.getStringForKey(r.key, "default"), r.asString);
    }
    // In the table above the default is true, so an int 5 converted to true would go unnoticed. A
    // default of false exposes it.
    EXPECT_FALSE(store.getBoolForKey("int", false));  // an int 5 is not a bool
    EXPECT_FALSE(store.getBoolForKey("text", false));
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsKeptAsideAndNeverOverwritten) {
    // The third entry is given its length of 10, three NULs and seven letters, since a plain
    // literal would end at the first NUL and be empty.
    const std::string unreadable[] = {
        "<plist><dict><key>highScore</key><integer>12",        // torn
        "<plist><array><integer>1</integer></array></plist>",  // not a dict
        std::string("\0\0\0garbage", 10),
    };
    for (std::size_t i = 0; i < std::size(unreadable); ++i) {
        SCOPED_TRACE(i);
        engine::Log::clear();
        dir.write("settings.plist", unreadable[i]);
        store.openFile(path);
        // Files kept aside in earlier rounds stay in the folder, so the names run .corrupt,
        // .corrupt.1, .corrupt.2.
        std::string aside = "settings.plist.corrupt" + (i == 0 ? "" : "." + std::to_string(i));
        EXPECT_EQ(dir.read(aside), unreadable[i]);
        EXPECT_FALSE(dir.exists("settings.plist"));
        // One error line in total, and it has to name both the original path and the place where
        // the content went.
        EXPECT_EQ(errorLines(), 1u);
        EXPECT_TRUE(engine::Log::contains(path));
        EXPECT_TRUE(engine::Log::contains(dir.file(aside)));

        EXPECT_EQ(store.getIntegerForKey("highScore", 3), 3);  // behaves as empty
        store.setIntegerForKey("highScore", 20);
        // Once the damaged file is out of the way, saving works normally again and the new file
        // loads.
        store.openFile(path);
        EXPECT_EQ(store.getIntegerForKey("highScore"), 20);
    }
    // Later rounds must take a new name and not replace the first file kept aside.
    EXPECT_EQ(dir.read("settings.plist.corrupt"), unreadable[0]);
}

TEST_F(SettingsStoreTest, AFileThatCannotBeMovedAsideIsNotWrittenOver) {
    dir.write("settings.plist.corrupt", "older");
    for (int n = 1; n < 1000; ++n) dir.write("settings.plist.corrupt." + std::to_string(n), "older");
    dir.write("settings.plist", "<plist>torn");
    store.openFile(path);
    EXPECT_EQ(errorLines(), 1u);
    EXPECT_TRUE(engine::Log::contains("every kept-aside name is taken"));
    store.setIntegerForKey("highScore", 99);
    EXPECT_EQ(store.getIntegerForKey("highScore"), 99);  // kept for this session
    EXPECT_EQ(dir.read("settings.plist"), "<plist>torn");
    EXPECT_EQ(dir.read("settings.plist.corrupt"), "older");
    EXPECT_EQ(store.unsavedChanges(), 1) << "the program is told the change was not saved";
}

TEST_F(SettingsStoreTest, ATemporaryFileLeftByACrashIsIgnored) {
    store.setIntegerForKey("highScore", 8);
    // The leftover holds a torn 9 while the real file holds 8, so the value read back tells which
    // file was used.
    dir.write("settings.plist.tmp", "<plist><dict><key>highScore</key><integer>9");
    store.openFile(path);
    EXPECT_EQ(store.getIntegerForKey("highScore"), 8);
    EXPECT_EQ(errorLines(), 0u);
    store.setIntegerForKey("highScore", 10);
    store.openFile(path);
    EXPECT_EQ(store.getIntegerForKey("highScore"), 10);
    // The next save must cope with the stale temporary file and leave none after it.
    EXPECT_FALSE(dir.exists("settings.plist.tmp"));
}

TEST_F(SettingsStoreTest, AFailedWriteLogsAndKeepsTheValueInMemory) {
    store.openFile(dir.file("no/such/folder/settings.plist"));
    store.setIntegerForKey("highScore", 5);
    EXPECT_EQ(store.getIntegerForKey("highScore"), 5);
    EXPECT_EQ(errorLines(), 1u);
    EXPECT_TRUE(engine::Log::contains("not saved"));
    store.setIntegerForKey("highScore", 5);  // no change, no write
    store.setBoolForKey("BGMusicMute", true);
    EXPECT_EQ(store.unsavedChanges(), 2) << "what did not reach the file is counted";
    store.openFile(path);
    store.setIntegerForKey("highScore", 6);
    EXPECT_EQ(store.unsavedChanges(), 0) << "a store that writes has nothing unsaved";
}

// A writer process killed at random moments: each reopen sees a whole file holding the old or
// the new value of every key, never less than the writer had finished before the kill. Written
// set by set, the two keys may be one set apart; written a batch (a frame) at a time, whole
// frames are kept.
void killMidWrite(SettingsStore& store, const std::string& path, const testsupport::TempDir& dir,
                  bool framed) {
    const pid_t parent = getpid();
    int lastCounter = 0;
    for (int round = 0; round < 24; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            store.openFile(path);
            const int start = store.getIntegerForKey("counter");
            for (int i = start + 1; getppid() == parent && i < start + 1000000; ++i) {
                {
                    std::optional<SettingsStore::WriteBatch> frame;
                    if (framed) frame.emplace();
                    store.setIntegerForKey("counter", i);
                    store.setIntegerForKey("mirror", i);
                }
                if (i == start + 1 && write(ready[1], "x", 1) != 1) break;
            }
            _exit(0);
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(200 + 350 * (round % 8)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        engine::Log::clear();
        store.openFile(path);
        ASSERT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 0u) << "round " << round;
        ASSERT_FALSE(dir.exists("settings.plist.corrupt"));
        int counter = store.getIntegerForKey("counter"), mirror = store.getIntegerForKey("mirror");
        EXPECT_GT(counter, lastCounter);
        if (framed)
            EXPECT_EQ(counter, mirror) << "half a frame was written";
        else
            EXPECT_TRUE(counter == mirror || counter == mirror + 1) << counter << " / " << mirror;
        lastCounter = counter;
    }
}

TEST_F(SettingsStoreTest, AKillMidWriteLeavesTheOldOrTheNewContent) { killMidWrite(store, path, dir, false); }

TEST_F(SettingsStoreTest, AKillMidFrameLeavesTheLastWholeFrame) { killMidWrite(store, path, dir, true); }

}  // namespace
