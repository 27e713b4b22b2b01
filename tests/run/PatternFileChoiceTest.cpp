// Which pattern file a run plays: an override in the data folder when it is whole, else the
// shipped file; what "patternInfo" records; how a faulty file is reported and survived.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/QZSettingsCatalogue.h"
#include "engine/content/FileUtils.h"
#include "engine/content/PlistWriter.h"
#include "run/QZPatternFile.h"
#include "tests/run/PatternFixture.h"
#include "tests/support/TempDir.h"

namespace {

// Both names end in the same file name, so a search of the log for kOverrideName also finds lines
// that name only the shipped file. patternFileComplaints() relies on this.
constexpr const char* kOverrideName = "PatternDetails.plist";
constexpr const char* kShippedName = "Plist/PatternDetails.plist";

// Pattern details whose every level holds one one-screen pattern with a shield in the top
// right slot: nothing like the shipped file.
engine::ValueMap wholeDetails() {
    // One level value serves as Easy, Medium and Hard, so the placement a test expects does not
    // depend on the level the score chooses.
    engine::Value level =
        PatternFixture::level({PatternFixture::pattern({PatternFixture::screen({{"TopRight", "PW_SH"}})})});
    return PatternFixture::levels(level, level, level);
}

// Wraps the levels under the root key "PatternDetails" and returns plist XML, the form in which a
// test writes a file to disk.
std::string fileWithDetails(engine::ValueMap details) {
    engine::ValueMap root;
    root["PatternDetails"] = engine::Value(std::move(details));
    return engine::PlistWriter::toXml(root);
}

// The whole details with one level replaced (or removed, for a null value).
std::string fileWithLevel(const char* name, engine::Value value) {
    // Starting from whole details leaves the named level as the one fault in the file. An empty
    // list is not null, so level({}) stays in the file as an empty level, while engine::Value()
    // takes the key out; the two are reported differently.
    engine::ValueMap details = wholeDetails();
    if (value.isNull())
        details.erase(name);
    else
        details[name] = std::move(value);
    return fileWithDetails(std::move(details));
}

// Lines at warning level or above that name a pattern file.
std::vector<std::string> patternFileComplaints() {
    // Reads the log without clearing it, so a test may call this twice and get the same lines.
    // Lines below warning level are passed over, which lets a quiet load still log at debug or
    // info level.
    std::vector<std::string> lines;
    for (const engine::LogLine& line : engine::Log::lines())
        if (line.level >= engine::LogLevel::Warning && line.text.find(kOverrideName) != std::string::npos)
            lines.push_back(line.text);
    return lines;
}

// Points the shared FileUtils at a temporary data folder for one test and keeps the real shipped
// details for comparison. Tests write their files after SetUp and before startRun(), because the
// run takes its pattern details when it starts.
class PatternFileChoiceFixture : public PatternFixture {
protected:
    void SetUp() override {
        PatternFixture::SetUp();
        _savedWritablePath = engine::FileUtils::shared().getWritablePath();
        engine::FileUtils::shared().setWritablePath(dataFolder.path());
        // Read before a test can put another folder first in the search paths, so this holds the
        // game's own file even in tests that replace it.
        shipped =
            engine::FileUtils::shared().getValueMapFromFile(kShippedName)["PatternDetails"].asValueMap();
        // Cleared last, so that nothing logged during set-up counts as a complaint in the test.
        engine::Log::clear();
    }
    // FileUtils is shared by the whole process, so both the writable path and the search paths
    // must go back, or later tests would look in this test's folders. The search paths are reset
    // even when the test never changed them, so shipInstead() needs no clean-up of its own.
    void TearDown() override {
        engine::FileUtils::shared().setWritablePath(_savedWritablePath);
        engine::FileUtils::shared().setSearchPaths({"IPAD"});
        PatternFixture::TearDown();
    }

