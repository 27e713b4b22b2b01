// The hand-written data files other than the patterns: the keys, counts and orders the game
// relies on when it reads them.
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/content/FileUtils.h"
#include "engine/content/GeometryStrings.h"
#include "engine/ui/SkeletonAnimation.h"
#include "menus/QZShopScene.h"
#include "tests/assets/BuiltAssetsTest.h"

namespace assetstest {
namespace {

// Upper limits for the layout points, in design points. A point exactly on 0 or on the limit still
// counts as on the screen.
constexpr float kDesignWidth = 768.0f, kDesignHeight = 1212.0f;

// The path is resolved through the search paths the fixture sets, so this works only inside a test
// built on it. The map is returned by value and each caller holds its own.
engine::ValueMap readData(const std::string& file) {
    return engine::FileUtils::shared().getValueMapFromFile(file);
}

// Every entry of `layout` is a point string inside the given box.
void expectPoints(const engine::ValueVector& layout, float maxX, float maxY, const std::string& where) {
    // An empty layout would pass the loop below without a single check, so it is refused here.
    EXPECT_FALSE(layout.empty()) << where << " is empty";
    for (const engine::Value& entry : layout) {
        const auto point = engine::parsePoint(entry.asString());
        // The next line dereferences `point`, so a malformed entry has to stop here. The assertion
        // leaves only this helper: the rest of this layout is skipped, and the caller goes on to
        // its next one.
        ASSERT_TRUE(point) << where << ": \"" << entry.asString() << "\" is not a point";
        EXPECT_TRUE(point->x >= 0 && point->x <= maxX && point->y >= 0 && point->y <= maxY)
            << where << ": " << entry.asString() << " lies off the screen";
    }
}

class DataFilesTest : public BuiltAssetsTest {};

TEST_F(DataFilesTest, HeartRowsHaveThreeLayoutsOfSevenAndOfFifteen) {
    engine::ValueMap rows = readData("Plist/collectibleCharactersPos.plist");
    for (int count : {7, 15}) {
        // The key is the row length as text, such as "7", and each layout under it must hold
        // exactly that many points. Extra layouts beyond three are allowed and are checked in the
        // same way.
        const engine::ValueVector& layouts = rows[std::to_string(count)].asValueVector();
        EXPECT_GE(layouts.size(), 3u) << "heart rows of " << count;
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            const std::string where = "row of " + std::to_string(count) + " layout " + std::to_string(i);
            EXPECT_EQ(layouts[i].asValueVector().size(), static_cast<std::size_t>(count)) << where;
            expectPoints(layouts[i].asValueVector(), kDesignWidth, kDesignHeight, where);
        }
    }
}

TEST_F(DataFilesTest, HeartPatternsOfferTheUsedLayoutsAndTheRandomHearts) {
    engine::ValueMap patterns = readData("Plist/paternPos.plist");
    const engine::ValueVector& layouts = patterns["0"].asValueVector();
    // Layouts are numbered from 0, so using number 5 takes at least six of them.
    ASSERT_GE(layouts.size(), 6u) << "the hearty heart uses layouts 3 to 5";
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        expectPoints(layouts[i].asValueVector(), kDesignWidth, kDesignHeight,
                     "heart pattern " + std::to_string(i));
    }
    // The random hearts are stored as fractions, not design points, so the limits are 1 by 1. Only
    // the first layout is checked, and the assertion before it guards that access.
    const engine::ValueVector& random = patterns["1"].asValueVector();
    ASSERT_FALSE(random.empty()) << "no random-heart layout";
    expectPoints(random[0].asValueVector(), 1.0f, 1.0f, "random hearts (fractions of the screen)");
}

TEST_F(DataFilesTest, MilestonesAscendPastTheDoublingThreshold) {
    // The list is copied out because the map it comes from is a temporary that is gone at the end
    // of this statement.
    const engine::ValueVector milestones = readData("Plist/milestoneDetails.plist")["0"].asValueVector();
    ASSERT_FALSE(milestones.empty());
    // Starting at 0 makes the first milestone positive. After the loop this holds the last one,
    // which is also the largest if all ascend, so the final check tells whether a search by index
    // finds a score above 9999.
    int previous = 0;
    for (const engine::Value& m : milestones) {
        EXPECT_EQ(m.getType(), engine::Value::Type::Integer) << "milestones are whole scores";
        EXPECT_GT(m.asInt(), previous) << "milestones must ascend";
        previous = m.asInt();
    }
    EXPECT_GT(previous, 9999) << "the game reads milestones by index until one is above 9999";
}

