// Parsing one script line: every command, comments and blanks, and every kind of bad line.
#include <gtest/gtest.h>

#include <string>

#include "app/QZSettingsCatalogue.h"
#include "tools/driver/ScriptCommand.h"

using driver::CommandKind;
using driver::ParsedLine;
using driver::parseScriptLine;

namespace {

// Parses `line` and records a failure, with the parser's own message, unless it is a command.
// EXPECT is used because ASSERT needs a function returning void, so after a failure the caller
// still gets the result and goes on to check its fields.
ParsedLine parsedOk(const std::string& line) {
    ParsedLine parsed = parseScriptLine(line);
    EXPECT_EQ(parsed.outcome, ParsedLine::Outcome::Command) << line << ": " << parsed.error;
    return parsed;
}

// The lone "\r" is what a blank line of a file with CRLF line ends leaves once it is split at the
// newline, so it has to count as blank and not as an unknown command.
TEST(ScriptCommandTest, IgnoresBlankAndCommentLines) {
    for (const char* line : {"", "   \t ", "# a comment", "   # indented comment", "\r"})
        EXPECT_EQ(parseScriptLine(line).outcome, ParsedLine::Outcome::Nothing) << "'" << line << "'";
}

TEST(ScriptCommandTest, ReadsEveryCommandWithItsArguments) {
    EXPECT_EQ(parsedOk("frames 120").command.frames, 120);
    EXPECT_EQ(parsedOk("frames 0").command.frames, 0);
    EXPECT_DOUBLE_EQ(parsedOk("seconds 1.5").command.seconds, 1.5);
    // One line mixes leading blanks, a tab between words, a trailing comment and a carriage
    // return. None of it may spoil the second number, and the minus sign must survive, since a
    // point off the screen is a valid tap.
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

// A numeric argument fills `tag`, a word fills `name`, and with no argument both stay empty; the
// optional tells a missing tag from tag 0. The ASSERT comes first because reading an empty
// optional is undefined.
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

// The setting's type shows in which pointer is set: boolSetting with boolValue, or intSetting with
// intValue. The ASSERT_NE lines stop the test before a null pointer is followed, and the
// std::string on the right makes the keys compare as text, not as addresses.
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

// 2147483648 is one more than a signed 32-bit int holds and 99999999999999999999 is more than 64
// bits hold, so both must be refused and not wrapped round. Words are matched exactly: `Frames`
// differs from `frames` by case alone, and `availableDiamond` lacks the last letter of a real key.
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
    {"tap x 10", "X from -100000 to 100000, not 'x'"},
    {"tap 10 inf", "Y from -100000 to 100000, not 'inf'"},
    // Finite as a double, infinite as the float a touch holds; and far off any screen.
    {"tap 1e39 606", "X from -100000 to 100000, not '1e39'"},
    {"tap 384 -1e39", "Y from -100000 to 100000, not '-1e39'"},
    {"tap 100000.5 606", "X from -100000 to 100000"},
    {"touch began 0 1e39 606", "X from -100000 to 100000, not '1e39'"},
    {"touch moved 0 0 nan", "Y from -100000 to 100000, not 'nan'"},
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
        // The complaint may stand anywhere in the message, so the wording around it can change
        // without touching the table; the session test below matches from the start of the message
        // instead.
        EXPECT_NE(parsed.error.find(bad.complaint), std::string::npos)
            << bad.line << " gave: " << parsed.error;
    }
}

}  // namespace