    testsupport::TempDir dataFolder;
    engine::ValueMap shipped;

private:
    std::string _savedWritablePath;
};

class PatternFileChoiceTest : public PatternFileChoiceFixture {};

TEST_F(PatternFileChoiceTest, OnTheDesktopTheOverrideLivesInTheDataFolder) {
    EXPECT_EQ(QZPatternFile::overridePath(), dataFolder.file(kOverrideName));
}

// The first assertion gives the comparison its worth: if the shipped details could not be read,
// two empty maps would compare equal and the test would pass without proof.
TEST_F(PatternFileChoiceTest, WithoutAnOverrideTheShippedFileIsPlayedQuietly) {
    ASSERT_FALSE(shipped.empty());
    startRun();
    EXPECT_EQ(game()->patternDetails, shipped);
    EXPECT_EQ(settings::patternInfo.get(), QZPatternFile::kLoadedShipped);
    EXPECT_TRUE(patternFileComplaints().empty());
}

// The details are compared first, then one screen is passed to show that the run really plays
// them: PW_SH in TopRight must arrive as kind 11 at {1, 0.85}. The log is cleared in between
// because placements() reads from it.
TEST_F(PatternFileChoiceTest, AWholeOverrideIsPlayedInsteadOfTheShippedFile) {
    dataFolder.write(kOverrideName, fileWithDetails(wholeDetails()));
    startRun();
    EXPECT_EQ(game()->patternDetails, wholeDetails());
    EXPECT_EQ(settings::patternInfo.get(), QZPatternFile::kLoadedOverride);
    EXPECT_TRUE(patternFileComplaints().empty());
    engine::Log::clear();
    passScreen();
    EXPECT_EQ(placements(), std::vector<std::string>{
                                "QZPowerUpManger::addingPowerUpsViaPatternLogic(kind 11 at {1, 0.85})"});
}

// One faulty override: the bytes written to the data folder and the words the report must contain.
struct RejectCase {
    const char* name;
    std::string content;
    const char* fault;  // part of the one log line
};

// Without this, googletest would print the raw bytes of the struct in its messages.
void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

// The faults go from the root down to a single screen, followed by files that fail as a whole.
// Malformed and EmptyFile expect just the file name, so they pin that a report is made but not its
// wording.
std::vector<RejectCase> rejectCases() {
    engine::ValueMap notDetails;
    notDetails["Patterns"] = engine::Value(wholeDetails());
    engine::ValueMap detailsAsList;
    detailsAsList["PatternDetails"] = engine::Value(engine::ValueVector{engine::Value("Easy")});
    // The oversized case appends 8,388,608 spaces to this valid text. Trailing white space leaves
    // the XML well formed, so size is the one reason to reject it.
    std::string whole = fileWithDetails(wholeDetails());
    return {
        {"MissingPatternDetails", engine::PlistWriter::toXml(notDetails), "no \"PatternDetails\""},
        {"PatternDetailsNotADictionary", engine::PlistWriter::toXml(detailsAsList),
         "\"PatternDetails\" is not a dictionary"},
        {"MissingLevel", fileWithLevel("Hard", engine::Value()), "no level \"Hard\""},
        {"EmptyLevel", fileWithLevel("Medium", PatternFixture::level({})), "level \"Medium\" is empty"},
        {"LevelNotAList", fileWithLevel("Easy", engine::Value("OS_AB")), "level \"Easy\" is not a list"},
        {"EmptyPattern", fileWithLevel("Easy", PatternFixture::level({PatternFixture::pattern({})})),
         "level \"Easy\" pattern 0 is empty"},
        {"ScreenNotADictionary",
         fileWithLevel("Hard", PatternFixture::level({PatternFixture::pattern({engine::Value("OS_AB")})})),
         "level \"Hard\" pattern 0 has a screen that is not a dictionary"},
        {"RootNotADictionary", engine::PlistWriter::toXml(engine::Value(engine::ValueVector{})),
         "its root is not a dictionary"},
        {"Malformed", "<plist version=\"1.0\"><dict><key>PatternDetails</key></plist>",
         "PatternDetails.plist"},
        {"EmptyFile", "", "PatternDetails.plist"},
        {"Oversized", whole + std::string(8u * 1024u * 1024u, ' '), "larger than"},
    };
}

class PatternOverrideRejectTest : public PatternFileChoiceFixture,
                                  public testing::WithParamInterface<RejectCase> {};

// The single line must carry three things: the full path of the rejected file, the fault, and the
// file used instead. The count is asserted, not merely expected, because the next checks index the
// first line.
TEST_P(PatternOverrideRejectTest, IsReportedOnceAndTheShippedFileIsPlayed) {
    const RejectCase& c = GetParam();
    std::string path = dataFolder.write(kOverrideName, c.content);
    startRun();
    std::vector<std::string> complaints = patternFileComplaints();
    ASSERT_EQ(complaints.size(), 1u);
    EXPECT_NE(complaints[0].find(path), std::string::npos) << complaints[0];
    EXPECT_NE(complaints[0].find(c.fault), std::string::npos) << complaints[0];
    EXPECT_NE(complaints[0].find(std::string("using ") + kShippedName), std::string::npos) << complaints[0];
    EXPECT_EQ(game()->patternDetails, shipped);
    EXPECT_EQ(settings::patternInfo.get(), QZPatternFile::kLoadedShipped);
    EXPECT_EQ(dataFolder.read(kOverrideName), c.content) << "the tester's file is left as it was";
}

INSTANTIATE_TEST_SUITE_P(Faults, PatternOverrideRejectTest, testing::ValuesIn(rejectCases()),
                         [](const testing::TestParamInfo<RejectCase>& info) { return info.param.name; });

// The shipped file is found through a search path placed before the game's own.
class ShippedPatternFileTest : public PatternFileChoiceFixture {
protected:
    // Writes the file under the shipped relative name in a folder that is searched first, so it
    // hides the real one. "IPAD" stays in the list so that the run's other resources are still
    // found. Call it before startRun().
    void shipInstead(const std::string& content) {
        shippedFolder.write(kShippedName, content);
        engine::FileUtils::shared().setSearchPaths({shippedFolder.path(), "IPAD"});
    }
    // Kept apart from dataFolder, which must hold no override here, or the override would be tried
    // first.
    testsupport::TempDir shippedFolder;
};

// Unlike an override with the same fault, a shipped file with an empty level is still played, and
// its other levels keep working.
TEST_F(ShippedPatternFileTest, AnEmptyLevelPlacesNothingOnItsScreensAndIsReportedOnce) {
    shipInstead(fileWithLevel("Hard", PatternFixture::level({})));
    startRun();
    ASSERT_EQ(patternFileComplaints().size(), 1u);
    EXPECT_NE(patternFileComplaints()[0].find("level \"Hard\" is empty"), std::string::npos);
    EXPECT_EQ(settings::patternInfo.get(), QZPatternFile::kLoadedShipped);
    engine::Log::clear();

    // 3000 is above 2500, the last Medium score, so these screens ask for the empty Hard level.
    // The index stays at 0 because no pattern begins.
    game()->score = 3000;
    for (int i = 0; i < 3; ++i) passScreen();
    EXPECT_TRUE(placements().empty());
    EXPECT_EQ(game()->patternScreenIndex, 0);
    EXPECT_EQ(game()->patternLevel, "Hard");

    // With no pattern in progress, the next screen chooses again by score, and 0 leads back to
    // Easy and its shield.
    game()->score = 0;
    passScreen();
    EXPECT_EQ(placements(), std::vector<std::string>{
                                "QZPowerUpManger::addingPowerUpsViaPatternLogic(kind 11 at {1, 0.85})"});
}

// Nothing is left to fall back on here, so the details stay empty. The run must still start, and
// passing screens must do no more than place nothing.
TEST_F(ShippedPatternFileTest, AnUnreadableFilePlacesNothingAndIsReportedOnce) {
    shipInstead("<plist><dict>");
    startRun();
    EXPECT_TRUE(game()->patternDetails.empty());
    EXPECT_EQ(patternFileComplaints().size(), 1u);
    engine::Log::clear();
    for (int i = 0; i < 3; ++i) passScreen();
    EXPECT_TRUE(placements().empty());
}

// A pattern without screens must not leave the index at 1, which would point past its end; 0 means
// the next screen chooses a new pattern.
TEST_F(ShippedPatternFileTest, AnEmptyPatternIsOverAtOnce) {
    shipInstead(fileWithLevel("Easy", PatternFixture::level({PatternFixture::pattern({})})));
    startRun();
    engine::Log::clear();
    passScreen();
    EXPECT_TRUE(placements().empty());
    EXPECT_EQ(game()->patternScreenIndex, 0);
}

}  // namespace
