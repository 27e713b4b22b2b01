// The web build's float text (strtod and snprintf) against the standard library's from_chars
// and to_chars, which the native builds use: the same texts accepted, the same prefixes read,
// the same values, and written numbers that read back exactly.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/FloatChars.h"

namespace {

// One input for both readers. No expected result is stored, because the standard reader supplies
// it.
struct Reading {
    const char* text;
    std::chars_format format;
};

// Runs both readers over the same characters and compares error code, characters consumed and
// value. The rows cover cut-off exponents, signs, blanks, infinities, NaN, trailing letters and
// values too large or too small for the type.
TEST(FloatCharsTest, ThePortableReaderReadsWhatFromCharsReads) {
    const Reading table[] = {
        {"1", std::chars_format::general},
        {"-2.5", std::chars_format::general},
        {"1e3", std::chars_format::general},
        {"1e", std::chars_format::general},
        {"1e+", std::chars_format::general},
        {"2E-2x", std::chars_format::general},
        {"+1", std::chars_format::general},
        {" 1", std::chars_format::general},
        {".5", std::chars_format::general},
        {"5.", std::chars_format::general},
        {".", std::chars_format::general},
        {"-", std::chars_format::general},
        {"", std::chars_format::general},
        {"inf", std::chars_format::general},
        {"-Infinity", std::chars_format::general},
        {"INFx", std::chars_format::general},
        {"nan", std::chars_format::general},
        {"0x10", std::chars_format::general},
        {"12abc", std::chars_format::general},
        {"1e400", std::chars_format::general},
        {"1e3", std::chars_format::fixed},
        {"123456789012345678901234", std::chars_format::fixed},
        {"0.1000000000000000055511151231257827", std::chars_format::general},
        {"4.9e-324", std::chars_format::general},
        {"1e-310", std::chars_format::general},
        {"1e-40", std::chars_format::general},
        {"1e-400", std::chars_format::general},
    };
    for (const Reading& reading : table) {
        SCOPED_TRACE(std::string("\"") + reading.text + "\"");
        const char* first = reading.text;
        // The range ends before the terminating zero, so a reader must stop at the given end and
        // not count on a terminator.
        const char* last = first + std::char_traits<char>::length(first);
        // No row spells -7, so a reader that leaves its output untouched on failure can be told
        // from one that stores a value.
        double expected = -7.0, got = -7.0;
        const auto standard = std::from_chars(first, last, expected, reading.format);
        const auto portable = engine::portable::floatFromChars(first, last, got, reading.format);
        EXPECT_EQ(portable.ec, standard.ec);
        // Offsets show where reading stopped: "1e" gives 1, since an exponent without digits is
        // not consumed, and "12abc" gives 2.
        EXPECT_EQ(portable.ptr - first, standard.ptr - first) << "a different prefix was read";
        // NaN is unequal even to itself, so it cannot go through the equality check.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            EXPECT_EQ(got, expected);
        }
        float expectedFloat = -7.0f, gotFloat = -7.0f;
        // The float calls below pass no format and so use the default, general; a fixed row would
        // be read by other rules. Floats also need their own pass because their range is narrower:
        // 1e-40 is a normal double but a subnormal float.
        if (reading.format == std::chars_format::general) {
            const auto standardFloat = std::from_chars(first, last, expectedFloat);
            const auto portableFloat = engine::portable::floatFromChars(first, last, gotFloat);
            EXPECT_EQ(portableFloat.ec, standardFloat.ec);
            if (!std::isnan(expectedFloat)) {
                EXPECT_EQ(gotFloat, expectedFloat);
            }
        }
    }
}

TEST(FloatCharsTest, ThePortableWriterWritesTextsThatReadBackExactly) {
    // These include both zeros, the largest finite double and the smallest subnormal. The last
    // value is the double just above 0.3, so cutting it to 16 digits would read back as 0.3.
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              0.1,
                              1.0 / 3.0,
                              2.5e-300,
                              1.7976931348623157e308,
                              123456789.125,
                              -4.9e-324,
                              1e21,
                              0.30000000000000004};
    for (double value : doubles) {
        char text[64];
        const auto written = engine::portable::floatToChars(text, text + sizeof text, value);
        ASSERT_EQ(written.ec, std::errc());
        double back = 0.0;
        // The text ends at the returned pointer, with no terminator assumed, so the reader and the
        // failure message both use that pointer.
        std::from_chars(text, written.ptr, back);
        EXPECT_EQ(back, value) << std::string(text, written.ptr);
        // -0.0 == 0.0 is true, so a lost minus sign on zero shows up only here.
        EXPECT_EQ(std::signbit(back), std::signbit(value));
    }
    // 16777217 is 2^24 + 1, which a float cannot hold; the literal is already rounded to 16777216
    // before it is written.
    const float floats[] = {0.5f, 0.1f, 3.4028235e38f, 1e-45f, 16777217.0f, 7.25f};
    for (float value : floats) {
        char text[64];
        const auto written = engine::portable::floatToChars(text, text + sizeof text, value);
        ASSERT_EQ(written.ec, std::errc());
        float back = 0.0f;
        std::from_chars(text, written.ptr, back);
        EXPECT_EQ(back, value) << std::string(text, written.ptr);
    }
    // 0.125 needs more than three characters, so the writer must report the lack of room and not
    // cut the number short.
    char small[3];
    EXPECT_EQ(engine::portable::floatToChars(small, small + sizeof small, 0.125).ec,
              std::errc::value_too_large);
}

}  // namespace
