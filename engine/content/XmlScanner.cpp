/*
 * Turns a text into tokens, one next() call at a time, moving a single cursor forward and keeping
 * the names of the open elements on a stack. With an empty stack the scan handles what surrounds
 * the root; otherwise it takes a run of text or one piece of markup. A token's name or text lands
 * in _value, which the next call may overwrite. Trouble is recorded by fail(), after which next()
 * keeps returning false. The scanner only views the text, so the text must outlive it.
 */
#include "engine/content/XmlScanner.h"

#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCommentClose = "-->";
constexpr std::string_view kCdataOpen = "<![CDATA[";
constexpr std::string_view kCdataClose = "]]>";
constexpr std::string_view kDoctypeOpen = "<!DOCTYPE";
constexpr std::string_view kInstructionOpen = "<?";
constexpr std::string_view kInstructionClose = "?>";
// Counts what follows '&' up to and including ';'. "#x10FFFF;" takes 9, which leaves 3 for leading
// zeros.
constexpr std::size_t kLongestReference = 12;  // "&#x10FFFF;" with room for leading zeros
constexpr std::uint32_t kLargestCodePoint = 0x10FFFF;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Bytes from 0x80 up pass undecoded, so UTF-8 names beyond ASCII are accepted byte by byte.
bool isNameStart(char c) {
    auto u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || u >= 0x80;
}

bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// The characters XML lets a document hold.
bool isXmlChar(std::uint32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= kLargestCodePoint);
}

// Expects a code of at most 0x10FFFF, as codePointOf ensures. Trailing bytes carry six bits each:
// 0xE9 becomes 0xC3 0xA9, since 0xE9 >> 6 is 3 and its low six bits are 0x29.
void appendUtf8(std::string* out, std::uint32_t code) {
    if (code < 0x80) {
        out->push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (code >> 6)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (code >> 12)));
        out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (code >> 18)));
        out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The code point of a character reference's digits ("65", "x41"); false when malformed.
bool codePointOf(std::string_view digits, std::uint32_t* code) {
    unsigned base = 10;
    if (!digits.empty() && digits[0] == 'x') {
        base = 16;
        digits.remove_prefix(1);
    }
    if (digits.empty()) return false;
    *code = 0;
    for (char c : digits) {
        // A character that is no digit in this base gets the value of base itself, which the next
        // test rejects. "x41" runs 4, then 4 * 16 + 1 = 65.
        unsigned digit = c >= '0' && c <= '9'                 ? static_cast<unsigned>(c - '0')
                         : base == 16 && c >= 'a' && c <= 'f' ? static_cast<unsigned>(c - 'a' + 10)
                         : base == 16 && c >= 'A' && c <= 'F' ? static_cast<unsigned>(c - 'A' + 10)
                                                              : base;
        if (digit >= base) return false;
        *code = *code * base + digit;
        // Testing after every digit also keeps the next multiplication within 32 bits.
        if (*code > kLargestCodePoint) return false;
    }
    return isXmlChar(*code);
}

}  // namespace

XmlScanner::XmlScanner(std::string_view text) : _text(text) {
    if (startsWith(kByteOrderMark)) _at = kByteOrderMark.size();
}

// Returns false so that callers can write `return fail(...)`. The line reported is the cursor's,
// not the token's start.
bool XmlScanner::fail(const std::string& what) {
    _failed = true;
    _error = "malformed XML (" + what + ") at line " + std::to_string(_line);
    return false;
}

bool XmlScanner::startsWith(std::string_view prefix) const { return _text.substr(_at).starts_with(prefix); }

// Steps character by character so that _line stays in step with the cursor. Clamping to the end of
// the text keeps _at a valid start for the substr in startsWith.
void XmlScanner::advance(std::size_t count) {
    for (std::size_t end = std::min(_at + count, _text.size()); _at < end; ++_at)
        if (_text[_at] == '\n') ++_line;
}

void XmlScanner::skipBlanks() {
    while (!atEnd() && isBlank(_text[_at])) advance(1);
}

// On failure the cursor stays put, so the error names the line where the unclosed construct
// begins.
bool XmlScanner::skipPast(std::string_view terminator) {
    std::size_t found = _text.find(terminator, _at);
    if (found == std::string_view::npos) return false;
    advance(found + terminator.size() - _at);
    return true;
}

