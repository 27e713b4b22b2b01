/*
 * Turns free text into a test name in a single pass, looking one character back and one ahead.
 * Numbers are printed first and then take the same path, so both overloads spell alike.
 */
#include "tests/support/ParamName.h"

#include <cctype>
#include <cstdio>

namespace testsupport {

namespace {

// The cast matters because std::isdigit is undefined for negative values, which a plain char can
// hold.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string caseName(std::string_view text) {
    std::string name;
    bool gap = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool digitAfter = i + 1 < text.size() && isDigit(text[i + 1]);
        bool digitBefore = i > 0 && isDigit(text[i - 1]);
        const char* spelled = c == '-' && digitAfter                  ? "minus"
                              : c == '.' && digitBefore && digitAfter ? "p"
                                                                      : nullptr;
        if (!spelled && !isAlnum(c)) {
            gap = true;
            continue;
        }
        // The '_' is written only when a kept character follows, so a trailing gap vanishes, and
        // an empty name drops a leading one.
        if (gap && !name.empty()) name += '_';
        gap = false;
        if (spelled)
            name += spelled;
        else
            name += c;
    }
    return name.empty() ? "empty" : name;
}

std::string caseName(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return caseName(std::string_view(text));
}

}  // namespace testsupport