namespace {

TEST(ScriptCommandTest, ReadsTheCommandsOfARecordedSession) {
    ParsedLine touch = parsedOk("touch moved 3 12.5 -4");
    EXPECT_EQ(touch.command.kind, CommandKind::Touch);
    EXPECT_EQ(touch.command.phase, driver::TouchPhase::Moved);
    EXPECT_EQ(touch.command.touchId, 3);
    EXPECT_FLOAT_EQ(touch.command.point.x, 12.5f);
    EXPECT_FLOAT_EQ(touch.command.point.y, -4.0f);
    EXPECT_EQ(parsedOk("touch cancelled 0 1 2").command.phase, driver::TouchPhase::Cancelled);
    ParsedLine key = parsedOk("key released back");
    EXPECT_FALSE(key.command.pressed);
    EXPECT_EQ(key.command.key, engine::KeyCode::Back);
    EXPECT_EQ(parsedOk("key pressed other").command.key, engine::KeyCode::Other);
    // The largest unsigned 64-bit value must come through whole: reading it as a signed number
    // would overflow, and reading it through a double would round it up to 2^64.
    EXPECT_EQ(parsedOk("seed 18446744073709551615").command.seed, UINT64_MAX);
    EXPECT_EQ(parsedOk("clock 1700000000").command.clockStart, 1700000000);
    ParsedLine preset = parsedOk("preset highScore 12");
    EXPECT_EQ(preset.command.kind, CommandKind::Preset);
    EXPECT_EQ(preset.command.intValue, 12);
    EXPECT_EQ(parsedOk("frame 900 600").command.frameSize, engine::Size(900, 600));
    EXPECT_EQ(parsedOk("hash").command.kind, CommandKind::Hash);
    ParsedLine scroll = parsedOk("scroll 384.5 600 0 -2.5");
    EXPECT_EQ(scroll.command.kind, CommandKind::Scroll);
    EXPECT_EQ(scroll.command.point, engine::Vec2(384.5f, 600.0f));
    EXPECT_EQ(scroll.command.notches, engine::Vec2(0.0f, -2.5f));
    for (CommandKind kind : {CommandKind::Seed, CommandKind::Clock, CommandKind::Preset})
        EXPECT_TRUE(driver::isBeforeLaunch(kind));
    EXPECT_FALSE(driver::isBeforeLaunch(CommandKind::Frame)) << "a window may be resized at any time";
    // What a recorder writes, a parser reads back.
    EXPECT_STREQ(driver::wordOf(driver::TouchPhase::Ended), "ended");
    // Escape has no word of its own and is written as `other`, which the parser reads as
    // KeyCode::Other. So an Escape written this way comes back as Other, not as Escape.
    EXPECT_STREQ(driver::wordOf(engine::KeyCode::Escape), "other");
}

// touch, key and scroll tell two faults apart: too few words bring the usage of the command, while
// a bad word among the right number is quoted back. seed, clock and frame answer a value out of
// their range with the usage line itself.
TEST(ScriptCommandTest, NamesWhatIsWrongWithABadSessionLine) {
    struct Bad {
        const char* line;
        const char* error;
    };
    for (Bad bad : {
             Bad{"touch began 0 1", "touch takes a PHASE, an ID and two coordinates"},
             Bad{"touch lifted 0 1 2",
                 "touch needs a phase (began, moved, ended or cancelled), not 'lifted'"},
             Bad{"touch began 11 1 2", "touch needs an ID from 0 to 10, not '11'"},
             Bad{"touch began 0 x 2", "touch needs a number for X from -100000 to 100000, not 'x'"},
             Bad{"key pressed", "key takes pressed or released, and a NAME"},
             Bad{"key held back", "key needs pressed or released, not 'held'"},
             Bad{"key pressed f1",
                 "key needs a name (back, enter, space, left, right, up, down or other), not 'f1'"},
             Bad{"seed -1", "seed takes one whole number"},
             Bad{"clock 2147483648", "clock takes one whole number of seconds from 0 to 2147483647"},
             Bad{"preset highScore", "preset takes a KEY and a VALUE"},
             Bad{"frame 0 600", "frame takes a width and a height, whole pixels from 1 to 8192"},
             Bad{"hash now", "hash takes no arguments"},
             Bad{"scroll 1 2 3", "scroll takes a point, X and Y, and the notches, DX and DY"},
             Bad{"scroll 1e39 2 0 1", "scroll needs a number for X from -100000 to 100000, not '1e39'"},
             Bad{"scroll 1 2 0 nan", "scroll needs notches for DY from -100 to 100, not 'nan'"},
             Bad{"scroll 1 2 101 0", "scroll needs notches for DX from -100 to 100, not '101'"},
         }) {
        ParsedLine parsed = parseScriptLine(bad.line);
        EXPECT_EQ(parsed.outcome, ParsedLine::Outcome::Error) << bad.line;
        // rfind with a start of 0 can match only at position 0, so this is a prefix test: the
        // message must open with `bad.error` and may go on after it.
        EXPECT_EQ(parsed.error.rfind(bad.error, 0), 0u) << bad.line << ": " << parsed.error;
    }
}

}  // namespace
