/*
 * Turns JSON text into a `Value` by recursive descent, with one method per kind of value and a
 * single cursor, `_pos`, that they all advance. `value` looks at the next character to choose the
 * method; objects and arrays call `value` again for their contents. Each method returns false on
 * failure, and callers pass that straight up, so the cursor stays near the fault and gives the
 * offset in the message.
 */
#include "engine/ui/JsonReader.h"

#include <cstdlib>

namespace engine {
namespace {

// Recursive-descent parser over one text; the first error stops it.
class Parser {
public:
    explicit Parser(const std::string& text) : _text(text) {}

    // Space after the value is allowed, anything else is an error. For "[1 2]" the array stops at
    // the 2, and the message ends in "at offset 3", counted in bytes from 0.
    bool document(Value& out, std::string& error) {
        bool ok = value(out, 0);
        skipSpace();
        if (ok && _pos != _text.size()) ok = fail("unexpected text after the value");
        if (!ok) error = _error + " at offset " + std::to_string(_pos);
        return ok;
    }

private:
    bool fail(const char* message) {
        // The first message wins, as it is the most exact: a bad hex digit in the second half of a
        // surrogate pair is reported as such, not as "bad surrogate pair".
        if (_error.empty()) _error = message;
        return false;
    }
    void skipSpace() {
        while (_pos < _text.size() &&
               (_text[_pos] == ' ' || _text[_pos] == '\t' || _text[_pos] == '\n' || _text[_pos] == '\r')) {
            ++_pos;
        }
    }
    bool literal(const char* word) {
        std::size_t n = std::char_traits<char>::length(word);
        // `compare` stops at the end of the text, so a cut-off "tru" is a plain mismatch. For
        // "truex" the match succeeds and the caller rejects the x left over.
        if (_text.compare(_pos, n, word) != 0) return fail("unknown literal");
        _pos += n;
        return true;
    }

    bool value(Value& out, int depth) {
        // The outermost value has depth 0 and each container passes depth + 1, so depth 64 is
        // still read and 65 is refused before it recurses further.
        if (depth > JsonReader::kMaxDepth) return fail("nesting too deep");
        skipSpace();
        if (_pos >= _text.size()) return fail("unexpected end");
        switch (_text[_pos]) {
            case '{': return object(out, depth);
            case '[': return array(out, depth);
            case '"': {
                std::string s;
                if (!string(s)) return false;
                out = Value(std::move(s));
                return true;
            }
            // `out` is set before the word is checked; on a mismatch the false result makes
            // `parse` discard it.
            case 't': out = Value(true); return literal("true");
            case 'f': out = Value(false); return literal("false");
            case 'n': out = Value(); return literal("null");
            // Any other character lands here too, so a stray letter is reported as "expected a
            // value".
            default: return number(out);
        }
    }

    bool object(Value& out, int depth) {
        ValueMap map;
        ++_pos;
        skipSpace();
        // The empty object is handled apart, because the loop below insists on a key. That also
        // rejects a trailing comma: after "," a "}" gives "expected a key".
        if (_pos < _text.size() && _text[_pos] == '}') {
            ++_pos;
            out = Value(std::move(map));
            return true;
        }
        while (true) {
            skipSpace();
            std::string key;
            if (_pos >= _text.size() || _text[_pos] != '"') return fail("expected a key");
            if (!string(key)) return false;
            skipSpace();
            if (_pos >= _text.size() || _text[_pos] != ':') return fail("expected ':'");
            ++_pos;
            Value item;
            if (!value(item, depth + 1)) return false;
            // A repeated key overwrites the earlier one: {"a":1,"a":2} gives 2.
            map[key] = std::move(item);
            skipSpace();
            if (_pos < _text.size() && _text[_pos] == ',') {
                ++_pos;
                continue;
            }
            if (_pos < _text.size() && _text[_pos] == '}') break;
            return fail("expected ',' or '}'");
        }
        ++_pos;
        out = Value(std::move(map));
        return true;
    }

    bool array(Value& out, int depth) {
        ValueVector items;
        ++_pos;
        skipSpace();
        // As with objects, the loop needs a value after each comma, so "[]" is taken here and
        // "[1,]" fails.
        if (_pos < _text.size() && _text[_pos] == ']') {
            ++_pos;
            out = Value(std::move(items));
            return true;
        }
        while (true) {
            Value item;
            if (!value(item, depth + 1)) return false;
            items.push_back(std::move(item));
            skipSpace();
            if (_pos < _text.size() && _text[_pos] == ',') {
                ++_pos;
                continue;
            }
            if (_pos < _text.size() && _text[_pos] == ']') break;
            return fail("expected ',' or ']'");
        }
        ++_pos;
        out = Value(std::move(items));
        return true;
    }