bool XmlScanner::next() {
    if (_failed) return false;
    // A self-closing tag left its name on the stack and in _value, so its end tag needs no
    // reading. A root `<a/>` yields StartTag, EndTag, then End.
    if (_pendingEnd) {
        _pendingEnd = false;
        _open.pop_back();
        _token = Token::EndTag;
        return true;
    }
    while (true) {
        if (_open.empty()) return scanOutsideRoot();
        _tokenLine = _line;
        if (atEnd()) return fail("<" + _open.back() + "> is not closed");
        // Comments and CDATA sections begin with '<' but belong to character data; scanMarkup
        // would refuse them as declarations.
        if (_text[_at] != '<' || startsWith(kCdataOpen) || startsWith(kCommentOpen)) {
            if (!scanText()) return false;
            if (_value.empty()) continue;  // only comments
            _token = Token::Text;
            return true;
        }
        return scanMarkup();
    }
}

// Runs both before and after the root. The longer openers are tested before "<!" and '<', which
// would otherwise match them first.
bool XmlScanner::scanOutsideRoot() {
    while (true) {
        skipBlanks();
        _tokenLine = _line;
        if (atEnd()) {
            if (!_rootSeen) return fail("no root element");
            _token = Token::End;
            return true;
        }
        if (startsWith(kInstructionOpen)) {
            if (!skipPast(kInstructionClose)) return fail("unclosed processing instruction");
        } else if (startsWith(kCommentOpen)) {
            if (!skipPast(kCommentClose)) return fail("unclosed comment");
        } else if (startsWith(kDoctypeOpen)) {
            if (_rootSeen) return fail("DOCTYPE after the root element");
            if (!scanDoctype()) return false;
        } else if (startsWith("</")) {
            return fail("end tag outside the root element");
        } else if (startsWith("<!")) {
            return fail("unexpected declaration");
        } else if (_text[_at] == '<') {
            return scanStartTag();
        } else {
            return fail("text outside the root element");
        }
    }
}

bool XmlScanner::scanMarkup() {
    if (startsWith("</")) return scanEndTag();
    if (startsWith(kInstructionOpen)) {
        if (!skipPast(kInstructionClose)) return fail("unclosed processing instruction");
        // Keeps text() from returning what the previous token left.
        _value.clear();
        _token = Token::Markup;
        return true;
    }
    if (startsWith("<!")) return fail("unexpected declaration");
    return scanStartTag();
}

// The name is pushed only once the attributes have passed. A self-closing element is pushed too,
// because next() pops it for the owed end tag.
bool XmlScanner::scanStartTag() {
    advance(1);
    if (!scanName(&_value)) return fail("malformed element name");
    bool selfClosing = false;
    if (!scanAttributes(&selfClosing)) return false;
    _open.push_back(_value);
    _rootSeen = true;
    _pendingEnd = selfClosing;
    _token = Token::StartTag;
    return true;
}

// Reached only with an element open, so _open.back() exists. Names are compared byte for byte:
// `</A>` does not close `<a>`.
bool XmlScanner::scanEndTag() {
    advance(2);
    if (!scanName(&_value)) return fail("malformed end tag");
    skipBlanks();
    if (atEnd() || _text[_at] != '>') return fail("malformed end tag </" + _value + ">");
    advance(1);
    if (_value != _open.back()) return fail("</" + _value + "> closes <" + _open.back() + ">");
    _open.pop_back();
    _token = Token::EndTag;
    return true;
}

// Leaves the error message to the caller, which knows what was being named.
bool XmlScanner::scanName(std::string* out) {
    out->clear();
    if (atEnd() || !isNameStart(_text[_at])) return false;
    while (!atEnd() && isNameChar(_text[_at])) {
        out->push_back(_text[_at]);
        advance(1);
    }
    return true;
}

