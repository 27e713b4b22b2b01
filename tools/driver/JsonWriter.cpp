/*
 * Builds JSON text by appending to one string. Each value, key and opening bracket first passes
 * through a single routine that decides whether a comma is due, using one flag per open container
 * and one for a key that awaits its value. Strings are copied with escapes, and malformed UTF-8 is
 * replaced as it is met. Calls must come in document order, since nothing already written is
 * changed.
 */
#include "tools/driver/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <type_traits>

#include "engine/base/FloatChars.h"

namespace driver {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The length of the valid UTF-8 sequence that starts `text` at `at`, or 0 when the bytes
// there are not one (overlong forms, surrogates and code points above U+10FFFF are invalid).
std::size_t validSequenceLength(std::string_view text, std::size_t at) {
    // `char` may be signed, and bytes from 0x80 up would then compare as negative numbers.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    std::size_t length = 0;
    uint32_t codePoint = 0;
    // C0 and C1 could begin only overlong forms and leads above F4 only code points past U+10FFFF,
    // so they fall to the 0 below, as do stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    // Keeps the loop from reading past the end when the text is cut inside a sequence.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3Fu);
    }
    // E0 80 80 decodes to 0, which is below 0x800 and so overlong. Two-byte forms need no test, as
    // leads start at C2.
    bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF) return 0;
    return length;
}

void appendControl(std::string& out, unsigned char c) {
    switch (c) {
        case '\b': out += "\\b"; return;
        case '\f': out += "\\f"; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default: {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        }
    }
}

template <class Number>
void appendNumber(std::string& out, Number number) {
    // A 64-bit integer takes at most 20 characters, sign included.
    char digits[64];
    std::to_chars_result result;
    if constexpr (std::is_floating_point_v<Number>)
        result = engine::floatToChars(digits, digits + sizeof digits, number);
    else
        result = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, result.ptr);
}

}  // namespace

void JsonWriter::appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c < 0x20) {
                appendControl(out, c);
            } else {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        std::size_t length = validSequenceLength(text, i);
        if (length == 0) {
            out += kReplacementCharacter;
            // Only one byte is skipped, so reading resumes at the next possible start: E2 82 'A'
            // yields two replacement characters and then the A.
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    out += '"';
}

// For {"a":1,"b":2} the key "a" finds the flag false and sets it, 1 only clears `_afterKey`, and
// the key "b" finds the flag true and writes the comma. A value outside any container gets no
// separator.
void JsonWriter::beforeValue() {
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (_containerHasValues.empty()) return;
    if (_containerHasValues.back()) _text += ',';
    _containerHasValues.back() = true;
}

JsonWriter& JsonWriter::open(char bracket) {
    // Must come before the push: the new container counts as a value of its parent, not of itself.
    beforeValue();
    _text += bracket;
    _containerHasValues.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
    _text += bracket;
    // The parent's flag is on top again after this. The guard matters because pop_back on an empty
    // vector is undefined.
    if (!_containerHasValues.empty()) _containerHasValues.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginObject() { return open('{'); }
JsonWriter& JsonWriter::endObject() { return close('}'); }
JsonWriter& JsonWriter::beginArray() { return open('['); }
JsonWriter& JsonWriter::endArray() { return close(']'); }

JsonWriter& JsonWriter::key(std::string_view name) {
    // The key takes the comma for the whole pair, and `_afterKey` then keeps its value from adding
    // another.
    beforeValue();
    appendQuoted(_text, name);
    _text += ':';
    _afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeValue();
    appendQuoted(_text, text);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    beforeValue();
    _text += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(long long number) {
    beforeValue();
    appendNumber(_text, number);
    return *this;
}

JsonWriter& JsonWriter::value(unsigned long long number) {
    beforeValue();
    appendNumber(_text, number);
    return *this;
}

JsonWriter& JsonWriter::value(float number) {
    // Tested before beforeValue, because null() calls it too and a second call would write a stray
    // comma.
    if (!std::isfinite(number)) return null();
    beforeValue();
    appendNumber(_text, number);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    if (!std::isfinite(number)) return null();
    beforeValue();
    appendNumber(_text, number);
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    _text += "null";
    return *this;
}

}  // namespace driver
