// The new-high-score banner, played through the run: the score passes the stored high score,
// the next screen hangs the banner on the upper left wall, the walls slow down under its flower
// shower and speed up again, and the showers go 0.5 s + 3.5 s after the banner's end. Once a
// run, and never over a stored high score of 0.
#include <gtest/gtest.h>

#include <string>

#include "app/QZSettingsCatalogue.h"
#include "engine/scene/Director.h"
#include "engine/ui/Label.h"
#include "runui/QZSoundManager.h"
#include "tests/run/RunPlayFixture.h"

namespace {

class HighScoreBannerTest : public RunPlayFixture {
protected:
    void SetUp() override {
        RunPlayFixture::SetUp();
        stopCollisions();
    }
    // Plays until the banner is shown; false when five screens pass first.
    bool playUntilTheBanner() {
        return stepUntil([] { return ui()->isHighScoreBannerShown; }, 5 * kScreenFrames);
    }
    static engine::Vec2 origin() { return engine::Director::getInstance()->getVisibleOrigin(); }
    static engine::Size visible() { return engine::Director::getInstance()->getVisibleSize(); }

    static constexpr int kScreenFrames = 110;  // a little more than a screen at the start speed
};

TEST_F(HighScoreBannerTest, TheNextScreenAfterANewHighScoreHangsTheBannerOnTheUpperLeftWall) {
    settings::highScore.set(5);
    ASSERT_TRUE(playUntilTheBanner());
    EXPECT_EQ(settings::highScoreBeated.get(), 1);
    EXPECT_FALSE(ui()->isHighScorePending);

    engine::Sprite* banner = ui()->highScoreBanner;
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getParent(), walls()->upperLeftWall);
    EXPECT_EQ(banner->getLocalZOrder(), -50);
    EXPECT_EQ(banner->getPosition(), engine::Vec2(0.5f * visible().width + 0.5f * game()->wallWidth, 351.9f));
    ASSERT_EQ(banner->getChildrenCount(), 1u);
    auto* best = dynamic_cast<engine::Label*>(banner->getChildren().front());
    ASSERT_NE(best, nullptr);
    EXPECT_GT(settings::highScore.get(), 5) << "the run's score is the new high score";
    EXPECT_EQ(best->getString(), std::to_string(settings::highScore.get()));
    EXPECT_EQ(plays(QZSoundManager::kHighscore), 1u);

    ASSERT_TRUE(ui()->bannerParticle);
    EXPECT_EQ(ui()->bannerParticle->getParent(), run);
    EXPECT_EQ(ui()->bannerParticle->getLocalZOrder(), 10);
    EXPECT_EQ(ui()->bannerParticle->getPosition(),
              engine::Vec2(origin().x + visible().width / 2, origin().y + visible().height));
    EXPECT_FALSE(ui()->flowersParticle);
}

// The flowers come with the slow-down; 0.5 s after the banner's end the high-score shower
// stops emitting, and 3.5 s later both showers leave the scene.
TEST_F(HighScoreBannerTest, TheShowersStopHalfASecondAfterTheBannersEndAndGoThreeAndAHalfLater) {
    settings::highScore.set(5);
    ASSERT_TRUE(playUntilTheBanner());
    ASSERT_TRUE(scrollBelow(-0.6f));
    step();
    EXPECT_FLOAT_EQ(walls()->wallSpeed, 5.0f);
    ASSERT_TRUE(ui()->flowersParticle);
    EXPECT_EQ(ui()->flowersParticle->getParent(), run);
    EXPECT_EQ(ui()->flowersParticle->getLocalZOrder(), 10);
    EXPECT_EQ(ui()->flowersParticle->getPosition(),
              engine::Vec2(origin().x + visible().width / 2, origin().y + 0.68f * visible().height));

    ASSERT_TRUE(stepUntil([] { return !ui()->isHighScoreBannerShown; }));
    EXPECT_FALSE(ui()->areBannerFlowersShown);
    engine::RefPtr<engine::ParticleSystemQuad> banner = ui()->bannerParticle;
    engine::RefPtr<engine::ParticleSystemQuad> flowers = ui()->flowersParticle;
    advance(0.45);
    EXPECT_EQ(banner->getDuration(), engine::ParticleSystem::kDurationInfinity);
    advance(0.1);
    EXPECT_FLOAT_EQ(banner->getDuration(), 0.1f);
    advance(0.1);
    EXPECT_FALSE(banner->isActive()) << "it no longer emits";
    advance(3.3);
    EXPECT_EQ(banner->getParent(), run);
    EXPECT_EQ(flowers->getParent(), run);
    advance(0.1);
    EXPECT_EQ(banner->getParent(), nullptr);
    EXPECT_EQ(flowers->getParent(), nullptr);
    EXPECT_FALSE(ui()->bannerParticle);
    EXPECT_FALSE(ui()->flowersParticle);
}

TEST_F(HighScoreBannerTest, ARunShowsTheBannerOnceThoughItsScoreKeepsClimbing) {
    settings::highScore.set(5);
    ASSERT_TRUE(playUntilTheBanner());
    ASSERT_TRUE(stepUntil([] { return !ui()->isHighScoreBannerShown; }));
    EXPECT_FALSE(stepUntil([] { return ui()->isHighScoreBannerShown || ui()->isHighScorePending; },
                           4 * kScreenFrames));
    EXPECT_EQ(settings::highScoreBeated.get(), 1);
}

TEST_F(HighScoreBannerTest, NoBannerOverAStoredHighScoreOfZero) {
    EXPECT_FALSE(playUntilTheBanner());
    EXPECT_EQ(settings::highScoreBeated.get(), 0);
    EXPECT_FALSE(ui()->highScoreBanner);
}

}  // namespace
