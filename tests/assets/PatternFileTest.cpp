// The pattern file: three levels of hand-made patterns that use every data code, get harder
// level by level and always leave the hero a way through.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "engine/content/FileUtils.h"
#include "tests/assets/BuiltAssetsTest.h"

namespace assetstest {
namespace {

constexpr const char* kPatternFile = "Plist/PatternDetails.plist";
constexpr int kFewestPatterns = 8;
constexpr std::size_t kFewestScreens = 2, kMostScreens = 8;
// The game places at most two obstacles a screen and drops the rest.
constexpr int kObstacleAllowance = 2;

enum class Blocks { Nothing, OwnWall, BothWalls, WholeScreen };

struct Code {
    const char* name;
    bool obstacle;
    Blocks blocks;
};

// What each data code does to the way through. The villain counts for its wall because one in
// twenty is built as a villain in a crane on that wall; the aunty's pins, the flying paparazzi
// and the sliding brick cross the whole shaft, so they get a screen to themselves.
constexpr Code kCodes[] = {
    {"OS_AB", true, Blocks::OwnWall},     {"OS_BL", true, Blocks::WholeScreen},
    {"OS_MK", true, Blocks::BothWalls},   {"OS_SP", true, Blocks::OwnWall},
    {"OS_FP", true, Blocks::WholeScreen}, {"OS_CR", true, Blocks::OwnWall},
    {"OS_AT", true, Blocks::WholeScreen}, {"OS_VL", true, Blocks::OwnWall},
    {"CL_ML", false, Blocks::Nothing},    {"CL_HR", false, Blocks::Nothing},
    {"CF_FF", false, Blocks::Nothing},    {"PW_SH", false, Blocks::Nothing},
};

struct Slot {
    const char* key;
    int height;  // 0 bottom, 1 middle, 2 top
    bool left;
};
constexpr Slot kSlots[] = {{"BottomLeft", 0, true},   {"BottomRight", 0, false}, {"MiddleLeft", 1, true},
                           {"MiddleRight", 1, false}, {"TopLeft", 2, true},      {"TopRight", 2, false}};

const Code* codeFor(const std::string& text) {
    for (const Code& code : kCodes) {
        if (text == code.name) return &code;
    }
    return nullptr;
}

// Where a pattern screen is, for messages.
std::string at(const std::string& level, std::size_t pattern, std::size_t screen) {
    return level + " pattern " + std::to_string(pattern) + " screen " + std::to_string(screen);
}

class PatternFileTest : public BuiltAssetsTest {
protected:
    void SetUp() override {
        BuiltAssetsTest::SetUp();
        _levels =
            engine::FileUtils::shared().getValueMapFromFile(kPatternFile)["PatternDetails"].asValueMap();
    }
    const engine::ValueVector& level(const std::string& name) { return _levels[name].asValueVector(); }

    // Checks that a screen leaves a way through; tells whether it holds a brick and whether an
    // obstacle sits in its top slots.
    void checkScreen(const engine::ValueMap& screen, const std::string& where, bool& hasBrick,
                     bool& topBlocked);

