// A pause or a revive in each phase of the new-high-score banner, played through the run: the
// walls come back at the speed they had (or, during the slow-down, the speed from before it)
// and keep scrolling for the rest of the run, whatever an earlier save of the run held.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "app/QZSettingsCatalogue.h"
#include "run/QZGameManager.h"
#include "runui/QZUIManager.h"
#include "tests/run/RunPlayFixture.h"

namespace {

enum class BannerPhase {
    Shown,     // hung on the new screen; the walls still run at the run's speed
    Slowing,   // its slow-down holds the walls at 5.0
    Restored,  // its end has brought the run's speed back
};

// How the run is held and let go: a pause and its resume, or a death and a revive paid with hearts.
enum class Hold { Pause, Revive };

struct BannerCase {
    const char* name;
    BannerPhase phase;
    Hold hold;
};

void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.name; }

class BannerPauseTest : public RunPlayFixture, public testing::WithParamInterface<BannerCase> {
protected:
    void SetUp() override {
        RunPlayFixture::SetUp();
        stopCollisions();
        settings::highScore.set(5);
        settings::availableDiamonds.set(1000);
    }

    // Plays to `phase`; returns the speed the walls must come back to after a hold there.
    float playTo(BannerPhase phase) {
        EXPECT_TRUE(stepUntil([] { return ui()->isHighScoreBannerShown; }, 600));
        if (phase == BannerPhase::Shown) return walls()->wallSpeed;
        float beforeSlowDown = 0.0f;
        EXPECT_TRUE(stepUntil([&beforeSlowDown] {
            if (ui()->areBannerFlowersShown) return true;
            beforeSlowDown = walls()->wallSpeed;
            return false;
        }));
        if (phase == BannerPhase::Slowing) return beforeSlowDown;
        EXPECT_TRUE(stepUntil([] { return !ui()->isHighScoreBannerShown; }));
        return walls()->wallSpeed;
    }

    void holdAndLetGo(Hold hold) {
        if (hold == Hold::Pause) {
            ui()->addingPausePopup();
            ASSERT_TRUE(ui()->isGamePaused);
            step(30);
            ui()->onClickOfResumeBtn();
            return;
        }
        characters()->isCharacterDead = true;
        run->CallReviveFunctionAfterDelay();
        advance(QZGameScene::kDeathToPopupDelay + 0.05);
        ASSERT_TRUE(ui()->isRevivePopupOpen);
        ui()->onClickOfReviveBtn();
        ASSERT_FALSE(characters()->isCharacterDead);
    }

    // Whether the lower left segment moved down over a few frames (or was recycled).
    bool wallsScroll() {
        const float y = walls()->lowerLeftWall->getPositionY();
        step(5);
        return walls()->lowerLeftWall->getPositionY() != y;
    }
};

TEST_P(BannerPauseTest, TheWallsComeBackAtTheSpeedToReturnToAndKeepScrolling) {
    const BannerCase& c = GetParam();
    // An older, lower save of the run, from a pause at the start speed.
    ui()->addingPausePopup();
    ui()->onClickOfResumeBtn();
    ASSERT_FLOAT_EQ(game()->returnGameSpeed(), QZWallManager::kStartWallSpeed);

    const float expected = playTo(c.phase);
    ASSERT_GT(expected, QZWallManager::kStartWallSpeed) << "screens passed since the older save";
    holdAndLetGo(c.hold);
    EXPECT_FALSE(ui()->isGamePaused);
    EXPECT_FLOAT_EQ(walls()->wallSpeed, expected);
    EXPECT_TRUE(wallsScroll());

    // The rest of the run: past the banner's end, the walls still move at the run's speed.
    ASSERT_TRUE(stepUntil([] { return !ui()->isHighScoreBannerShown; }));
    step(200);
    EXPECT_GE(walls()->wallSpeed, expected);
    EXPECT_TRUE(wallsScroll());
}

const BannerCase kCases[] = {
    {"PauseWhileShown", BannerPhase::Shown, Hold::Pause},
    {"PauseWhileSlowing", BannerPhase::Slowing, Hold::Pause},
    {"PauseWhenRestored", BannerPhase::Restored, Hold::Pause},
    {"ReviveWhileShown", BannerPhase::Shown, Hold::Revive},
    {"ReviveWhileSlowing", BannerPhase::Slowing, Hold::Revive},
    {"ReviveWhenRestored", BannerPhase::Restored, Hold::Revive},
};

INSTANTIATE_TEST_SUITE_P(BannerPhases, BannerPauseTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BannerCase>& info) { return info.param.name; });

}  // namespace
