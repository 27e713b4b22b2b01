// The HUD's meters and the crediting of a run's hearts: the shield meter counts the hits the
// shield still absorbs, the multiplier meter runs down with the score tick and raises the next
// multiplier, and a run's hearts reach the balance once.
#include <gtest/gtest.h>

#include <ostream>

#include "app/QZSettingsCatalogue.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "tests/run/RunSceneFixture.h"
#include "tests/support/ParamName.h"
#include "world/QZCollectibleManager.h"

namespace {

// At 85 % of the 1212-point design height the shield column's resting y is 1030.2.
constexpr float kShieldMeterY = 0.85f * 1212.0f;
// The column's y is its centre, so half the panel's height is added to the gap: 1212 - 60 = 1152.
constexpr float kMultiplierShownY = 1212.0f - (50.0f + 10.0f);  // panel 100 high, 10 below the top

class HudMetersTest : public RunSceneFixture {};

// The parameter is the shield's level, counted from 0; a shield of level n absorbs n + 1 hits.
class ShieldMeterTest : public HudMetersTest, public testing::WithParamInterface<int> {};

TEST_P(ShieldMeterTest, ShowsTheHitsLeftAndHidesAfterTheLast) {
    int level = GetParam();
    startRun();
    ui()->setPercentPowerUpMeter(level);
    EXPECT_TRUE(ui()->shieldMeterColumn->isVisible());
    EXPECT_EQ(ui()->shieldMeterSlider->getMaxPercent(), 5);
    // The bar is filled in hits out of 5, so level 2 reads 3 and level 4 fills it.
    EXPECT_EQ(ui()->shieldMeterSlider->getPercent(), level + 1);
    // The column slides in, so its height is checked after the slide has had time to end.
    advance(1.2);
    EXPECT_NEAR(ui()->shieldMeterColumn->getPositionY(), kShieldMeterY, 0.01f);
    // These hits leave one on the bar. At level 0 the loop does not run, and the single deduction
    // below already empties the meter.
    for (int hit = 1; hit <= level; ++hit) {
        ui()->deductPowerUpSliderPercent();
        EXPECT_TRUE(ui()->shieldMeterColumn->isVisible()) << "after hit " << hit;
    }
    ui()->deductPowerUpSliderPercent();
    EXPECT_EQ(ui()->shieldMeterSlider->getPercent(), 0);
    EXPECT_FALSE(ui()->shieldMeterColumn->isVisible());
    // No time passes between the last hit and this check, so a column moved away at once on hiding
    // would fail here.
    EXPECT_NEAR(ui()->shieldMeterColumn->getPositionY(), kShieldMeterY, 0.01f) << "it hides where it is";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShieldMeterTest, testing::Values(0, 1, 2, 3, 4),
                         [](const testing::TestParamInfo<int>& info) {
                             return "level" + std::to_string(info.param);
                         });

// A new shield replaces what is left instead of adding to it: level 2 gives 3 hits, one is spent,
// then level 0 sets the bar to 1, not 3. One more hit therefore hides the column.
TEST_F(HudMetersTest, ANewShieldRefillsTheMeter) {
    startRun();
    ui()->setPercentPowerUpMeter(2);
    ui()->deductPowerUpSliderPercent();
    ui()->setPercentPowerUpMeter(0);
    EXPECT_EQ(ui()->shieldMeterSlider->getPercent(), 1);
    ui()->deductPowerUpSliderPercent();
    EXPECT_FALSE(ui()->shieldMeterColumn->isVisible());
}

TEST_F(HudMetersTest, TheMultiplierMeterRunsOutAfterAHundredTicks) {
    startRun();
    ui()->setPercentMultiplierSlider();
    EXPECT_TRUE(ui()->multiplierColumn->isVisible());
    EXPECT_FLOAT_EQ(ui()->multiplierTimer->getPercentage(), 100.0f);
    advance(1.2);
    EXPECT_NEAR(ui()->multiplierColumn->getPositionY(), kMultiplierShownY, 0.01f);
    // The score tick may have lowered the meter during the 1.2 s slide, so it is filled again to
    // make the count below exact.
    ui()->multiplierTimer->setPercentage(100.0f);
    // The loop makes 99 ticks of one percent and ends at 1. The hundredth, made separately,
    // reaches 0, hides the column and raises the multiplier from 2 to 3.
    for (int tick = 1; tick < 100; ++tick) ui()->decrementMultiplierSliderPercent();
    EXPECT_FLOAT_EQ(ui()->multiplierTimer->getPercentage(), 1.0f);
    EXPECT_TRUE(ui()->multiplierColumn->isVisible());
    EXPECT_EQ(game()->collectibleManager->multiplierValue, 2);
    ui()->decrementMultiplierSliderPercent();
    EXPECT_FLOAT_EQ(ui()->multiplierTimer->getPercentage(), 0.0f);
    EXPECT_FALSE(ui()->multiplierColumn->isVisible());
    EXPECT_EQ(game()->collectibleManager->multiplierValue, 3);
}

// The fraction is dropped first and the tick taken after: 2.7 becomes 2, then 1. Subtracting
// straight from 2.7 would leave 1.7.
TEST_F(HudMetersTest, AFractionalMeterIsTruncatedBeforeEachTick) {
    startRun();
    ui()->multiplierTimer->setPercentage(2.7f);
    ui()->decrementMultiplierSliderPercent();
    EXPECT_FLOAT_EQ(ui()->multiplierTimer->getPercentage(), 1.0f);
}

// The multiplier before a meter runs out, and the value expected once it has.
struct FactorCase {
    int before, after;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print a case.
void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.before << " X"; }

class MultiplierFactorTest : public HudMetersTest, public testing::WithParamInterface<FactorCase> {};

TEST_P(MultiplierFactorTest, EachMeterThatRunsOutRaisesTheNextUpToFive) {
    startRun();
    game()->collectibleManager->multiplierValue = GetParam().before;
    // With one percent left, a single tick takes the meter to 0, which is the moment the
    // multiplier is raised.
    ui()->multiplierTimer->setPercentage(1.0f);
    ui()->decrementMultiplierSliderPercent();
    EXPECT_EQ(game()->collectibleManager->multiplierValue, GetParam().after);
}

// 4 to 5 is the last raise and 5 stays. The 7 shows that a value already past the limit is left as
// it is, not pulled down to 5.
INSTANTIATE_TEST_SUITE_P(Factors, MultiplierFactorTest,
                         testing::Values(FactorCase{2, 3}, FactorCase{4, 5}, FactorCase{5, 5},
                                         FactorCase{7, 7}),
                         testsupport::PrintedName());

// The raise belongs to the meter reaching 0. Here 40 ticks leave it at 60 when the second
// multiplier refills it, so the factor is still 2.
TEST_F(HudMetersTest, AMultiplierCollectedWhileOneRunsRestartsTheMeterWithoutRaisingIt) {
    startRun();
    ui()->setPercentMultiplierSlider();
    for (int tick = 0; tick < 40; ++tick) ui()->decrementMultiplierSliderPercent();
    ui()->setPercentMultiplierSlider();
    EXPECT_FLOAT_EQ(ui()->multiplierTimer->getPercentage(), 100.0f);
    EXPECT_EQ(game()->collectibleManager->multiplierValue, 2);
}

TEST_F(HudMetersTest, TheScoreTickRunsTheMeterForTenSeconds) {
    startRun();
    stopCollisions();  // unsteered, the hero would meet an obstacle
    ui()->setPercentMultiplierSlider();
    advance(5.0);
    // A full meter lasting 10 s loses ten percent a second, so half is left after 5 s; the
    // tolerance allows for one tick either way.
    EXPECT_NEAR(ui()->multiplierTimer->getPercentage(), 50.0f, 1.0f);
    advance(5.0);
    EXPECT_FLOAT_EQ(ui()->multiplierTimer->getPercentage(), 0.0f);
    EXPECT_FALSE(ui()->multiplierColumn->isVisible());
}

// Crediting adds the difference between the run's hearts and those already credited. The first
// call adds 12 to 40, the second finds 12 - 12 = 0, and after three more hearts the third adds 15
// - 12 = 3, giving 55. Without the running count in creditedRunHearts, the second call would pay
// the same 12 again.
TEST_F(HudMetersTest, ARunsHeartsAreCreditedOnce) {
    settings::availableDiamonds.set(40);
    startRun();
    game()->collectibleManager->heartsCollected = 12;
    ui()->uiCurrentDiamondUpdateFunctionality();  // the revive popup
    EXPECT_EQ(settings::availableDiamonds.get(), 52);
    EXPECT_EQ(ui()->newlyCreditedHearts, 12);
    ui()->uiCurrentDiamondUpdateFunctionality();  // the game over, nothing collected since
    EXPECT_EQ(settings::availableDiamonds.get(), 52);
    EXPECT_EQ(ui()->newlyCreditedHearts, 0);
    game()->collectibleManager->heartsCollected = 15;
    ui()->uiCurrentDiamondUpdateFunctionality();
    EXPECT_EQ(settings::availableDiamonds.get(), 55);
    EXPECT_EQ(ui()->newlyCreditedHearts, 3);
    EXPECT_EQ(ui()->creditedRunHearts, 15);
    EXPECT_EQ(settings::totalHeartCollected.get(), 55);
}

}  // namespace
