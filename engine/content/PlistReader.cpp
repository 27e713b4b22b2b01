/*
 * Reads an XML property list into a Value by recursive descent over a token stream. PlistReader
 * checks the size, then hands the text to a DocumentWalker, which pulls tokens from its scanner
 * and builds the result as it goes. Each read method starts on an opening tag and returns with the
 * matching end tag consumed, and the container loops depend on that. The first fault writes its
 * description and unwinds as false through every level, ending as a null Value. No element
 * produces a null, so the file calls take null to mean failure.
 */
#include "engine/content/PlistReader.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

#include "engine/base/FloatChars.h"
#include "engine/base/Log.h"
#include "engine/content/FileReading.h"
#include "engine/content/XmlScanner.h"

namespace engine {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Empty text counts as blank too.
bool isBlankText(const std::string& text) { return std::all_of(text.begin(), text.end(), isBlank); }

std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Gives -1 for whatever is outside the alphabet, blanks and '=' included, so the caller has to
// deal with those two first.
int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Decodes standard base64: blanks anywhere; '=' padding only at the end, at most two, and
// completing the last group of four; unpadded text may end on two or three digits, never one
// (a lone digit carries less than a byte).
bool decodeBase64(const std::string& text, std::string* out) {
    out->clear();
    // A bit queue: each digit pushes six bits in at the bottom and a byte leaves from the top once
    // eight are waiting. For "TWFu", T (19) and W (22) make 12 bits, 1238; shifted right by 4 that
    // is 77, 'M', with 4 bits left over. Bits already written drift off the top of the unsigned
    // value, and the 0xFF mask hides them until then.
    unsigned bits = 0;
    int bitCount = 0;
    std::size_t digits = 0, padding = 0;
    for (char c : text) {
        if (isBlank(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int digit = base64Digit(c);
        // The padding test makes a digit after any '=' fail, which keeps padding at the end.
        if (digit < 0 || padding > 0) return false;
        ++digits;
        bits = (bits << 6) | static_cast<unsigned>(digit);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out->push_back(static_cast<char>((bits >> bitCount) & 0xFFu));
        }
    }
    if (digits % 4 == 1) return false;
    // "TQ==" passes with 2 digits and 2 pads, and "TQ" passes unpadded, both giving "M"; "TQ="
    // fails because 3 characters do not fill a group.
    return padding == 0 || (padding <= 2 && (digits + padding) % 4 == 0);
}

// A number's text after an optional leading '+', which must be followed by a digit or a point
// (the parsers take a minus sign only, and a sign after a plus is no number).
const char* afterPlus(const std::string& digits) {
    const char* begin = digits.c_str();
    if (*begin != '+') return begin;
    ++begin;
    // So "+5" and "+.5" go on past the sign, while "+-5" and a lone "+" give null, which callers
    // must test before using the pointer.
    return (*begin >= '0' && *begin <= '9') || *begin == '.' ? begin : nullptr;
}

// Walks the scanner's tokens into a Value, stopping at the first fault it describes. No tree
// of the document is built: the cost is the Value itself, the text and one token.
class DocumentWalker {
public:
    DocumentWalker(const PlistLimits& limits, std::string_view text, std::string* error)
        : _limits(limits), _scanner(text), _error(error) {}

    bool readDocument(Value* out) {
        if (!advance()) return false;
        if (_scanner.name() != "plist")
            return fail("root element is <" + _scanner.name() + ">, not <plist>", _scanner.line());
        const int plistLine = _scanner.line();
        bool haveValue = false;
        // readValue consumes the end tag of what it reads, so an end tag seen by this loop is the
        // one closing <plist>.
        while (true) {
            if (!nextInContainer()) return false;
            if (_scanner.token() == Token::EndTag) break;
            if (haveValue) return fail("more than one value in <plist>", _scanner.line());
            if (!readValue(1, out)) return false;
            haveValue = true;
        }
        if (!haveValue) return fail("<plist> holds no value", plistLine);
        // One more token is pulled after </plist> so that a second root element is noticed.
        if (!advance()) return false;
        if (_scanner.token() == Token::StartTag) return fail("more than one root element", _scanner.line());
        return true;
    }

private:
    using Token = XmlScanner::Token;

    // Returns false so that callers can report and leave in one statement. A line of zero or less
    // leaves the position out of the message.
    bool fail(const std::string& what, int line) {
        *_error = line > 0 ? what + " at line " + std::to_string(line) : what;
        return false;
    }

    bool advance() {
        if (_scanner.next()) return true;
        *_error = _scanner.error();
        return false;
    }

    // The next start or end tag inside a container; blank text and nothing else may come between.
    bool nextInContainer() {
        // Loops because blank text only separates tags: it is skipped and the next token examined.
        while (true) {
            if (!advance()) return false;
            switch (_scanner.token()) {
                case Token::StartTag:
                case Token::EndTag: return true;
                case Token::Text:
                    if (!isBlankText(_scanner.text()))
                        return fail("text outside of a value", _scanner.line());
                    break;
                case Token::Markup: return fail("unexpected markup", _scanner.line());
                case Token::End: return fail("unexpected end", _scanner.line());
            }
        }
    }

    // The text of the scalar element just opened, up to its end tag; fails on markup inside.
    bool textOf(const std::string& name, std::string* out) {
        out->clear();
        while (true) {
            if (!advance()) return false;
            // A nested start tag fails on the next line, so the first end tag met here closes the
            // element itself.
            if (_scanner.token() == Token::EndTag) return true;
            if (_scanner.token() != Token::Text) return fail("markup inside <" + name + ">", _scanner.line());
            // Appended rather than assigned, since the text of one element may arrive as several
            // tokens.
            out->append(_scanner.text());
        }
    }

    // Reads the value whose start tag the scanner is on, through its end tag.
    bool readValue(int depth, Value* out) {
        // Name and line are taken now because reading the content moves the scanner on, and later
        // messages must still point at the opening tag.
        const std::string name = _scanner.name();
        const int line = _scanner.line();
        if (name == "dict" || name == "array") {
            // This bounds the recursion through readDict and readArray. Only containers are
            // counted: with a limit of 64, a string inside the 64th level is accepted, but a dict
            // or array there would be at depth 65 and fails.
            if (depth > _limits.maxDepth)
                return fail("nested deeper than " + std::to_string(_limits.maxDepth) + " levels", line);
            return name == "dict" ? readDict(depth, out) : readArray(depth, out);
        }
        static constexpr const char* kScalars[] = {"string", "date", "integer", "real",
                                                   "data",   "true", "false"};
        // Checked before the content is read, so that the message names the unknown element and
        // not something found inside it.
        if (std::find_if(std::begin(kScalars), std::end(kScalars),
                         [&](const char* s) { return name == s; }) == std::end(kScalars))
            return fail("unknown element <" + name + ">", line);
        std::string text;
        if (!textOf(name, &text)) return false;
        if (name == "true" || name == "false") {
            // Blanks are tolerated, so <true> </true> reads like <true/>.
            if (!trimmed(text).empty()) return fail("<" + name + "> holds text", line);
            *out = Value(name == "true");
            return true;
        }
        if (name == "string" || name == "date") {
            *out = Value(std::move(text));
            return true;
        }
        if (name == "integer") return readInteger(line, text, out);
        if (name == "real") return readReal(line, text, out);
        // With the other scalar names handled above, only "data" gets this far.
        std::string bytes;
        if (!decodeBase64(text, &bytes)) return fail("<data> is not base64", line);
        *out = Value(std::move(bytes));
        return true;
    }

    // An integer in the int range is an int; a longer one (within a double's range) a double.
    bool readInteger(int line, const std::string& text, Value* out) {
        std::string digits = trimmed(text);
        const char* begin = afterPlus(digits);
        const char* end = digits.c_str() + digits.size();
        auto notAnInteger = [&] { return fail("<integer> \"" + digits + "\" is not an integer", line); };
        // afterPlus lets a leading point through for the sake of reals, so it is refused here.
        if (!begin || begin == end || *begin == '.') return notAnInteger();
        long long value = 0;
        auto [stop, status] = std::from_chars(begin, end, value);
        // On overflow from_chars still moves past all the matching digits, so stop == end shows
        // that the text is one well-formed integer that is merely too long. 9223372036854775808,
        // one above the long long range, is read again as a double; the same digits followed by a
        // letter stop early and are refused below.
        if (status == std::errc::result_out_of_range && stop == end) {
            double large = 0.0;
            auto [realStop, realStatus] = floatFromChars(begin, end, large, std::chars_format::fixed);
            if (realStatus != std::errc() || realStop != end) return notAnInteger();
            *out = Value(large);
            return true;
        }
        if (status != std::errc() || stop != end) return notAnInteger();
        // 2147483647 stays an int and 2147483648 becomes a double, so a reader of large numbers
        // must expect either type.
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            *out = Value(static_cast<int>(value));
        else
            *out = Value(static_cast<double>(value));
        return true;
    }

    bool readReal(int line, const std::string& text, Value* out) {
        std::string digits = trimmed(text);
        const char* begin = afterPlus(digits);
        const char* end = digits.c_str() + digits.size();
        double value = 0.0;
        auto notANumber = [&] { return fail("<real> \"" + digits + "\" is not a number", line); };
        if (!begin || begin == end) return notANumber();
        auto [stop, status] = floatFromChars(begin, end, value);
        // Parsing stops at the first character that does not fit, so "1.5x" gives a good status
        // but leaves stop short of end; both tests are needed.
        if (status != std::errc() || stop != end) return notANumber();
        *out = Value(value);
        return true;
    }

    // Items are gathered in a local vector and stored in *out only after the closing tag, so a
    // fault halfway leaves *out as it was.
    bool readArray(int depth, Value* out) {
        ValueVector items;
        while (true) {
            if (!nextInContainer()) return false;
            if (_scanner.token() == Token::EndTag) break;
            Value item;
            if (!readValue(depth + 1, &item)) return false;
            items.push_back(std::move(item));
        }
        *out = Value(std::move(items));
        return true;
    }

    // Each turn of the loop takes one key and its value, and the closing tag is accepted only
    // where a key could stand.
    bool readDict(int depth, Value* out) {
        ValueMap entries;
        while (true) {
            if (!nextInContainer()) return false;
            if (_scanner.token() == Token::EndTag) break;
            if (_scanner.name() != "key")
                return fail("<" + _scanner.name() + "> where a <key> was expected", _scanner.line());
            const int keyLine = _scanner.line();
            std::string key;
            if (!textOf("key", &key)) return false;
            if (!nextInContainer()) return false;
            // Catches both a key that ends the dict and two keys in a row. keyLine makes the
            // message point at the lonely key, not at the tag that revealed it.
            if (_scanner.token() == Token::EndTag || _scanner.name() == "key")
                return fail("key \"" + key + "\" has no value", keyLine);
            Value item;
            if (!readValue(depth + 1, &item)) return false;
            // Assigning is what makes a repeated key keep its last value; a plain insert would
            // keep the first.
            entries.insert_or_assign(std::move(key), std::move(item));
        }
        *out = Value(std::move(entries));
        return true;
    }

    // A reference, so the limits must outlive the walker; parse keeps to this by using the walker
    // within a single expression.
    const PlistLimits& _limits;
    XmlScanner _scanner;
    std::string* _error;
};

// Tells only two kinds apart: a type other than Map is described as an array, which suits the Map
// and Vector requests made below.
const char* typeName(Value::Type type) { return type == Value::Type::Map ? "a dict" : "an array"; }

}  // namespace

Value PlistReader::parse(const std::string& text, std::string* error) const {
    // A text of exactly maxBytes is still accepted.
    if (text.size() > _limits.maxBytes) {
        *error = "larger than " + std::to_string(_limits.maxBytes) + " bytes";
        return Value();
    }
    Value root;
    // root may already hold a value when a later fault turns up, such as a second value in
    // <plist>, so a fresh null is returned instead of root. error is written without a null check
    // here; readFile is the call that accepts null.
    if (!DocumentWalker(_limits, text, error).readDocument(&root)) return Value();
    return root;
}

Value PlistReader::readFile(const std::string& fullPath, std::string* error) const {
    std::string ignored;
    if (error == nullptr) error = &ignored;
    std::string text;
    if (!readWholeFile(fullPath, _limits.maxBytes, &text, error)) return Value();
    return parse(text, error);
}

Value PlistReader::readRootOfType(const std::string& fullPath, Value::Type type, std::string* error) const {
    Value root = readFile(fullPath, error);
    // Null means the read has failed and *error already says why. Returning before the type test
    // keeps that reason from being overwritten.
    if (root.isNull()) return root;
    if (root.getType() != type) {
        *error = std::string("root is not ") + typeName(type);
        return Value();
    }
    return root;
}

std::optional<ValueMap> PlistReader::readMapFile(const std::string& fullPath) const {
    std::string error;
    Value root = readRootOfType(fullPath, Value::Type::Map, &error);
    if (root.isNull()) {
        Log::error("property list %s: %s", fullPath.c_str(), error.c_str());
        return std::nullopt;
    }
    // root is a local about to go away, so its contents can be moved from.
    return std::move(root.asValueMap());
}

std::optional<ValueVector> PlistReader::readVectorFile(const std::string& fullPath) const {
    std::string error;
    Value root = readRootOfType(fullPath, Value::Type::Vector, &error);
    if (root.isNull()) {
        Log::error("property list %s: %s", fullPath.c_str(), error.c_str());
        return std::nullopt;
    }
    return std::move(root.asValueVector());
}

}  // namespace engine
