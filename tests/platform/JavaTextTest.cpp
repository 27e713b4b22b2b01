/*
 * Checks the conversions between UTF-8 and UTF-16 in JavaText without a VM. Well-formed text must
 * survive both directions exactly, while each malformed part, in either encoding, must turn into
 * U+FFFD without harming its neighbours.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/JavaText.h"

namespace {

// Well-formed texts convert both ways unchanged.
TEST(JavaTextTest, WellFormedTextsRoundTrip) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"plain ASCII", u"plain ASCII"},
        {std::string("nul\0inside", 10), std::u16string(u"nul\0inside", 10)},  // one byte, not two
        {"h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9F\x98\x80", u"h\u00E9llo \u2713 \U0001F600"},
        {"\xE2\x80\x99\xE2\x80\xA6", u"\u2019\u2026"},
        {"\xF4\x8F\xBF\xBF\xEF\xBF\xBF\xC2\x80", u"\U0010FFFF\uFFFF\u0080"},  // range ends
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JavaText::toUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(JavaText::toUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

// Each maximal ill-formed subsequence becomes one U+FFFD; the text around it survives.
TEST(JavaTextTest, MalformedUtf8IsReplacedNotDropped) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    };
    // The count of replacements depends on how far a sequence was valid. F0 9F 98 is a good start
    // cut short, so it gives one. After ED only 80 to 9F may follow, so in ED A0 BD no byte joins
    // another and each gives its own, six for both surrogates. F4 90 fails likewise, as F4 allows
    // only 80 to 8F next.
    const Case cases[] = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"impossible byte", "a\xFFz", u"a\uFFFDz"},
        {"overlong two-byte NUL", "a\xC0\x80z", u"a\uFFFD\uFFFDz"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate (modified UTF-8)", "\xED\xA0\xBD\xED\xB8\x80",
         u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"truncated at the end", "ok\xF0\x9F\x98", u"ok\uFFFD"},
        {"truncated before ASCII",
         "\xE2\x9C"
         "x",
         u"\uFFFDx"},
    };
    for (const Case& c : cases) EXPECT_EQ(JavaText::toUtf16(c.utf8), c.utf16) << c.what;
}

TEST(JavaTextTest, UnpairedSurrogatesFromJavaBecomeReplacements) {
    const std::u16string lone[] = {
        std::u16string(u"a") + char16_t(0xD83D) + u"z", std::u16string(u"a") + char16_t(0xDE00) + u"z",
        std::u16string(u"a") + char16_t(0xDE00) + char16_t(0xD83D) + u"z",  // reversed pair
    };
    EXPECT_EQ(JavaText::toUtf8(lone[0]), "a\xEF\xBF\xBDz");
    EXPECT_EQ(JavaText::toUtf8(lone[1]), "a\xEF\xBF\xBDz");
    EXPECT_EQ(JavaText::toUtf8(lone[2]), "a\xEF\xBF\xBD\xEF\xBF\xBDz");
    // A high half as the last unit: the converter must not look for its partner beyond the end.
    EXPECT_EQ(JavaText::toUtf8(std::u16string(1, char16_t(0xD83D))), "\xEF\xBF\xBD");
}

}  // namespace
