/*
 * Converts text one code point at a time. toUtf16 feeds decodeOne into appendUtf16, and toUtf8
 * joins surrogate pairs itself and writes through appendUtf8. fromJava and toJava put the JNI
 * copying around these two. Every step consumes at least one input unit, even for malformed input,
 * so the loops end.
 */
#include "platform/JavaText.h"

#include <vector>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// The ranges are half open: high surrogates run from D800 to DBFF, low ones from DC00 to DFFF, and
// E000 is the first value after them.
constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateEnd = 0xE000;
constexpr char32_t kFirstSupplementary = 0x10000;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The valid range of the second byte after a lead byte, and the sequence length; a length of 0
// marks a byte that cannot start a sequence. The narrowed ranges after E0, ED, F0 and F4 are
// what rules out overlong forms, surrogates and values above U+10FFFF.
struct LeadByte {
    std::size_t length;
    unsigned char secondLow;
    unsigned char secondHigh;
};

// The test for ED must stay ahead of the E1 to EF range, which would otherwise accept A0 to BF
// after it and let encoded surrogates through. Continuation bytes, C0, C1 and F5 to FF match no
// case and get length 0.
LeadByte classify(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

// `at` must be inside the text on entry. Example: E2 82 AC has length 3, so the lead is masked
// with 0F and gives 2; adding 82 gives 0x82, and adding AC gives 0x20AC.
char32_t JavaText::decodeOne(std::string_view utf8, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    unsigned char lead = byte(at++);
    if (lead < 0x80) return lead;
    LeadByte kind = classify(lead);
    if (kind.length == 0) return kReplacement;
    // The rejected byte is not consumed, so the next call starts with it. ED A0 80 therefore gives
    // three replacement characters, one for each byte.
    if (at >= utf8.size() || byte(at) < kind.secondLow || byte(at) > kind.secondHigh) return kReplacement;
    char32_t codePoint = lead & (0xFF >> (kind.length + 1));
    for (std::size_t i = 1; i < kind.length; ++i) {
        // The second byte was range-checked above; a later one that is not a continuation
        // ends the ill-formed subsequence before it.
        if (at >= utf8.size() || !isContinuation(byte(at))) return kReplacement;
        codePoint = (codePoint << 6) | (byte(at++) & 0x3F);
    }
    return codePoint;
}

// Example: U+1F600 less 0x10000 is 0xF600; its upper bits 0x3D give D83D and its lower ten bits
// 0x200 give DE00.
void JavaText::appendUtf16(std::u16string& out, char32_t codePoint) {
    if (codePoint < kFirstSupplementary) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    codePoint -= kFirstSupplementary;
    out.push_back(static_cast<char16_t>(kHighSurrogateFirst + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(kLowSurrogateFirst + (codePoint & 0x3FF)));
}

// Expects no surrogates, which toUtf8 replaces beforehand. Example: U+00E9 takes the two-byte
// branch and becomes C3 A9.
void JavaText::appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < kFirstSupplementary) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::u16string JavaText::toUtf16(std::string_view utf8) {
    std::u16string out;
    // This is an upper bound, so the string does not grow again: a code point never needs more
    // UTF-16 units than it had UTF-8 bytes, for example two units for four bytes.
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) appendUtf16(out, decodeOne(utf8, at));
    return out;
}

std::string JavaText::toUtf8(std::u16string_view utf16) {
    std::string out;
    // Only a lower bound here, since one unit can need up to three bytes; the string grows when
    // necessary.
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t unit = utf16[i];
        bool isHigh = unit >= kHighSurrogateFirst && unit < kLowSurrogateFirst;
        bool isLow = unit >= kLowSurrogateFirst && unit < kSurrogateEnd;
        if (isHigh && i + 1 < utf16.size() && utf16[i + 1] >= kLowSurrogateFirst &&
            utf16[i + 1] < kSurrogateEnd) {
            // Advancing `i` consumes the low half together with the high one. D83D DE00 gives
            // 0x10000 + 0xF400 + 0x200 = 0x1F600. A high surrogate without a low one after it is
            // replaced alone, and the next unit is then judged by itself.
            char32_t low = utf16[++i];
            appendUtf8(
                out, kFirstSupplementary + ((unit - kHighSurrogateFirst) << 10) + (low - kLowSurrogateFirst));
        } else {
            appendUtf8(out, isHigh || isLow ? kReplacement : unit);
        }
    }
    return out;
}

std::string JavaText::fromJava(JNIEnv* env, jstring text) {
    if (!text) return {};
    // The length counts UTF-16 units, not characters. GetStringRegion copies them into our buffer,
    // so there is nothing to release afterwards.
    jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    if (length > 0) env->GetStringRegion(text, 0, length, units.data());
    return toUtf8(std::u16string(units.begin(), units.end()));
}

jstring JavaText::toJava(JNIEnv* env, std::string_view utf8) {
    std::u16string utf16 = toUtf16(utf8);
    std::vector<jchar> units(utf16.begin(), utf16.end());
    // data() of an empty vector may be null, so an empty text passes this address with length 0
    // instead.
    static const jchar kNoUnits = 0;
    return env->NewString(units.empty() ? &kNoUnits : units.data(), static_cast<jsize>(units.size()));
}
