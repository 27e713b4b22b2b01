// The run's impact effects (flash, shake, the revive's blink) and the sky's parallax and mood
// are presentation only: a seeded run played with them and without them is the same run,
// frame by frame; with them, each shows when it should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/MenuItemSprite.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZScoreManager.h"
#include "run/QZWallManager.h"
#include "runui/QZImpactEffects.h"
#include "runui/QZSkyView.h"
#include "tests/run/RunSceneFixture.h"
#include "world/QKObstacleManager.h"
#include "world/QZCollectibleManager.h"

namespace {

// What the effects showed during a run.
struct Seen {
    bool flash = false;
    bool shake = false;
    bool blink = false;
    int deaths = 0;
    int revives = 0;
    float scrolled = 0.0f;
};

class ImpactEffectsTest : public RunSceneFixture {
protected:
    void TearDown() override {
        QZImpactEffects::setShown(true);
        RunSceneFixture::TearDown();
    }

    // The lowest opacity among the hero's skeletons (his own sprite is an invisible hit box).
    static int figureOpacity(const engine::Node* hero) {
        int lowest = 255;
        for (const engine::Node* child : hero->getChildren())
            lowest = std::min<int>(lowest, child->getOpacity());
        return lowest;
    }

    // Everything a frame of play decides: the clocks, the walls, the hero, the score, the
    // hearts, the objects and the revives.
    static std::string playedState() {
        QZGameManager* run = game();
        QZCharacterSprite* hero = QZGameScene::current()->characterManager->character;
        char line[512];
        std::snprintf(line, sizeof line,
                      "score %d screens %d speed %.3f wall %.3f hero %.3f,%.3f wall? %d left? %d dead %d "
                      "revives %d hearts %d stored %d obstacles %zu paused %d",
                      run->score, run->screenCount, run->wallManager->wallSpeed,
                      run->wallManager->lowerLeftWall->getPositionY(), hero->getPositionX(),
                      hero->getPositionY(), hero->isOnWall, hero->isOnLeftSide,
                      QZGameScene::current()->characterManager->isCharacterDead, ui()->reviveCount,
                      run->collectibleManager->heartsCollected,
                      QZScoreManager::sharedManager()->returnDiamondColleced(),
                      run->obstacleManager->obstacles.size(), ui()->isGamePaused);
        return line;
    }

