// A session recorded by the driver (--record) plays back, in a new process, to the same hash
// of the whole state and tree; in the sanitizer build the same test runs on that build.
#include <gtest/gtest.h>

#include <string>

#include "tests/driver/DriverProgram.h"

namespace {

// A player's way through the launch, the home scene and a run with leaps, a trip to the
// background and back, and a setting stored on the way.
const std::string kSession = "set availableDiamonds 500\n" + kFromLaunchIntoARun + "frames 60\n" +
                             tapAt(kRunAnywhere) +
                             "seconds 1\nbackground\nseconds 2\nforeground\nframes 30\n" +
                             tapAt(kRunAnywhere) + "seconds 0.7\n" + tapAt(kRunAnywhere) + "seconds 2\n";

std::string hashOf(const DriverResult& result) {
    if (result.lines.empty()) return "no line";
    const engine::Value& hash = at(result.lines.back(), "hash");
    return hash.isNull() ? "no hash" : hash.asString();
}

class ReplayTest : public ::testing::Test {
protected:
    // Runs `script` recording it, and returns the hash at its end.
    std::string recordAndHash(const std::vector<std::string>& arguments, const std::string& script,
                              const std::string& recording) {
        std::vector<std::string> withRecord = arguments;
        withRecord.insert(withRecord.end(), {"--record", _driver.folder().file(recording)});
        DriverResult run = _driver.run(withRecord, script + "hash\n");
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        return hashOf(run);
    }
    std::string replayAndHash(const std::string& recording) {
        std::string script = _driver.folder().read(recording);
        EXPECT_FALSE(script.empty()) << recording << " was not written";
        DriverResult replay = _driver.run({}, script + "hash\n");
        EXPECT_EQ(replay.exitStatus, 0) << replay.err;
        return hashOf(replay);
    }

