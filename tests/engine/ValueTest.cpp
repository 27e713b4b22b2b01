/*
 * Pins down how a Value converts, nests, copies and compares. A table drives the typed reads,
 * pairing each stored value with the result expected from each accessor. The other tests build
 * nested maps and vectors and check what indexing, assignment and moving do to them. No state is
 * shared, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/base/Value.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// One stored value with its expected reads. There is no float column, because the loop narrows
// asDouble for that check.
struct Conversion {
    const char* label;
    Value value;
    bool asBool;
    int asInt;
    double asDouble;
    const char* asString;
};

// A string counts as a number only as a whole: blanks around it are accepted, but "12abc" reads as
// 0 rather than 12. Words can still be true without being numbers, as "TRUE" gives true and 0. A
// double beyond the int range is clamped, since a plain cast of it would be undefined.
TEST(ValueTest, TypedReadsConvertOrYieldTheEmptyValueOfTheType) {
    const Conversion cases[] = {
        {"null", Value(), false, 0, 0.0, ""},
        {"true", Value(true), true, 1, 1.0, "true"},
        {"false", Value(false), false, 0, 0.0, "false"},
        {"int", Value(42), true, 42, 42.0, "42"},
        {"negative int", Value(-7), true, -7, -7.0, "-7"},
        {"float", Value(2.5f), true, 2, 2.5, "2.5"},
        {"float 0.1 prints short", Value(0.1f), true, 0, static_cast<double>(0.1f), "0.1"},
        {"double truncates toward zero", Value(-2.75), true, -2, -2.75, "-2.75"},
        {"huge double saturates", Value(1e20), true, INT_MAX, 1e20, "1e+20"},
        {"numeric string", Value("12"), true, 12, 12.0, "12"},
        {"blanks around a number", Value(" 3.5 "), true, 3, 3.5, " 3.5 "},
        {"signed string", Value("+4"), true, 4, 4.0, "+4"},
        {"zero string", Value("0"), false, 0, 0.0, "0"},
        {"word true", Value("TRUE"), true, 0, 0.0, "TRUE"},
        {"not a number", Value("12abc"), false, 0, 0.0, "12abc"},
        {"empty string", Value(""), false, 0, 0.0, ""},
        {"vector", Value(ValueVector{Value(1)}), false, 0, 0.0, ""},
        {"map", Value(ValueMap{{"a", Value(1)}}), false, 0, 0.0, ""},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.asDouble));
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(ValueTest, ContainerReadsOfOtherTypesAreEmpty) {
    const Value number(3);
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_TRUE(number.find("a").isNull());
    EXPECT_EQ(number.getType(), Value::Type::Integer);
}

TEST(ValueTest, IndexingInsertsANullButFindDoesNot) {
    Value map(ValueMap{{"a", Value(1)}});
    const Value& constMap = map;
    EXPECT_TRUE(constMap.find("missing").isNull());
    EXPECT_EQ(map.asValueMap().size(), 1u);
    // Reading through the index is enough to add the key, so the size goes from 1 to 2 with
    // nothing assigned. Use find where the map must not change.
    EXPECT_TRUE(map["missing"].isNull());
    EXPECT_EQ(map.asValueMap().size(), 2u);
    EXPECT_EQ(constMap.find("a").asInt(), 1);

    Value scalar(5);
    scalar["k"] = Value("v");  // indexing a non-map turns it into a map
    EXPECT_EQ(scalar.getType(), Value::Type::Map);
    EXPECT_EQ(scalar.find("k").asString(), "v");
}

TEST(ValueTest, CopiesAreDeepAndMovesLeaveNull) {
    Value original(ValueMap{{"list", Value(ValueVector{Value(1), Value(ValueMap{{"x", Value(2)}})})}});
    Value copy = original;
    // The write goes through a map, a vector and another map. If the copy shared any of these
    // levels, the original would read 99 too.
    copy["list"].asValueVector()[1]["x"] = Value(99);
    EXPECT_EQ(original.find("list").asValueVector()[1].find("x").asInt(), 2);
    EXPECT_NE(copy, original);

    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());  // NOLINT: the moved-from state is part of the contract
    EXPECT_EQ(moved.find("list").asValueVector()[1].find("x").asInt(), 99);
}

TEST(ValueTest, AssigningAValueFromInsideItselfKeepsTheValue) {
    Value tree(ValueMap{{"child", Value(ValueMap{{"leaf", Value("kept")}})}});
    // The source lives inside the destination, so the assignment has to secure the child before it
    // destroys the old map.
    tree = tree.find("child");
    EXPECT_EQ(tree.find("leaf").asString(), "kept");
    Value list(ValueVector{Value(ValueVector{Value(7)})});
    // The same hazard with a move. Both the old and the new list have one element, so the size
    // alone proves little; the 7 does, because the old element was a vector and would read as 0.
    list = std::move(list.asValueVector()[0]);
    ASSERT_EQ(list.asValueVector().size(), 1u);
    EXPECT_EQ(list.asValueVector()[0].asInt(), 7);
}

TEST(ValueTest, EqualityComparesTypeAndValueDeeply) {
    EXPECT_EQ(Value(), Value());
    EXPECT_EQ(Value(1), Value(1));
    EXPECT_NE(Value(1), Value(1.0));  // same number, other type
    EXPECT_NE(Value(1.0f), Value(1.0));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(ValueMap{{"a", Value(ValueVector{Value(true)})}}),
              Value(ValueMap{{"a", Value(ValueVector{Value(true)})}}));
    EXPECT_NE(Value(ValueMap{{"a", Value(ValueVector{Value(true)})}}),
              Value(ValueMap{{"a", Value(ValueVector{Value(false)})}}));
    // Both are empty, yet the types differ, so they are not equal.
    EXPECT_NE(Value(ValueVector{}), Value(ValueMap{}));
}

}  // namespace