TEST_F(DataFilesTest, EveryTutorialNameHasAText) {
    // These are lookup keys and must match the data file letter for letter, including spellings
    // such as "Coridor".
    static const char* const kNames[] = {
        "Run",           "Coridor", "AdBoard",           "Crane",        "Paparazzi2", "Paparazzi",
        "Belan",         "Monkey",  "Villain",           "CrazyFan",     "Multiplier", "Hearts",
        "ShieldPowerup", "Store",   "StoreWingsUpgrade", "EndOfTutorial"};
    engine::ValueMap tutorial = readData("Plist/tutorialDetails.plist");
    for (const char* name : kNames) {
        const engine::Value& entry = tutorial[name];
        EXPECT_EQ(entry.getType(), engine::Value::Type::Map) << name;
        EXPECT_FALSE(entry.find("tutorialText").asString().empty()) << name << " has no tutorialText";
    }
}

TEST_F(DataFilesTest, EveryPowerUpHasLevelsZeroToFourWithRisingCosts) {
    // Each power-up names its cost and its effect with keys of its own, so the table carries both
    // beside the name of its entry.
    struct PowerUp {
        const char* key;
        const char* costKey;
        const char* valueKey;
    };
    static const PowerUp kPowerUps[] = {
        {"WingyHeart", "coinsForWingyHeartUpgrade", "wingyHeartHeight"},
        {"Sheild", "coinsForShieldUpgrade", "obstacleImmunity"},
        {"SuperBlast", "coinsForSuperBlastUpgrade", "superBlastDuration"},
        {"HeartyHeart", "coinsForHeartyHeartUpgrade", "heartyHeartDuration"},
    };
    engine::ValueMap upgrades = readData("Plist/PowerupUpgradeDetails.plist");
    for (const PowerUp& p : kPowerUps) {
        engine::ValueMap& levels = upgrades[p.key].asValueMap();
        int previousCost = 0;
        // The size check refuses extra entries, and the loop then asks for every level from 0 up
        // to the one below the top. Together they leave no room for a gap or a stray key.
        EXPECT_EQ(levels.size(), static_cast<std::size_t>(QZShopScene::kTopLevel))
            << p.key << ": one entry per level below the top, none at it";
        for (int level = 0; level < QZShopScene::kTopLevel; ++level) {
            const engine::Value& entry = levels[std::to_string(level)];
            const std::string where = std::string(p.key) + " level " + std::to_string(level);
            // A missing level ends the whole test here, so the power-ups after it in the table are
            // not checked in that run.
            ASSERT_EQ(entry.getType(), engine::Value::Type::Map) << where;
            // Costs must rise strictly, and as the comparison starts from 0, level 0 can't be
            // free. The value only has to be positive; it need not grow with the level.
            EXPECT_GT(entry.find(p.costKey).asInt(), previousCost) << where << ": costs must rise";
            EXPECT_GT(entry.find(p.valueKey).asInt(), 0) << where;
            previousCost = entry.find(p.costKey).asInt();
        }
    }
}

TEST_F(DataFilesTest, CharacterAnimationsNameSkeletonsThatPlayThem) {
    engine::ValueMap torvo = readData("Plist/characterAnimationDetails.plist")["Torvo"].asValueMap();
    for (const char* key : {"Die", "PowerUp_WingyHeart", "PowerUp_SuperBlast"}) {
        const engine::Value& entry = torvo[key];
        const std::string animation = entry.find("animationName").asString();
        engine::RefPtr<engine::SkeletonAnimation> skeleton(engine::SkeletonAnimation::createWithJsonFile(
            entry.find("jsonName").asString(), entry.find("atlasName").asString(), 0.4f));
        // A null skeleton must stop the test before the calls below use it. A skeleton can also
        // exist and still be empty, which is why loading is checked separately, before the
        // animation is looked up by name.
        ASSERT_TRUE(skeleton) << key;
        EXPECT_FALSE(skeleton->isEmpty()) << key << " names files that do not load";
        EXPECT_TRUE(skeleton->hasAnimation(animation))
            << key << " plays \"" << animation << "\", which it lacks";
    }
}

}  // namespace
}  // namespace assetstest