    DriverProgram _driver;
};

TEST_F(ReplayTest, ARecordedSessionReplaysToTheSameHashInANewProcess) {
    std::string original = recordAndHash({"--seed", "7"}, kSession, "session.txt");
    ASSERT_EQ(original.size(), 16u) << original;
    EXPECT_EQ(replayAndHash("session.txt"), original);

    std::string recording = _driver.folder().read("session.txt");
    EXPECT_NE(recording.find("seed 7\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("frame 768 1212\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("touch began 0 384 606\ntouch ended 0 384 606\n"), std::string::npos)
        << recording;
    EXPECT_NE(recording.find("key pressed back\nkey released back\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("background\nframes 120\nforeground\n"), std::string::npos) << recording;
    EXPECT_EQ(recording.find("preset"), std::string::npos) << "a fresh installation has no setting to preset";
}

TEST_F(ReplayTest, TheHashTellsApartRunsThatDifferInOneInputOrTheSeed) {
    // One clock for every run: the analytics events carry the time of day.
    const char* kClock = "1700000000";
    std::string original = recordAndHash({"--seed", "7", "--clock", kClock}, kSession, "a.txt");
    EXPECT_NE(recordAndHash({"--seed", "7", "--clock", kClock}, kSession + tapAt(kRunAnywhere), "b.txt"),
              original)
        << "one tap more";
    EXPECT_EQ(recordAndHash({"--seed", "7", "--clock", kClock}, kSession + "state\ntree\n", "c.txt"),
              original)
        << "printing reports changes nothing";
    // Past the tutorial the patterns are drawn at random.
    const std::string patterns = kPastTheTutorialIntoARun + "seconds 6\n";
    EXPECT_NE(recordAndHash({"--seed", "7", "--clock", kClock}, patterns, "d.txt"),
              recordAndHash({"--seed", "8", "--clock", kClock}, patterns, "e.txt"))
        << "another seed";
}

TEST_F(ReplayTest, TheStartingInstallationIsRecordedAndRestoredBeforeTheLaunch) {
    std::string data = _driver.folder().file("installation");
    std::string setUp = recordAndHash(
        {"--data", data}, "set IsTutorialEnded true\nset availableDiamonds 42\nframes 5\n", "setup.txt");
    ASSERT_EQ(setUp.size(), 16u);
    // A second session on that installation starts from what the first one left.
    std::string original = recordAndHash({"--data", data, "--seed", "3"}, kSession, "second.txt");
    std::string recording = _driver.folder().read("second.txt");
    EXPECT_NE(recording.find("preset IsTutorialEnded true\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("preset availableDiamonds 42\n"), std::string::npos) << recording;
    EXPECT_EQ(replayAndHash("second.txt"), original) << "replayed on a fresh installation";
}

TEST_F(ReplayTest, CommandsOfTheLaunchComeBeforeEveryOtherCommand) {
    DriverResult late = _driver.run({}, "frames 1\nseed 4\n");
    EXPECT_EQ(late.exitStatus, 2);
    EXPECT_NE(late.err.find("line 2: seed, clock and preset come before the launch"), std::string::npos)
        << late.err;
    DriverResult early = _driver.run({}, "seed 4\nclock 1700000000\npreset highScore 9\nframes 1\nstate\n");
    ASSERT_EQ(early.exitStatus, 0) << early.err;
    EXPECT_EQ(at(early.lines.back(), "settings.highScore").asInt(), 9);
}

// The Java side's answers set before every launching command are heard by the launch itself
// (the session's first analytics event says online), recorded before the launch and replayed so.
TEST_F(ReplayTest, JavaAnswersBeforeTheLaunchAreHeardByItAndRecordedBeforeIt) {
    const std::string answers = "java isConnetToNetwork true\njava getUserID \"player 7\"\n";
    DriverResult run = _driver.run({"--seed", "5", "--record", _driver.folder().file("answers.txt")},
                                   answers + "preset highScore 3\nframes 1\nstate\nhash\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(eventsSent(run.lines[0], {"user_id:player 7=", "User_Status:Online"}), 1u)
        << "the launch's session start";
    std::string recording = _driver.folder().read("answers.txt");
    std::size_t launch = recording.find("frame 768 1212\n");
    std::size_t java = recording.find(answers);
    EXPECT_TRUE(java != std::string::npos && java < launch) << recording;
    EXPECT_EQ(replayAndHash("answers.txt"), hashOf(run));
}

// A pattern override cannot be recorded: the recording names the file's digest, and a replay
// on an installation without that very file is warned about it.
TEST_F(ReplayTest, ARecordedPatternOverrideIsNotedAndAReplayWithoutItIsWarned) {
    std::string original = _driver.dataFolderWithPatterns("original", "OS_AB");
    std::string session = kPastTheTutorialIntoARun + "seconds 3\n";
    std::string ended = recordAndHash({"--seed", "2", "--data", original}, session, "patterns.txt");
    std::string recording = _driver.folder().read("patterns.txt");
    EXPECT_NE(recording.find("\n# pattern override FNV-1a "), std::string::npos) << recording;
    struct Case {
        const char* what;
        std::string data;  // the replay's installation ("": a fresh one)
        const char* warning;
    };
    for (const Case& c : {Case{"fresh", "", "this installation holds none"},
                          Case{"same file", _driver.dataFolderWithPatterns("same", "OS_AB"), nullptr},
                          Case{"another file", _driver.dataFolderWithPatterns("other", "OS_CR"),
                               "another pattern override"}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments;
        if (!c.data.empty()) arguments = {"--data", c.data};
        DriverResult replay = _driver.run(arguments, recording + "hash\n");
        ASSERT_EQ(replay.exitStatus, 0) << replay.err;
        if (c.warning) {
            EXPECT_NE(replay.err.find("warning: "), std::string::npos) << replay.err;
            EXPECT_NE(replay.err.find(c.warning), std::string::npos) << replay.err;
            EXPECT_NE(hashOf(replay), ended);
        } else {
            EXPECT_EQ(replay.err, "");
            EXPECT_EQ(hashOf(replay), ended);
        }
    }
}

}  // namespace