    // A run on a fresh installation with hearts to pay for revives: a tap every 40 frames,
    // every revive offer paid, for `frames` frames.
    std::vector<std::string> play(bool shown, int frames, Seen& seen) {
        RunSceneFixture::TearDown();
        RunSceneFixture::SetUp();
        // A store of its own: the first run's banked hearts and high score stay out of the second.
        engine::SettingsStore::shared().openFile(folder.file(shown ? "shown.plist" : "hidden.plist"));
        testsupport::resetGameSingletons();
        registry()->initTutorial();
        settings::ShouldDisplayTutorial.set(false);
        QZImpactEffects::setShown(shown);
        QZScoreManager::sharedManager()->addSomeAditionalDiamonds(100000);
        startRun();
        std::vector<std::string> states;
        bool wasDead = false;
        for (int frame = 0; frame < frames; ++frame) {
            if (frame % 40 == 0) {
                tap(engine::Vec2(384, 606));
            } else {
                step();
            }
            if (ui()->isRevivePopupOpen && !ui()->isKeepGoingInputBlocked) {
                ui()->onClickOfReviveBtn();
                ++seen.revives;
            }
            QZGameScene* scene = QZGameScene::current();
            bool dead = scene->characterManager->isCharacterDead;
            if (dead && !wasDead) ++seen.deaths;
            wasDead = dead;
            seen.flash |= scene->getChildByTag(QZImpactEffects::kFlashTag) != nullptr;
            seen.shake |= scene->getDrawOffset() != engine::Vec2();
            seen.blink |= figureOpacity(scene->characterManager->character) < 255;
            seen.scrolled = ui()->skyView->scrolled();
            states.push_back(playedState());
        }
        return states;
    }
};

TEST_F(ImpactEffectsTest, ARunPlaysTheSameFrameByFrameWithOrWithoutTheEffects) {
    constexpr int kFrames = 2400;  // 40 s: several deaths and revives of an unsteered hero
    Seen with, without;
    std::vector<std::string> shown = play(true, kFrames, with);
    std::vector<std::string> hidden = play(false, kFrames, without);
    ASSERT_GE(with.deaths, 2) << "the run must die and revive for the comparison to mean much";
    ASSERT_GE(with.revives, 1);
    ASSERT_EQ(shown.size(), hidden.size());
    for (std::size_t frame = 0; frame < shown.size(); ++frame)
        ASSERT_EQ(shown[frame], hidden[frame]) << "frame " << frame;

    EXPECT_TRUE(with.flash);
    EXPECT_TRUE(with.shake);
    EXPECT_TRUE(with.blink) << "the hero blinks as he comes back";
    EXPECT_GT(with.scrolled, 0.0f);
    EXPECT_FALSE(without.flash);
    EXPECT_FALSE(without.shake);
    EXPECT_FALSE(without.blink);
}

TEST_F(ImpactEffectsTest, ADeathFlashesAndShakesThenEverythingComesToRest) {
    startRun();
    stopCollisions();
    QZGameScene* scene = QZGameScene::current();
    QZImpactEffects::onHeroKilled();
    step();
    auto* flash = scene->getChildByTag(QZImpactEffects::kFlashTag);
    ASSERT_NE(flash, nullptr);
    EXPECT_GT(flash->getOpacity(), 0);
    EXPECT_GT(flash->getLocalZOrder(), ui()->pauseButton->getParent()->getLocalZOrder()) << "over the HUD";
    EXPECT_LT(flash->getLocalZOrder(), 100) << "under the popups";
    EXPECT_NE(scene->getDrawOffset(), engine::Vec2());
    engine::Vec2 at = scene->getPosition();
    advance(QZImpactEffects::kDeathHit.shakeSeconds + 0.05);
    EXPECT_EQ(scene->getChildByTag(QZImpactEffects::kFlashTag), nullptr) << "the flash removes itself";
    EXPECT_EQ(scene->getDrawOffset(), engine::Vec2());
    EXPECT_EQ(scene->getPosition(), at) << "the scene itself never moved";
}

TEST_F(ImpactEffectsTest, TheReviveBlinkEndsWithTheHeroWholeAndADeathCutsItShort) {
    startRun();
    stopCollisions();
    QZCharacterSprite* hero = QZGameScene::current()->characterManager->character;
    const uint8_t ownOpacity = hero->getOpacity();
    QZImpactEffects::onHeroRevived(hero);
    step(5);
    EXPECT_LT(figureOpacity(hero), 255);
    advance(QZImpactEffects::kReviveBlinkSeconds);
    EXPECT_EQ(figureOpacity(hero), 255);
    EXPECT_EQ(hero->getOpacity(), ownOpacity) << "the hit box stays as it was";

    QZImpactEffects::onHeroRevived(hero);
    step(5);
    QZImpactEffects::onHeroKilled();
    EXPECT_EQ(figureOpacity(hero), 255);
    step(30);
    EXPECT_EQ(figureOpacity(hero), 255) << "the blink stopped with the death";
    EXPECT_EQ(hero->getOpacity(), ownOpacity);
}

TEST(SkyMood, DuskAtEasyNightAtHardAndDuskForAnUnknownLevel) {
    EXPECT_EQ(QZSkyView::moodForLevel("Easy"), 0.0f);
    EXPECT_GT(QZSkyView::moodForLevel("Medium"), 0.0f);
    EXPECT_LT(QZSkyView::moodForLevel("Medium"), 1.0f);
    EXPECT_EQ(QZSkyView::moodForLevel("Hard"), 1.0f);
    EXPECT_EQ(QZSkyView::moodForLevel("Nightmare"), 0.0f);
}

}  // namespace
