/*
 * Turns brace-and-comma text into points, sizes and rects, and back again. A parse call puts a
 * fresh cursor over the text, reads the shape from left to right and then demands the end of the
 * text, so anything trailing rejects the whole string. The PointFromString family wraps the parse
 * calls and turns a rejection into the zero value. The writers build on one shared pair formatter.
 */
#include "engine/content/GeometryStrings.h"

#include <charconv>
#include <cmath>

#include "engine/base/FloatChars.h"

namespace engine {

namespace {

// A cursor over the text; every step skips the blanks before it.
class Scanner {
public:
    explicit Scanner(const std::string& text) : _at(text.c_str()), _end(text.c_str() + text.size()) {}

    bool expect(char c) {
        skipBlanks();
        // At the end of the text this reads the terminating zero of c_str(), which matches no
        // expected character, so no check against _end is needed.
        if (*_at != c) return false;
        ++_at;
        return true;
    }

    bool number(float* out) {
        skipBlanks();
        if (*_at == '+') ++_at;  // from_chars takes a minus sign only
        float value = 0.0f;
        auto [end, status] = floatFromChars(_at, _end, value);
        // from_chars also reads words such as "inf" and "nan"; the finite test turns those away.
        // On failure neither the cursor nor *out moves.
        if (status != std::errc() || !std::isfinite(value)) return false;
        _at = end;
        *out = value;
        return true;
    }

    // "{a,b}"
    bool pair(float* a, float* b) {
        return expect('{') && number(a) && expect(',') && number(b) && expect('}');
    }

    bool atEnd() {
        skipBlanks();
        return *_at == '\0';
    }

private:
    void skipBlanks() {
        while (*_at == ' ' || *_at == '\t' || *_at == '\n' || *_at == '\r') ++_at;
    }

    // Both pointers look into the caller's string, which must outlive the scanner.
    const char* _at;
    const char* _end;
};

std::string numberText(float value) {
    char buffer[32];
    auto result = floatToChars(buffer, buffer + sizeof buffer, value);
    // Built from a pointer range, so the buffer needs no terminating zero.
    return std::string(buffer, result.ptr);
}

std::string pairText(float a, float b) { return "{" + numberText(a) + "," + numberText(b) + "}"; }

}  // namespace

std::optional<Vec2> parsePoint(const std::string& text) {
    Scanner scanner(text);
    Vec2 point;
    if (!scanner.pair(&point.x, &point.y) || !scanner.atEnd()) return std::nullopt;
    return point;
}

std::optional<Size> parseSize(const std::string& text) {
    Scanner scanner(text);
    Size size;
    if (!scanner.pair(&size.width, &size.height) || !scanner.atEnd()) return std::nullopt;
    return size;
}

std::optional<Rect> parseRect(const std::string& text) {
    Scanner scanner(text);
    Rect rect;
    // For "{{1,2},{3,4}}" the steps take the outer brace, {1,2}, the comma, {3,4} and the closing
    // brace; the first mismatch stops the chain.
    if (!scanner.expect('{') || !scanner.pair(&rect.origin.x, &rect.origin.y) || !scanner.expect(',') ||
        !scanner.pair(&rect.size.width, &rect.size.height) || !scanner.expect('}') || !scanner.atEnd())
        return std::nullopt;
    return rect;
}

Vec2 PointFromString(const std::string& text) { return parsePoint(text).value_or(Vec2{}); }
Size SizeFromString(const std::string& text) { return parseSize(text).value_or(Size{}); }
Rect RectFromString(const std::string& text) { return parseRect(text).value_or(Rect{}); }

std::string PointToString(Vec2 point) { return pairText(point.x, point.y); }
std::string SizeToString(Size size) { return pairText(size.width, size.height); }
std::string RectToString(const Rect& rect) {
    return "{" + pairText(rect.origin.x, rect.origin.y) + "," + pairText(rect.size.width, rect.size.height) +
           "}";
}

}  // namespace engine
