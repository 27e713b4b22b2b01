/*
 * Checks that values survive a trip through text: each test turns a Value into XML with
 * PlistWriter, parses it with PlistReader and compares the result with what went in. The writer is
 * judged by what the reader recovers, so the exact layout of the XML is left open.
 */
#include <gtest/gtest.h>

#include "engine/content/PlistReader.h"
#include "engine/content/PlistWriter.h"

namespace {

using engine::PlistReader;
using engine::PlistWriter;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// A null root counts as a parse failure, and the message carries the reader's error and the XML
// itself.
Value readBack(const std::string& xml) {
    std::string error;
    Value root = PlistReader().parse(xml, &error);
    EXPECT_FALSE(root.isNull()) << error << "\n" << xml;
    return root;
}

TEST(PlistWriterTest, WhatItWritesReadsBackEqual) {
    // The lowest int is spelled as a subtraction because 2147483648 does not fit an int. The
    // "control" string needs its explicit length of 9, or it would end at the embedded NUL.
    const Value original(ValueMap{
        {"int", Value(-2147483647 - 1)},
        {"double", Value(0.1)},
        {"tiny", Value(5e-324)},
        {"flags", Value(ValueVector{Value(true), Value(false)})},
        {"nested", Value(ValueMap{{"list", Value(ValueVector{Value(ValueMap{}), Value(ValueVector{})})}})},
        {"markup", Value("<a href=\"x\">&amp;</a>")},
        {"lines", Value("one\r\ntwo\rthree\n\ttab  ")},
        {"unicode", Value("caf\xC3\xA9 \xF0\x9F\x8E\xB5")},
        {"control", Value(std::string("nul\0byte\x01", 9))},
        {"not utf-8", Value("\xFF\xFE")},
        {"", Value("empty key")},
        {"key & <key>", Value(1)},
    });
    EXPECT_EQ(readBack(PlistWriter::toXml(original)), original);
}

TEST(PlistWriterTest, FloatsComeBackAsTheSameFloat) {
    for (float f : {0.1f, 1.0f / 3.0f, -123456.78f, 3.0e38f, 1.0e-45f}) {
        // A plist has no separate float type, so the value returns as a Double and must narrow to
        // the identical float.
        Value back = readBack(PlistWriter::toXml(Value(ValueVector{Value(f)}))).asValueVector().at(0);
        EXPECT_EQ(back.getType(), Value::Type::Double);
        EXPECT_EQ(back.asFloat(), f);
    }
}

TEST(PlistWriterTest, NullsAreLeftOutAndANullRootIsAnEmptyDict) {
    Value withNulls(ValueMap{{"gone", Value()}, {"kept", Value(ValueVector{Value(), Value(2)})}});
    EXPECT_EQ(readBack(PlistWriter::toXml(withNulls)),
              Value(ValueMap{{"kept", Value(ValueVector{Value(2)})}}));
    // A null root reads back as an empty map, which keeps readBack's null check valid here.
    EXPECT_EQ(readBack(PlistWriter::toXml(Value())), Value(ValueMap{}));
}

}  // namespace
