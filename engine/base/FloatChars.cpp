/*
 * Converts float and double to and from text by one of two routes, chosen at compile time. Native
 * builds call the standard library; under __EMSCRIPTEN__ the same functions forward to the
 * portable ones, which are compiled either way. Portable reading measures the number's length
 * first, then hands just those characters to strtod or strtof. Portable writing prints with rising
 * precision until the text reads back equal.
 */
#include "engine/base/FloatChars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

#ifndef __EMSCRIPTEN__

std::from_chars_result floatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format) {
    return std::from_chars(first, last, value, format);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result floatToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result floatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

#else

std::from_chars_result floatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format) {
    return portable::floatFromChars(first, last, value, format);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return portable::floatFromChars(first, last, value);
}
std::to_chars_result floatToChars(char* first, char* last, double value) {
    return portable::floatToChars(first, last, value);
}
std::to_chars_result floatToChars(char* first, char* last, float value) {
    return portable::floatToChars(first, last, value);
}

#endif

namespace {

// The length of the longest prefix of [first, last) that from_chars would read, 0 for none.
std::size_t numberLength(const char* first, const char* last, bool exponent) {
    const char* at = first;
    if (at < last && *at == '-') ++at;
    auto startsWith = [&](const char* word) {
        const std::size_t n = std::strlen(word);
        // Keeps a short tail such as "in" from being compared past `last`.
        if (static_cast<std::size_t>(last - at) < n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(at[i])) != word[i]) return false;
        return true;
    };
    // The longer word is tested first, since "inf" also matches the start of "infinity" and would
    // leave "inity" unread. A minus sign counts too: "-inf" gives 1 + 3 = 4.
    if (startsWith("infinity")) return static_cast<std::size_t>(at - first) + 8;
    if (startsWith("inf") || startsWith("nan")) return static_cast<std::size_t>(at - first) + 3;
    const char* digits = at;
    while (at < last && std::isdigit(static_cast<unsigned char>(*at))) ++at;
    if (at < last && *at == '.') ++at;
    while (at < last && std::isdigit(static_cast<unsigned char>(*at))) ++at;
    // One digit is needed on either side of the point: "5." and ".5" pass, while "-" and "-." give
    // 0.
    if (at == digits || (at == digits + 1 && *digits == '.')) return 0;
    if (exponent && at < last && (*at == 'e' || *at == 'E')) {
        const char* mark = at++;
        if (at < last && (*at == '+' || *at == '-')) ++at;
        const char* power = at;
        while (at < last && std::isdigit(static_cast<unsigned char>(*at))) ++at;
        if (at == power) at = mark;  // "1e" reads as 1
    }
    return static_cast<std::size_t>(at - first);
}

template <class Number>
std::from_chars_result readNumber(const char* first, const char* last, Number& value, bool exponent) {
    const std::size_t length = numberLength(first, last, exponent);
    if (length == 0) return {first, std::errc::invalid_argument};
    // The copy supplies the terminator strtod needs and hides whatever follows the measured
    // length. For "0x10" that length is 1, so strtod sees "0" and cannot read hexadecimal.
    const std::string text(first, length);
    // strtod leaves errno alone on success, so an earlier ERANGE would otherwise be blamed on this
    // number.
    errno = 0;
    char* end = nullptr;
    // strtof rounds the text to float once; going through double would round twice and could land
    // on a neighbouring float.
    const Number read = sizeof(Number) == sizeof(float)
                            ? static_cast<Number>(std::strtof(text.c_str(), &end))
                            : static_cast<Number>(std::strtod(text.c_str(), &end));
    // strtod says ERANGE for a subnormal result too, which from_chars reads; only a number
    // that overflows or underflows to zero is out of range.
    if (errno == ERANGE && (read == 0 || std::isinf(read)))
        return {first + length, std::errc::result_out_of_range};
    value = read;
    return {first + length, std::errc()};
}

// Tries one significant digit, then two, and so on. For 0.75, one digit gives "0.8", which reads
// back different, and two give "0.75".
template <class Number>
std::to_chars_result writeShortest(char* first, char* last, Number value, int mostDigits) {
    char text[64];
    int written = 0;
    for (int digits = 1; digits <= mostDigits; ++digits) {
        written = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        const Number back = sizeof(Number) == sizeof(float) ? static_cast<Number>(std::strtof(text, nullptr))
                                                            : std::strtod(text, nullptr);
        // NaN never equals itself, so the second test ends the loop on its first pass.
        if (back == value || value != value) break;
    }
    // No terminator is copied, so a text that exactly fills the range still fits.
    if (written < 0 || written > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(written));
    return {first + written, std::errc()};
}

}  // namespace

namespace portable {

std::from_chars_result floatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format) {
    return readNumber(first, last, value, format != std::chars_format::fixed);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return readNumber(first, last, value, true);
}
std::to_chars_result floatToChars(char* first, char* last, double value) {
    // 17 significant digits tell any two doubles apart, so the last try matches at the latest; for
    // float 9 do.
    return writeShortest(first, last, value, 17);
}
std::to_chars_result floatToChars(char* first, char* last, float value) {
    return writeShortest(first, last, value, 9);
}

}  // namespace portable

}  // namespace engine
