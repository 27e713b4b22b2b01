// The `java NAME VALUE` line: each kind of answer, either name of a query, quoted texts, and
// every kind of bad line with what was wrong.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "tools/driver/JavaCommand.h"
#include "tools/driver/ScriptCommand.h"

using driver::CommandKind;
using driver::ParsedLine;
using driver::parseScriptLine;

namespace {

// A script line with the query and answer it must give. javaMethod is the name on the Java side,
// which can differ from the name the script used.
struct GoodLine {
    const char* line;
    const char* javaMethod;
    // Text answers in the tables are written as std::string because a bare literal is a pointer,
    // and pointers convert to bool.
    LocalJavaAnswers::Answer answer;
};

TEST(JavaCommandTest, ReadsAnAnswerOfTheQuerysKind) {
    const GoodLine cases[] = {
        {"java isVideoAvailable true", "isVideoAvailable", true},
        {"java isConnetToNetwork true", "isConnectedToNetwork", true},
        {"java isConnectedToNetwork false  # by the Java name", "isConnectedToNetwork", false},
        {"java isAnyDeniedPermissionAvailable true", "onPermissionDenied", true},
        {"java getLifeTimeSessionNumber -3", "getCurrentLifeTimeSessionNumber", -3},
        {"java getAdNetwork X", "getADNetwork", std::string("X")},
        {"java getAdNetwork \"X\"", "getADNetwork", std::string("X")},
        {"\tjava  getUserID \"player # 7\"   # a comment\r", "getCurrentUserID", std::string("player # 7")},
        {"java getCurDate \"say \\\"hi\\\" \\\\ bye\"", "getCurrentDate", std::string("say \"hi\" \\ bye")},
        {"java getSessionID \"\"", "getCurrentSessionID", std::string()},
    };
    for (const GoodLine& good : cases) {
        ParsedLine parsed = parseScriptLine(good.line);
        // Has to be fatal: the command is only worth reading once the line has parsed, and the
        // null check below guards a dereference in the same way.
        ASSERT_EQ(parsed.outcome, ParsedLine::Outcome::Command) << good.line << ": " << parsed.error;
        EXPECT_EQ(parsed.command.kind, CommandKind::Java) << good.line;
        ASSERT_NE(parsed.command.javaQuery, nullptr) << good.line;
        EXPECT_STREQ(parsed.command.javaQuery->javaMethod, good.javaMethod) << good.line;
        EXPECT_EQ(parsed.command.javaAnswer, good.answer) << good.line;
    }
}

struct BadLine {
    const char* line;
    const char* error;
};

// The whole message is compared, so rewording an error in the parser means updating its row here.
TEST(JavaCommandTest, RejectsBadLinesSayingWhatIsWrong) {
    // A comment does not count as a VALUE, so "# no value" fails like a line that ends after the
    // NAME. 99999999999 is beyond a 32-bit int's 2147483647 and must be refused, not wrapped. In
    // the escape row the parser receives a backslash followed by n, not a line break.
    const BadLine cases[] = {
        {"java", "java takes a query NAME and a VALUE"},
        {"java isVideoAvailable", "java takes a query NAME and a VALUE"},
        {"java isVideoAvailable # no value", "java takes a query NAME and a VALUE"},
        {"java showVideo true", "the Java side has no query called 'showVideo'"},
        {"java isVideoAvailable yes", "'isVideoAvailable' answers true or false, not 'yes'"},
        {"java getLifeTimeSessionNumber 1.5", "'getLifeTimeSessionNumber' answers a whole number, not '1.5'"},
        {"java getLifeTimeSessionNumber 99999999999",
         "'getLifeTimeSessionNumber' answers a whole number, not "
         "'99999999999'"},
        {"java getAdNetwork \"open", "the quoted text has no closing quote"},
        {"java getAdNetwork \"a\\nb\"", "a quoted text knows only the escapes \\\" and \\\\"},
        {"java getAdNetwork two words", "java takes one VALUE after the NAME"},
        {"java getAdNetwork \"quoted\" extra", "java takes one VALUE after the NAME"},
    };
    for (const BadLine& bad : cases) {
        ParsedLine parsed = parseScriptLine(bad.line);
        EXPECT_EQ(parsed.outcome, ParsedLine::Outcome::Error) << bad.line;
        EXPECT_EQ(parsed.error, bad.error) << bad.line;
    }
}

// A recording writes every answer as a line that reads back to the very same answer.
TEST(JavaCommandTest, TheLineARecordingWritesReadsBackToTheSameAnswer) {
    struct Case {
        const char* query;
        LocalJavaAnswers::Answer answer;
    };
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // The empty text must come back as an answer and not as a missing VALUE, and the text "true"
    // must stay a text, since the query decides the kind.
    const Case cases[] = {
        {"isVideoAvailable", true},
        {"isAnyDeniedPermissionAvailable", false},
        {"getLifeTimeSessionNumber", -2147483647 - 1},
        {"getUserID", std::string("")},
        {"getUserID", std::string("player # 7 \"the \\ best\"")},
        {"getAdNetwork", std::string("true")},
    };
    for (const Case& c : cases) {
        const LocalJavaAnswers::Query* query = LocalJavaAnswers::find(c.query);
        ASSERT_NE(query, nullptr) << c.query;
        std::string line = driver::javaCommandLine(*query, c.answer);
        SCOPED_TRACE(line);
        ParsedLine parsed = parseScriptLine(line);
        ASSERT_EQ(parsed.outcome, ParsedLine::Outcome::Command) << parsed.error;
        // Compares addresses: parsing must arrive at the same query entry that find() returned,
        // not merely at one with an equal name.
        EXPECT_EQ(parsed.command.javaQuery, query);
        EXPECT_EQ(parsed.command.javaAnswer, c.answer);
    }
}

}  // namespace