// Uses scratch for an attribute's name and then its value, leaving _value alone because it holds
// the element's name for the caller.
bool XmlScanner::scanAttributes(bool* selfClosing) {
    std::string scratch;
    while (true) {
        std::size_t before = _at;
        skipBlanks();
        // Blanks are required before an attribute but not before the tag's end: `<x a="1"/>`
        // passes, `<x a="1"b="2">` fails.
        bool separated = _at != before;
        if (atEnd()) return fail("unclosed tag <" + _value + ">");
        if (_text[_at] == '>') {
            advance(1);
            return true;
        }
        if (_text[_at] == '/') {
            advance(1);
            if (atEnd() || _text[_at] != '>') return fail("malformed tag <" + _value + ">");
            advance(1);
            *selfClosing = true;
            return true;
        }
        if (!separated || !scanName(&scratch)) return fail("malformed attribute in <" + _value + ">");
        skipBlanks();
        if (atEnd() || _text[_at] != '=') return fail("attribute without a value in <" + _value + ">");
        advance(1);
        skipBlanks();
        if (atEnd() || (_text[_at] != '"' && _text[_at] != '\'')) return fail("unquoted attribute value");
        const char quote = _text[_at];
        advance(1);
        scratch.clear();
        while (true) {
            if (atEnd()) return fail("unclosed attribute value");
            char c = _text[_at];
            if (c == quote) break;
            if (c == '<') return fail("'<' in an attribute value");
            if (c == '&') {
                if (!scanReference(&scratch)) return false;
            } else {
                advance(1);
            }
        }
        advance(1);
    }
}

// Quotes and brackets hide a '>' that does not end the DOCTYPE. In `<!DOCTYPE a [<!ENTITY b
// ">">]>` the first '>' is skipped with its quotes, the second is met at depth 1 and the last, at
// depth 0, ends it.
bool XmlScanner::scanDoctype() {
    advance(kDoctypeOpen.size());
    int brackets = 0;
    while (!atEnd()) {
        char c = _text[_at];
        if (c == '"' || c == '\'') {
            advance(1);
            std::size_t close = _text.find(c, _at);
            if (close == std::string_view::npos) break;
            advance(close + 1 - _at);
            continue;
        }
        advance(1);
        if (c == '[') ++brackets;
        if (c == ']') --brackets;
        if (c == '>' && brackets <= 0) return true;
    }
    return fail("unclosed DOCTYPE");
}

bool XmlScanner::scanReference(std::string* out) {
    std::string_view rest = _text.substr(_at + 1, kLongestReference);
    std::size_t semicolon = rest.find(';');
    if (semicolon == std::string_view::npos) return fail("'&' that starts no reference");
    std::string_view name = rest.substr(0, semicolon);
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    bool known = false;
    for (const auto& [entity, c] : kNamed)
        if (name == entity) {
            out->push_back(c);
            known = true;
        }
    if (!known) {
        std::uint32_t code = 0;
        if (name.empty() || name[0] != '#' || !codePointOf(name.substr(1), &code))
            return fail("unknown reference &" + std::string(name) + ";");
        // Appended directly rather than through takeChar, so a carriage return written as a
        // reference is not normalised.
        appendUtf8(out, code);
    }
    // The index counts from after '&': in "&lt;" it is 2, and the whole reference takes 4
    // characters.
    advance(semicolon + 2);
    return true;
}

// Needs a character at the cursor. A "\r\n" pair and a lone "\r" both give one "\n".
void XmlScanner::takeChar(std::string* out) {
    char c = _text[_at];
    advance(1);
    if (c != '\r') {
        out->push_back(c);
        return;
    }
    out->push_back('\n');
    if (!atEnd() && _text[_at] == '\n') advance(1);
}

// Gathers one run across references, comments and CDATA, stopping before other markup. Reaching
// the end of the text is no failure here: `<a>hi` yields "hi", and the following next() reports
// the unclosed element.
bool XmlScanner::scanText() {
    _value.clear();
    while (!atEnd()) {
        char c = _text[_at];
        if (c == '&') {
            if (!scanReference(&_value)) return false;
        } else if (c != '<') {
            takeChar(&_value);
        } else if (startsWith(kCommentOpen)) {
            if (!skipPast(kCommentClose)) return fail("unclosed comment");
        } else if (startsWith(kCdataOpen)) {
            advance(kCdataOpen.size());
            // The end is found first because '<' and '&' are plain characters inside the section.
            // takeChar cannot run past it, as the character at close is ']'.
            std::size_t close = _text.find(kCdataClose, _at);
            if (close == std::string_view::npos) return fail("unclosed CDATA section");
            while (_at < close) takeChar(&_value);
            advance(kCdataClose.size());
        } else {
            break;
        }
    }
    return true;
}

}  // namespace engine