    bool number(Value& out) {
        std::size_t start = _pos;
        if (_pos < _text.size() && _text[_pos] == '-') ++_pos;
        // Returns false if no digit was consumed, which is how "-", "1." and "1e" are turned down.
        auto digits = [this]() {
            std::size_t from = _pos;
            while (_pos < _text.size() && _text[_pos] >= '0' && _text[_pos] <= '9') ++_pos;
            return _pos > from;
        };
        if (!digits()) return fail("expected a value");
        if (_pos < _text.size() && _text[_pos] == '.') {
            ++_pos;
            if (!digits()) return fail("expected digits after '.'");
        }
        if (_pos < _text.size() && (_text[_pos] == 'e' || _text[_pos] == 'E')) {
            ++_pos;
            if (_pos < _text.size() && (_text[_pos] == '+' || _text[_pos] == '-')) ++_pos;
            if (!digits()) return fail("expected an exponent");
        }
        // `strtod` gets just the characters scanned above. Given the rest of the text it would
        // accept more than JSON does, such as hexadecimal: in "0x10" the scan stops after the 0.
        out = Value(std::strtod(_text.substr(start, _pos - start).c_str(), nullptr));
        return true;
    }

    bool hex4(unsigned& out) {
        // One length check up front lets the loop read four characters without testing the end.
        if (_pos + 4 > _text.size()) return fail("short \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = _text[_pos++];
            // 16 marks a character that is no hex digit. For "00e9" the sum runs 0, 0, 14, 233.
            unsigned digit = c >= '0' && c <= '9'   ? unsigned(c - '0')
                             : c >= 'a' && c <= 'f' ? unsigned(c - 'a' + 10)
                             : c >= 'A' && c <= 'F' ? unsigned(c - 'A' + 10)
                                                    : 16u;
            if (digit == 16u) return fail("bad \\u escape");
            out = out * 16 + digit;
        }
        return true;
    }

    // The lead byte carries the top bits and each following byte six more: 0x20AC becomes E2 82
    // AC. `escape` has already refused lone surrogates, so none is encoded here.
    static void appendUtf8(std::string& s, unsigned cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool escape(std::string& s) {
        if (_pos >= _text.size()) return fail("unterminated string");
        char c = _text[_pos++];
        switch (c) {
            case '"': s += '"'; return true;
            case '\\': s += '\\'; return true;
            case '/': s += '/'; return true;
            case 'b': s += '\b'; return true;
            case 'f': s += '\f'; return true;
            case 'n': s += '\n'; return true;
            case 'r': s += '\r'; return true;
            case 't': s += '\t'; return true;
            case 'u': break;
            default: return fail("bad escape");
        }
        unsigned cp = 0;
        if (!hex4(cp)) return false;
        // A high surrogate must be followed at once by an escaped low one. Each carries ten bits:
        // D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low = 0;
            if (_text.compare(_pos, 2, "\\u") != 0) return fail("lone surrogate");
            _pos += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return fail("bad surrogate pair");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return fail("lone surrogate");
        }
        appendUtf8(s, cp);
        return true;
    }

    bool string(std::string& s) {
        ++_pos;  // opening quote
        while (_pos < _text.size()) {
            char c = _text[_pos++];
            if (c == '"') return true;
            // The cast matters where `char` is signed: bytes of multi-byte UTF-8 characters would
            // be negative there and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in string");
            if (c == '\\') {
                if (!escape(s)) return false;
            } else {
                s += c;
            }
        }
        return fail("unterminated string");
    }

    // A reference, so the text must outlive the parser; `parse` keeps the parser local to the
    // call.
    const std::string& _text;
    std::size_t _pos = 0;
    std::string _error;
};

}  // namespace

bool JsonReader::parse(const std::string& text, Value& out, std::string& error) {
    Parser parser(text);
    // Parsing into a local leaves the caller's `out` untouched when the text is bad.
    Value result;
    if (!parser.document(result, error)) return false;
    out = std::move(result);
    return true;
}

}  // namespace engine
