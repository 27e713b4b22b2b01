/*
 * Turns a `java NAME VALUE` line into a command, and an answer back into such a line. Parsing
 * takes pieces off the front of one view: the keyword, the query name and a quoted or bare value,
 * after which only blanks or a comment may be left. The value is gathered as text first and
 * converted by the kind of the query found, so `"true"` in quotes also suits a boolean. Faults
 * come back as an error outcome carrying the message.
 */
#include "tools/driver/JavaCommand.h"

#include <charconv>
#include <optional>
#include <string>
#include <variant>

namespace driver {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr char kCommentStart = '#';
constexpr char kQuote = '"';
constexpr char kEscape = '\\';
constexpr std::string_view kUsage = "java takes a query NAME and a VALUE";

ParsedLine failure(std::string error) {
    ParsedLine parsed;
    parsed.outcome = ParsedLine::Outcome::Error;
    parsed.error = std::move(error);
    return parsed;
}

std::string quoted(std::string_view word) { return "'" + std::string(word) + "'"; }

void skipBlanks(std::string_view& rest) {
    std::size_t start = rest.find_first_not_of(kBlanks);
    rest.remove_prefix(start == std::string_view::npos ? rest.size() : start);
}

// The next word (up to a blank or a comment), taken off `rest`.
std::string_view takeWord(std::string_view& rest) {
    skipBlanks(rest);
    // A '#' ends a word even without a blank before it: `true#x` gives `true`. When nothing ends
    // the word, npos makes substr take all that is left.
    std::size_t end = rest.find_first_of(" \t#");
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(word.size());
    return word;
}

// A quoted text at the start of `rest` (which starts with the quote), taken off it; none when
// the closing quote is missing or an escape is unknown (`error` says which).
std::optional<std::string> takeQuoted(std::string_view& rest, std::string& error) {
    std::string text;
    // Starts at 1 to pass the opening quote.
    for (std::size_t at = 1; at < rest.size(); ++at) {
        char c = rest[at];
        if (c == kQuote) {
            rest.remove_prefix(at + 1);
            return text;
        }
        if (c == kEscape) {
            if (at + 1 >= rest.size() || (rest[at + 1] != kQuote && rest[at + 1] != kEscape)) {
                error = "a quoted text knows only the escapes \\\" and \\\\";
                return std::nullopt;
            }
            // Stepping onto the escaped character keeps it from being read as a closing quote or a
            // new escape: `"a\"b" # c` gives `a"b` and leaves ` # c`.
            c = rest[++at];
        }
        text += c;
    }
    error = "the quoted text has no closing quote";
    return std::nullopt;
}

// Takes the view by value, so the caller's position does not move.
bool onlyCommentLeft(std::string_view rest) {
    skipBlanks(rest);
    return rest.empty() || rest.front() == kCommentStart;
}

}  // namespace

ParsedLine parseJavaCommand(std::string_view line) {
    // std::getline leaves the '\r' of a CRLF line in place; it would otherwise become part of a
    // bare value such as `true`.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view rest = line;
    takeWord(rest);  // "java"
    std::string_view name = takeWord(rest);
    if (name.empty()) return failure(std::string(kUsage));
    const LocalJavaAnswers::Query* query = LocalJavaAnswers::find(name);
    if (!query) return failure("the Java side has no query called " + quoted(name));

    ScriptCommand command;
    command.kind = CommandKind::Java;
    command.javaQuery = query;
    skipBlanks(rest);
    std::string error;
    std::optional<std::string> text;
    // Quotes are the one way to give an empty text, since an empty bare word is refused as a
    // missing value.
    if (!rest.empty() && rest.front() == kQuote) {
        text = takeQuoted(rest, error);
        if (!text) return failure(error);
    } else {
        std::string_view word = takeWord(rest);
        if (word.empty()) return failure(std::string(kUsage));
        text = std::string(word);
    }
    if (!onlyCommentLeft(rest)) return failure("java takes one VALUE after the NAME");

    const std::string& value = *text;
    switch (query->kind) {
        case LocalJavaAnswers::Kind::Boolean:
            if (value != "true" && value != "false")
                return failure(quoted(query->operation) + " answers true or false, not " + quoted(value));
            command.javaAnswer = value == "true";
            break;
        case LocalJavaAnswers::Kind::Int: {
            int number = 0;
            auto result = std::from_chars(value.data(), value.data() + value.size(), number);
            // Both tests are needed: `12x` converts but stops at the x, while 99999999999 is read
            // to its end but does not fit an int. A leading '+' is refused, a '-' accepted.
            if (result.ec != std::errc() || result.ptr != value.data() + value.size())
                return failure(quoted(query->operation) + " answers a whole number, not " + quoted(value));
            command.javaAnswer = number;
            break;
        }
        case LocalJavaAnswers::Kind::Text: command.javaAnswer = value; break;
    }
    ParsedLine parsed;
    parsed.outcome = ParsedLine::Outcome::Command;
    parsed.command = std::move(command);
    return parsed;
}

// The form follows the type held in `answer`, not the query's kind. For a text, quotes and
// backslashes get a backslash in front, the two escapes `takeQuoted` undoes.
std::string javaCommandLine(const LocalJavaAnswers::Query& query, const LocalJavaAnswers::Answer& answer) {
    std::string line = std::string("java ") + query.operation + ' ';
    if (const bool* flag = std::get_if<bool>(&answer)) return line + (*flag ? "true" : "false");
    if (const int* number = std::get_if<int>(&answer)) return line + std::to_string(*number);
    line += kQuote;
    for (char c : std::get<std::string>(answer)) {
        if (c == kQuote || c == kEscape) line += kEscape;
        line += c;
    }
    return line + kQuote;
}

}  // namespace driver
