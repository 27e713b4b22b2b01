// Parsing one script line: every command, comments and blanks, and every kind of bad line.
#include <gtest/gtest.h>

#include <string>

#include "app/QZSettingsCatalogue.h"
#include "tools/driver/ScriptCommand.h"

using driver::CommandKind;
using driver::ParsedLine;
using driver::parseScriptLine;

namespace {

ParsedLine parsedOk(const std::string& line) {
    ParsedLine parsed = parseScriptLine(line);
    EXPECT_EQ(parsed.outcome, ParsedLine::Outcome::Command) << line << ": " << parsed.error;
    return parsed;
}

TEST(ScriptCommandTest, IgnoresBlankAndCommentLines) {
    for (const char* line : {"", "   \t ", "# a comment", "   # indented comment", "\r"})
        EXPECT_EQ(parseScriptLine(line).outcome, ParsedLine::Outcome::Nothing) << "'" << line << "'";
}

TEST(ScriptCommandTest, ReadsEveryCommandWithItsArguments) {
    EXPECT_EQ(parsedOk("frames 120").command.frames, 120);
    EXPECT_EQ(parsedOk("frames 0").command.frames, 0);
    EXPECT_DOUBLE_EQ(parsedOk("seconds 1.5").command.seconds, 1.5);
    ParsedLine tap = parsedOk("  tap\t384 -20.5   # off the bottom edge\r");
    EXPECT_EQ(tap.command.kind, CommandKind::Tap);
    EXPECT_FLOAT_EQ(tap.command.point.x, 384.0f);
    EXPECT_FLOAT_EQ(tap.command.point.y, -20.5f);
    struct Plain {
        const char* line;
        CommandKind kind;
    };
    for (Plain plain :
         {Plain{"back", CommandKind::Back}, Plain{"background", CommandKind::Background},
          Plain{"foreground", CommandKind::Foreground}, Plain{"video-finished", CommandKind::VideoFinished},
          Plain{"video-closed", CommandKind::VideoClosed}, Plain{"state", CommandKind::State},
          Plain{"quit", CommandKind::Quit}, Plain{"tree", CommandKind::Tree}})
        EXPECT_EQ(parsedOk(plain.line).command.kind, plain.kind) << plain.line;
}

TEST(ScriptCommandTest, TreeTakesATagOrAName) {
    ParsedLine byTag = parsedOk("tree 102");
    ASSERT_TRUE(byTag.command.tag.has_value());
    EXPECT_EQ(*byTag.command.tag, 102);
    ParsedLine byName = parsedOk("tree hero");
    EXPECT_FALSE(byName.command.tag.has_value());
    EXPECT_EQ(byName.command.name, "hero");
    ParsedLine whole = parsedOk("tree");
    EXPECT_FALSE(whole.command.tag.has_value());
    EXPECT_EQ(whole.command.name, "");
}

TEST(ScriptCommandTest, SetTakesCatalogueKeysWithValuesOfTheirType) {
    ParsedLine music = parsedOk("set BGMusicMute false");
    ASSERT_NE(music.command.boolSetting, nullptr);
    EXPECT_EQ(music.command.boolSetting->key, std::string("BGMusicMute"));
    EXPECT_FALSE(music.command.boolValue);
    EXPECT_EQ(music.command.intSetting, nullptr);
    ParsedLine hearts = parsedOk("set availableDiamonds -40");
    ASSERT_NE(hearts.command.intSetting, nullptr);
    EXPECT_EQ(hearts.command.intSetting->key, std::string("availableDiamonds"));
    EXPECT_EQ(hearts.command.intValue, -40);
}

struct BadLine {
    const char* line;
    const char* complaint;  // a part of the error message
};

const BadLine kBadLines[] = {
    {"jump", "unknown command 'jump'"},
    {"Frames 3", "unknown command 'Frames'"},
    {"frames", "frames takes one whole number"},
    {"frames 1 2", "frames takes one whole number"},
    {"frames -1", "not '-1'"},
    {"frames 2.5", "not '2.5'"},
    {"frames 1000001", "from 0 to 1000000"},
    {"frames 99999999999999999999", "not '99999999999999999999'"},
    {"seconds abc", "not 'abc'"},
    {"seconds -0.5", "not '-0.5'"},
    {"seconds nan", "not 'nan'"},
    {"seconds 86401", "not '86401'"},
    {"tap 10", "two coordinates"},
    {"tap x 10", "a number for X, not 'x'"},
    {"tap 10 inf", "a number for Y, not 'inf'"},
    {"back now", "back takes no arguments"},
    {"state full", "state takes no arguments"},
    {"tree a b", "at most one"},
    {"set highScore", "a KEY and a VALUE"},
    {"set availableDiamond 5", "no setting is called 'availableDiamond'"},
    {"set gameScene true", "no setting is called 'gameScene'"},
    {"set BGMusicMute 1", "'BGMusicMute' is a bool setting"},
    {"set highScore yes", "'highScore' is an int setting"},
    {"set highScore 2147483648", "'highScore' is an int setting"},
};

TEST(ScriptCommandTest, RejectsBadLinesSayingWhatIsWrong) {
    for (const BadLine& bad : kBadLines) {
        ParsedLine parsed = parseScriptLine(bad.line);
        EXPECT_EQ(parsed.outcome, ParsedLine::Outcome::Error) << bad.line;
        EXPECT_NE(parsed.error.find(bad.complaint), std::string::npos)
            << bad.line << " gave: " << parsed.error;
    }
}

}  // namespace
