// FloatChars: std::from_chars and std::to_chars for float and double on every build. The native
// builds' standard library has them; the web build's (emscripten's libc++) has only the integer
// ones, so there the same grammar is read with strtod and the shortest text that reads back as
// the same number is found with snprintf.
// - Reading takes what from_chars takes: an optional minus sign (no plus, no leading blank),
//   digits with an optional point, an exponent unless `fixed`, "inf", "infinity" or "nan" in
//   any case; no hexadecimal. Out of range is result_out_of_range with the value unchanged.
// - Writing gives a text that reads back as the same number, the shortest the standard one
//   gives natively and as short as printf's %g allows on the web.
#pragma once

#include <charconv>

namespace engine {

std::from_chars_result floatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format = std::chars_format::general);
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::to_chars_result floatToChars(char* first, char* last, double value);
std::to_chars_result floatToChars(char* first, char* last, float value);

// The strtod/snprintf forms the web build uses, built everywhere so the tests hold them to the
// standard library's.
namespace portable {
std::from_chars_result floatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format = std::chars_format::general);
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::to_chars_result floatToChars(char* first, char* last, double value);
std::to_chars_result floatToChars(char* first, char* last, float value);
}  // namespace portable

}  // namespace engine