    engine::ValueMap _levels;
};

void PatternFileTest::checkScreen(const engine::ValueMap& screen, const std::string& where, bool& hasBrick,
                                  bool& topBlocked) {
    std::array<std::array<bool, 2>, 3> blocked{};  // [height][0 left, 1 right]
    int obstacles = 0;
    bool wholeScreen = false;
    hasBrick = topBlocked = false;
    EXPECT_EQ(screen.size(), std::size(kSlots)) << where << ": expected the six slot keys";
    for (const Slot& slot : kSlots) {
        const std::string text = screen.count(slot.key) ? screen.at(slot.key).asString() : std::string();
        if (text == "NULL") continue;
        const Code* code = codeFor(text);
        if (!code) {
            ADD_FAILURE() << where << ": " << slot.key << " holds \"" << text
                          << "\", not a data code or NULL";
            continue;
        }
        if (!code->obstacle) continue;
        ++obstacles;
        wholeScreen = wholeScreen || code->blocks == Blocks::WholeScreen;
        hasBrick = hasBrick || text == "OS_BL";
        topBlocked = topBlocked || slot.height == 2;
        auto& walls = blocked[static_cast<std::size_t>(slot.height)];
        if (code->blocks == Blocks::BothWalls) {
            EXPECT_FALSE(walls[0] || walls[1]) << where << ": the monkey shares its height";
            walls = {true, true};
        } else if (code->blocks == Blocks::OwnWall) {
            const std::size_t own = slot.left ? 0 : 1;
            EXPECT_FALSE(walls[1 - own]) << where << ": both walls blocked at " << slot.key;
            walls[own] = true;
        }
    }
    EXPECT_LE(obstacles, kObstacleAllowance) << where << ": the game would drop an obstacle";
    EXPECT_FALSE(wholeScreen && obstacles > 1) << where << ": a shaft-crossing obstacle must be alone";
}

TEST_F(PatternFileTest, EveryLevelHoldsEnoughPatternsOfTwoToEightScreens) {
    for (const char* name : {"Easy", "Medium", "Hard"}) {
        const engine::ValueVector& patterns = level(name);
        EXPECT_GE(patterns.size(), static_cast<std::size_t>(kFewestPatterns)) << name;
        for (std::size_t p = 0; p < patterns.size(); ++p) {
            const std::size_t screens = patterns[p].asValueVector().size();
            EXPECT_GE(screens, kFewestScreens) << name << " pattern " << p;
            EXPECT_LE(screens, kMostScreens) << name << " pattern " << p;
        }
    }
}

TEST_F(PatternFileTest, EveryScreenLeavesAWayThrough) {
    for (const char* name : {"Easy", "Medium", "Hard"}) {
        const engine::ValueVector& patterns = level(name);
        for (std::size_t p = 0; p < patterns.size(); ++p) {
            bool previousTopBlocked = false;
            const engine::ValueVector& screens = patterns[p].asValueVector();
            for (std::size_t s = 0; s < screens.size(); ++s) {
                bool hasBrick = false, topBlocked = false;
                checkScreen(screens[s].asValueMap(), at(name, p, s), hasBrick, topBlocked);
                // A brick falls across the screen before its own: that one's top must be clear.
                if (hasBrick) {
                    EXPECT_GT(s, 0u) << at(name, p, s) << ": a brick may not open a pattern";
                    EXPECT_FALSE(previousTopBlocked)
                        << at(name, p, s) << ": the brick falls onto a top obstacle";
                }
                previousTopBlocked = topBlocked;
            }
        }
    }
}

TEST_F(PatternFileTest, TogetherTheLevelsUseAllTwelveCodes) {
    std::set<std::string> used;
    for (const char* name : {"Easy", "Medium", "Hard"}) {
        for (const engine::Value& pattern : level(name)) {
            for (const engine::Value& screen : pattern.asValueVector()) {
                for (const auto& [slot, code] : screen.asValueMap()) used.insert(code.asString());
            }
        }
    }
    for (const Code& code : kCodes) EXPECT_TRUE(used.count(code.name)) << code.name << " is never used";
}

TEST_F(PatternFileTest, DifficultyRisesByLevel) {
    std::map<std::string, double> obstaclesPerScreen;
    for (const char* name : {"Easy", "Medium", "Hard"}) {
        int obstacles = 0, screens = 0;
        for (const engine::Value& pattern : level(name)) {
            for (const engine::Value& screen : pattern.asValueVector()) {
                ++screens;
                for (const auto& [slot, value] : screen.asValueMap()) {
                    const Code* code = codeFor(value.asString());
                    if (code && code->obstacle) ++obstacles;
                    // The easy level keeps to obstacles that stay on their wall or platform.
                    if (std::string(name) == "Easy" && code) {
                        EXPECT_TRUE(code->blocks != Blocks::WholeScreen && value.asString() != "OS_SP")
                            << "Easy uses " << value.asString();
                    }
                }
            }
        }
        ASSERT_GT(screens, 0) << name;
        obstaclesPerScreen[name] = static_cast<double>(obstacles) / screens;
    }
    EXPECT_LT(obstaclesPerScreen["Easy"], obstaclesPerScreen["Medium"]);
    EXPECT_LT(obstaclesPerScreen["Medium"], obstaclesPerScreen["Hard"]);
}

}  // namespace
}  // namespace assetstest
