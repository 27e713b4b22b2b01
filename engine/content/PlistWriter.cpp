/*
 * Builds property-list text by appending to a single output string. appendValue picks the form for
 * a value's type and calls appendDict or appendArray for containers, which call it back for their
 * items with a depth one larger; the depth is the number of leading tabs. A string leaf is first
 * tested by isPlainText and then goes out either escaped or as base64. Both toXml overloads wrap
 * the result between the fixed header and footer.
 */
#include "engine/content/PlistWriter.h"

#include <cstdint>

namespace engine {

namespace {

constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr const char* kFooter = "</plist>\n";

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not valid UTF-8.
std::size_t utf8SequenceLength(const std::string& text, std::size_t i) {
    // The cast to unsigned matters where char is signed: bytes from 0x80 up would turn negative
    // and break the shifts and comparisons below.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // The leading one bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A
    // continuation byte (0x80 to 0xBF) matches no row and gives 0.
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || i + length > text.size()) return 0;
    // The mask drops the length bits: for two bytes 0x7F >> 2 is 0x1F. The pair C3 A9 starts as 3,
    // then (3 << 6) | 0x29 gives 0xE9.
    std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // Indexed by length: the lowest code that needs that many bytes. The pair C0 AF decodes to
    // 0x2F, below 0x80, so this overlong form is refused, as are surrogates and codes past
    // 0x10FFFF.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// True when XML can carry `text` as character data.
bool isPlainText(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        std::size_t length = utf8SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Working byte by byte is enough for UTF-8, because the bytes of a multi-byte sequence are 0x80 or
// higher and cannot equal one of the characters tested here.
void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\r': out += "&#13;"; break;  // a raw carriage return would be read as a newline
            default: out += c;
        }
    }
}

// Packs three bytes into 24 bits and cuts them into four 6-bit digits: "Man" becomes "TWFu". The
// loop tests i + 2 < size rather than i < size - 2, which would wrap around for an input shorter
// than two bytes.
std::string base64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        std::uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                          (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                          static_cast<unsigned char>(bytes[i + 2]);
        out += {kDigits[(n >> 18) & 63], kDigits[(n >> 12) & 63], kDigits[(n >> 6) & 63], kDigits[n & 63]};
    }
    // One or two bytes may be left over: "M" gives "TQ==" and "Ma" gives "TWE=". With none left,
    // or with empty input, neither branch runs.
    if (i + 1 == bytes.size()) {
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        out += {kDigits[(n >> 18) & 63], kDigits[(n >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        std::uint32_t n =
            (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += {kDigits[(n >> 18) & 63], kDigits[(n >> 12) & 63], kDigits[(n >> 6) & 63], '='};
    }
    return out;
}

// Puts no blanks between the tags and the text, since the reader would keep them as part of a
// string. The name is written unescaped, so it has to be a plain tag name.
void appendElement(std::string& out, int depth, const char* name, const std::string& text) {
    out.append(static_cast<std::size_t>(depth), '\t');
    out += '<';
    out += name;
    out += '>';
    appendEscaped(out, text);
    out += "</";
    out += name;
    out += ">\n";
}

// Declared ahead because dicts and arrays contain values and values contain dicts and arrays.
void appendValue(std::string& out, int depth, const Value& value);

void appendDict(std::string& out, int depth, const ValueMap& map) {
    out.append(static_cast<std::size_t>(depth), '\t');
    out += "<dict>\n";
    for (const auto& [key, item] : map) {
        // Skips the key together with its null value; a key alone would make the reader reject the
        // document.
        if (item.isNull()) continue;
        appendElement(out, depth + 1, "key", key);
        appendValue(out, depth + 1, item);
    }
    out.append(static_cast<std::size_t>(depth), '\t');
    out += "</dict>\n";
}

void appendArray(std::string& out, int depth, const ValueVector& items) {
    out.append(static_cast<std::size_t>(depth), '\t');
    out += "<array>\n";
    for (const Value& item : items)
        if (!item.isNull()) appendValue(out, depth + 1, item);
    out.append(static_cast<std::size_t>(depth), '\t');
    out += "</array>\n";
}

void appendValue(std::string& out, int depth, const Value& value) {
    // There is no default case: a type added to Value::Type writes nothing until it is handled
    // here, and inside a dict it would leave its key without a value.
    switch (value.getType()) {
        case Value::Type::Null: break;
        case Value::Type::Boolean:
            out.append(static_cast<std::size_t>(depth), '\t');
            out += value.asBool() ? "<true/>\n" : "<false/>\n";
            break;
        case Value::Type::Integer: appendElement(out, depth, "integer", value.asString()); break;
        case Value::Type::Float:
        case Value::Type::Double: appendElement(out, depth, "real", value.asString()); break;
        case Value::Type::String: {
            const std::string text = value.asString();
            if (isPlainText(text))
                appendElement(out, depth, "string", text);
            else
                appendElement(out, depth, "data", base64(text));
            break;
        }
        case Value::Type::Vector: appendArray(out, depth, value.asValueVector()); break;
        case Value::Type::Map: appendDict(out, depth, value.asValueMap()); break;
    }
}

}  // namespace

std::string PlistWriter::toXml(const Value& root) {
    // appendValue writes nothing for a null, which would leave the plist element empty, so a null
    // root goes through the map overload.
    if (root.isNull()) return toXml(ValueMap{});
    std::string out = kHeader;
    appendValue(out, 0, root);
    out += kFooter;
    return out;
}

std::string PlistWriter::toXml(const ValueMap& root) {
    std::string out = kHeader;
    appendDict(out, 0, root);
    out += kFooter;
    return out;
}

}  // namespace engine
