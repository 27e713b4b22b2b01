// Names of parameterised test cases: googletest takes only letters, digits and '_' in a name,
// and without a name generator ctest names a case by its printed value (raw bytes for a
// struct). These make a readable name that is the same in every build.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testsupport {

// `text` as a case name: letters and digits kept, a '-' before a digit spelled "minus", a '.'
// between digits spelled "p", every other run of characters one '_' (none at either end);
// "empty" when nothing is left. "-0.5 x 2" becomes "minus0p5_x_2".
std::string caseName(std::string_view text);
// A number as a case name: 0.5 is "0p5", -2 is "minus2", 22.08 is "22p08".
std::string caseName(double number);

// Names each case by its printed value (its PrintTo, or the value of a plain type).
struct PrintedName {
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const {
        return caseName(testing::PrintToString(info.param));
    }
};

// Names each case by its `name` member.
struct MemberName {
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const {
        return caseName(std::string_view(info.param.name));
    }
};

}  // namespace testsupport
