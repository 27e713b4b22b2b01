/*
 * Runs JsonReader::parse on literal text to pin what it accepts, what it refuses and how deep it
 * will nest. The parser reports through its return value and fills a value and an error string
 * passed by reference.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/JsonReader.h"

namespace {

using engine::JsonReader;
using engine::Value;

TEST(JsonReaderTest, ReadsEveryKindOfValue) {
    Value v;
    std::string error;
    ASSERT_TRUE(JsonReader::parse(
        R"( {"a": [1, -2.5e1, true, false, null], "s": "x\"\\\/\n\u00e9\ud83d\ude00", "o": {}} )", v, error))
        << error;
    const engine::ValueVector& a = v.find("a").asValueVector();
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0].asInt(), 1);
    EXPECT_DOUBLE_EQ(a[1].asDouble(), -25.0);
    EXPECT_TRUE(a[2].asBool());
    EXPECT_FALSE(a[3].asBool());
    EXPECT_TRUE(a[4].isNull());
    EXPECT_EQ(v.find("s").asString(), "x\"\\/\n\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(v.find("o").getType(), Value::Type::Map);
}

TEST(JsonReaderTest, RejectsMalformedTextWithoutTouchingTheOutput) {
    const char* bad[] = {
        "",    "{",       "{\"a\" 1}", "[1,]",        "[1 2]", "{\"a\":1,}", "\"open",    "01x",
        "tru", "[1] [2]", "\"\\q\"",   "\"\\ud800\"", "-",     "1.",         "\"a\x01\"",
    };
    for (const char* text : bad) {
        // The 7 is a marker: it must survive a failed parse.
        Value v(7);
        std::string error;
        EXPECT_FALSE(JsonReader::parse(text, v, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(v.asInt(), 7) << text;
    }
}

TEST(JsonReaderTest, DeepNestingIsRefused) {
    // The brackets balance, so depth alone can cause the refusal.
    std::string deep(JsonReader::kMaxDepth + 2, '[');
    deep += std::string(JsonReader::kMaxDepth + 2, ']');
    Value v;
    std::string error;
    EXPECT_FALSE(JsonReader::parse(deep, v, error));
    std::string fine(JsonReader::kMaxDepth, '[');
    fine += std::string(JsonReader::kMaxDepth, ']');
    EXPECT_TRUE(JsonReader::parse(fine, v, error)) << error;
}

}  // namespace
