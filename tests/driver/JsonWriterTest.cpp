// The driver's JSON writer: escaping, separators, numbers; every output reads back strictly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/ui/JsonReader.h"
#include "tools/driver/JsonWriter.h"

using driver::JsonWriter;

namespace {

std::string jsonQuoted(const std::string& text) {
    std::string out;
    JsonWriter::appendQuoted(out, text);
    return out;
}

// EXPECT_TRUE records a parse failure without ending the test, so the caller still gets a value
// back and its own checks run on it.
engine::Value readBack(const std::string& json) {
    engine::Value value;
    std::string error;
    EXPECT_TRUE(engine::JsonReader::parse(json, value, error)) << json << ": " << error;
    return value;
}

struct EscapeCase {
    const char* what;
    std::string input;
    std::string expected;  // the quoted JSON text
};

// Each byte that belongs to no valid UTF-8 sequence becomes its own U+FFFD (EF BF BD): the cut-off
// E2 82 gives two, the surrogate ED A0 80 three. Inputs holding a NUL need the explicit length,
// since a plain literal would end at it.
const EscapeCase kEscapes[] = {
    {"plain text", "Velmaro", "\"Velmaro\""},
    {"quote and backslash", "a\"b\\c", R"("a\"b\\c")"},
    {"named controls", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
    {"other controls", std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
    {"an embedded NUL", std::string("a\0b", 3), R"("a\u0000b")"},
    {"valid UTF-8 kept", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
    {"a stray continuation byte", "a\x80z", "\"a\xEF\xBF\xBDz\""},
    {"a truncated sequence at the end", "a\xE2\x82", "\"a\xEF\xBF\xBD\xEF\xBF\xBD\""},
    {"an overlong slash", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
    {"a surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
};

TEST(JsonWriterTest, EscapesEveryTextIntoValidJson) {
    for (const EscapeCase& c : kEscapes) {
        SCOPED_TRACE(c.what);
        std::string json = jsonQuoted(c.input);
        EXPECT_EQ(json, c.expected);
        // Malformed input must still give a string the reader accepts, not just the expected
        // bytes.
        EXPECT_EQ(readBack(json).getType(), engine::Value::Type::String);
    }
}

TEST(JsonWriterTest, EscapedTextReadsBackUnchanged) {
    // The space after \x01 ends the hex escape; without it the c and a of "caf" would be read as
    // further hex digits.
    std::string text = "tab\there \"quoted\" back\\slash \x01 caf\xC3\xA9";
    EXPECT_EQ(readBack(jsonQuoted(text)).asString(), text);
}

TEST(JsonWriterTest, PlacesCommasAndColonsInNestedContainers) {
    JsonWriter json;
    // The empty containers and the field after the closed array check that a comma follows a
    // finished container but never an opening bracket.
    json.beginObject().field("a", 1).key("list").beginArray().value(true).null().beginObject().endObject();
    json.beginArray().endArray().endArray().field("b", "x").endObject();
    EXPECT_EQ(json.text(), R"({"a":1,"list":[true,null,{},[]],"b":"x"})");
    engine::Value value = readBack(json.text());
    EXPECT_EQ(value.find("list").asValueVector().size(), 4u);
}

TEST(JsonWriterTest, WritesNumbersShortestAndNonFiniteAsNull) {
    JsonWriter json;
    // 0.1f must keep float precision, as widened to double its shortest form is
    // 0.10000000149011612; 4294967295u would show as -1 if taken as a signed 32-bit int.
    json.beginArray().value(0.1f).value(-2.5).value(1212.0f).value(-7).value(4294967295u);
    // JSON has no literal for NaN or infinity.
    json.value(std::numeric_limits<double>::quiet_NaN()).value(std::numeric_limits<float>::infinity());
    json.endArray();
    EXPECT_EQ(json.text(), "[0.1,-2.5,1212,-7,4294967295,null,null]");
    readBack(json.text());
}

}  // namespace
