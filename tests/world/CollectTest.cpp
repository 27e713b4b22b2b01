// What the hero collects: hearts and tokens (several in one tick), crazy fans (one per tick),
// pattern hearts once armed, the shield pickup, heart rows and the streak, and the achievement
// for all four power-ups in one run.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/QZSettingsCatalogue.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "run/QZScoreManager.h"
#include "runui/QZSoundManager.h"
#include "tests/world/CollisionFixture.h"
#include "world/QZCollectibleManager.h"

namespace {

using Calls = std::vector<std::string>;

// Puts hearts, tokens, fans and pickups on the hero, runs single collision ticks by hand and
// checks the lists, counters, labels and sounds that result. The base fixture empties the
// managers' lists first, so a test meets only what it adds. Items hung on a wall or in a pattern
// have the hero's position converted into their parent's space before they are moved onto him. The
// arming test lets the scene scroll instead, and the achievement tests call the power-up manager
// directly and read the stored setting.
class CollectTest : public CollisionFixture {
protected:
    // A row heart on the run scene touching the hero.
    QZCollectibleSprite* touchingHeart() {
        // No pushBack follows, unlike for a fan: the sprite enters the collectible list when it is
        // created, and adding it here would list it twice.
        QZDiamondSprite* heart = QZDiamondSprite::createWithSpriteFrame(
            engine::SpriteFrameCache::shared().getSpriteFrameByName("Heart.png"));
        heart->setAnchorPoint(engine::Vec2(0, 0));
        heart->setPosition(hero()->getPosition());
        run->addChild(heart);
        return heart;
    }
    // Probe fans do not list themselves, so this adds the fan to the manager's list. The tag
    // decides which handler the tick calls, and on which node.
    ProbeFan* touchingFan(const std::string& label, int tag) {
        ProbeFan* fan = ProbeFan::make(label, tag);
        fan->setAnchorPoint(engine::Vec2(0, 0));
        fan->setPosition(hero()->getPosition());
        run->addChild(fan);
        fans()->crazyFans.pushBack(fan);
        return fan;
    }
};

TEST_F(CollectTest, TwoCollectiblesOverlappingTheHeroAreBothCollectedInOneTick) {
    // The references keep both hearts alive after the tick drops them from the list and the scene,
    // so their parents can still be read.
    engine::RefPtr<QZCollectibleSprite> first = touchingHeart();
    engine::RefPtr<QZCollectibleSprite> second = touchingHeart();
    ASSERT_EQ(collectibles()->collectibles.size(), 2u) << "a collectible joins the list at birth";
    // Set to false as if a row were out, so the true checked at the end can only come from the
    // tick.
    collectibles()->heartsAllowed = false;
    tick();
    EXPECT_EQ(collectibles()->heartsCollected, 2);
    EXPECT_TRUE(collectibles()->collectibles.empty());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(ui()->heartCountLabel->getString(), "2");
    EXPECT_TRUE(collectibles()->heartsAllowed) << "the last heart of the row lets the next row come";
}

TEST_F(CollectTest, TwoFansTouchedTogetherAreHandledInTwoTicksAndStayOnScreen) {
    engine::RefPtr<ProbeFan> fan = touchingFan("fan", QKCollisionManager::kCrazyFanTag);
    // The owner is on the scene but not on the fan list. Only its child, the flash, is listed, and
    // touching the flash must call the handler on the owner.
    ProbeFan* owner = ProbeFan::make("owner", QKCollisionManager::kCrazyFanTag);
    run->addChild(owner);
    ProbeFan* flash = ProbeFan::make("flash", QKCollisionManager::kCrazyFanFlashTag);
    flash->setAnchorPoint(engine::Vec2(0, 0));
    flash->setPosition(hero()->getPosition());
    owner->addChild(flash);
    fans()->crazyFans.pushBack(flash);

    // Both fans touch the hero already, yet this tick handles only the first. The second waits for
    // the next tick, and a third finds the list empty and calls nothing.
    tick();
    EXPECT_EQ(handlerCalls(), Calls{"fan:velmroGivenAutograph"});
    EXPECT_EQ(fans()->crazyFans.size(), 1u);
    EXPECT_EQ(fan->getParent(), run);
    tick();
    EXPECT_EQ(handlerCalls(), (Calls{"fan:velmroGivenAutograph", "owner:changeCrazyFanAnim"}));
    EXPECT_TRUE(fans()->crazyFans.empty());
    tick();
    EXPECT_EQ(handlerCalls().size(), 2u);
}

TEST_F(CollectTest, PatternHeartsAreCollectedOnlyAfterTheArmingHeartNearsTheHero) {
    collectibles()->functionToCheckWhichPaternToAdd();
    ASSERT_FALSE(collectibles()->patternHearts.empty());
    ASSERT_NE(collectibles()->patternArmingHeart, nullptr);
    engine::Sprite* heart = collectibles()->patternHearts[0];
    // The heart is a child of the pattern, so the hero's position has to be expressed in that
    // parent's space before it can be used as the heart's own.
    engine::Vec2 local = heart->getParent()->convertToNodeSpace(hero()->getPosition());
    heart->setPosition(local);  // on the hero, but the pattern is not armed

    tick();
    EXPECT_EQ(collectibles()->heartsCollected, 0);

    collectibles()->patternArmingHeart = nullptr;  // as the tick does once the pattern is near
    // Counted before the tick so that exactly one heart must leave: the one moved onto the hero.
    const int before = static_cast<int>(collectibles()->patternHearts.size());
    tick();
    EXPECT_EQ(collectibles()->heartsCollected, 1);
    EXPECT_EQ(static_cast<int>(collectibles()->patternHearts.size()), before - 1);
    EXPECT_EQ(plays(QZSoundManager::kDiamondCollect), 0u) << "pattern hearts are silent";
}

TEST_F(CollectTest, TheArmingHeartIsClearedOnceTheScrollBringsItWithinReach) {
    collectibles()->functionToCheckWhichPaternToAdd();
    engine::Sprite* arming = collectibles()->patternArmingHeart;
    ASSERT_NE(arming, nullptr);
    tick();
    EXPECT_EQ(collectibles()->patternArmingHeart, arming) << "the pattern hangs above the screen";
    const float halfWall = walls()->upperLeftWall->getContentSize().height / 2;
    auto distance = [&] {
        return arming->convertToWorldSpace(arming->getPosition()).y - hero()->getPositionY() - halfWall;
    };
    // The lists are emptied inside the condition, so obstacles that spawn while the pattern
    // scrolls down are dropped again each time it is checked.
    ASSERT_TRUE(stepUntil([&] {
        obstacles()->obstacles.clear();  // nothing else touches him meanwhile
        obstacles()->slidingObstacles.clear();
        return collectibles()->patternArmingHeart == nullptr;
    }));
    EXPECT_LT(distance(), QKCollisionManager::kPatternArmingDistance);
    // The gap shrinks as the walls scroll, so a value no more than two wallSpeed below the limit
    // shows that the heart was cleared almost as soon as it came within reach.
    EXPECT_GT(distance(), QKCollisionManager::kPatternArmingDistance - 2 * walls()->wallSpeed)
        << "cleared in the first ticks within reach";
}

TEST_F(CollectTest, TheShieldPickupStartsTheShieldShowsItAndFillsTheMeter) {
    // An x of 1 hangs the pickup on the right wall, as checked below. The second call uses 0 and
    // is refused because a pickup is already out.
    powerUps()->addingPowerUpsViaPatternLogic(PatternObject::ShieldPickup, engine::Vec2(1, 0.5f));
    ASSERT_EQ(powerUps()->pickups.size(), 1u);
    EXPECT_TRUE(powerUps()->shieldPickupOut);
    powerUps()->addingPowerUpsViaPatternLogic(PatternObject::ShieldPickup, engine::Vec2(0, 0.5f));
    EXPECT_EQ(powerUps()->pickups.size(), 1u) << "one pickup out at a time";

    QZPowerUPSprite* pickup = powerUps()->pickups[0];
    EXPECT_EQ(pickup->powerUpTypeName, "SheildPowerUp");
    EXPECT_EQ(pickup->getParent(), walls()->upperRightWall);
    // The pickup hangs on the wall, so the hero's position is converted into the wall's space to
    // make them touch.
    pickup->setPosition(pickup->getParent()->convertToNodeSpace(hero()->getPosition()));
    tick();
    EXPECT_TRUE(powerUps()->pickups.empty());
    EXPECT_TRUE(powerUps()->shieldActive);
    EXPECT_TRUE(powerUps()->usedShield);
    EXPECT_TRUE(hero()->shieldAnimation->isVisible());
    EXPECT_EQ(hero()->shieldAnimation->getTimeScale(), 1.0f);
    EXPECT_EQ(plays(QZSoundManager::kPowerUpCollect), 1u);

    // With this flag cleared, the worn shield is the only reason left to refuse the next pickup.
    powerUps()->shieldPickupOut = false;
    powerUps()->addingPowerUpsViaPatternLogic(PatternObject::ShieldPickup, engine::Vec2(1, 0.5f));
    EXPECT_TRUE(powerUps()->pickups.empty()) << "none while the shield is worn";
}

TEST_F(CollectTest, AHeartRowHasSevenOrFifteenHeartsAndNoNewRowComesWhileItLasts) {
    std::set<int> sizes;
    for (int row = 0; row < 30; ++row) {
        // No heart is collected here, so the end of the previous row is imitated by hand: an empty
        // list and heartsAllowed set again. Without both, the next row could be refused or
        // miscounted.
        collectibles()->collectibles.clear();
        collectibles()->heartsAllowed = true;
        collectibles()->addingCollectiblesViaPatternLogic(PatternObject::Hearts, engine::Vec2());
        const int count = collectibles()->heartRowCount;
        ASSERT_TRUE(count == 7 || count == 15) << count;
        EXPECT_EQ(static_cast<int>(collectibles()->collectibles.size()), count);
        EXPECT_EQ(collectibles()->collectibles[0]->getTag(), QZCollectibleManager::kRowHeartTag);
        EXPECT_EQ(collectibles()->collectibles[0]->getParent(), walls()->upperLeftWall);
        sizes.insert(count);
        // Asked again with nothing changed, the manager must add no hearts, so a row of 7 stays at
        // 7.
        collectibles()->addingCollectiblesViaPatternLogic(PatternObject::Hearts, engine::Vec2());
        EXPECT_EQ(static_cast<int>(collectibles()->collectibles.size()), count) << "a row is still out";
    }
    // Both lengths have to turn up within the thirty rows, so a manager that only ever made one of
    // them would fail.
    EXPECT_EQ(sizes.size(), 2u);
}

TEST_F(CollectTest, NoMultiplierTokenWhileTheMeterRunsOneIsOutOrTheWingyHeartFlies) {
    // Returns the list size after one attempt, so 0 means refused. Each obstacle to placing is
    // lifted before the next is tried; the last call still gives 1 because the first token is out.
    auto place = [] {
        collectibles()->addingCollectiblesViaPatternLogic(PatternObject::Multiplier, engine::Vec2(0, 0.5f));
        return collectibles()->collectibles.size();
    };
    ui()->multiplierTimer->setPercentage(40);
    EXPECT_EQ(place(), 0u);
    ui()->multiplierTimer->setPercentage(0);
    powerUps()->wingyHeartActive = true;
    EXPECT_EQ(place(), 0u);
    powerUps()->wingyHeartActive = false;
    EXPECT_EQ(place(), 1u);
    EXPECT_TRUE(collectibles()->multiplierPlaced);
    EXPECT_EQ(place(), 1u);
    EXPECT_EQ(collectibles()->collectibles[0]->collectibleTypeName, "Multiplier");
}

TEST_F(CollectTest, TheTokenStartsTheMultiplierMeterWithItsValue) {
    // Set before the token is placed, so the label read after the pickup has a known value to
    // show: 3 gives "3 X".
    collectibles()->multiplierValue = 3;
    collectibles()->addingCollectiblesViaPatternLogic(PatternObject::Multiplier, engine::Vec2(1, 0.5f));
    ASSERT_EQ(collectibles()->collectibles.size(), 1u);
    QZCollectibleSprite* token = collectibles()->collectibles[0];
    EXPECT_EQ(token->getParent(), walls()->upperRightWall);
    token->setPosition(token->getParent()->convertToNodeSpace(hero()->getPosition()));
    token->setAnchorPoint(engine::Vec2(0, 0));
    tick();
    EXPECT_TRUE(collectibles()->collectibles.empty());
    EXPECT_FALSE(collectibles()->multiplierPlaced);
    EXPECT_EQ(ui()->multiplierLabel->getString(), "3 X");
    EXPECT_EQ(ui()->multiplierTimer->getPercentage(), 100.0f);
    EXPECT_EQ(collectibles()->heartsCollected, 0);
}

TEST_F(CollectTest, TheFiftiethHeartSinceTheLastBonusAddsTenPointsPatternHeartsCountToo) {
    const int before = game()->score;
    // Starting at 48, the row heart makes 49 and earns nothing; the pattern heart makes 50 and
    // earns the bonus.
    collectibles()->heartStreak = 48;
    touchingHeart();
    tick();
    EXPECT_EQ(game()->score, before);
    collectibles()->functionToCheckWhichPaternToAdd();
    // Clearing the arming heart by hand stands in for the pattern scrolling near; until then its
    // hearts cannot be collected.
    collectibles()->patternArmingHeart = nullptr;
    engine::Sprite* heart = collectibles()->patternHearts[0];
    heart->setPosition(heart->getParent()->convertToNodeSpace(hero()->getPosition()));
    tick();
    // Neighbouring pattern hearts may touch the hero in the same tick, so the total can exceed 2.
    EXPECT_GE(collectibles()->heartsCollected, 2);
    EXPECT_EQ(game()->score, before + QZCollectibleManager::kHeartStreakBonus);
    // The streak starts over at the fiftieth heart and later ones count on: 48 + n - 50 = n - 2,
    // so two hearts leave 0 and three leave 1.
    EXPECT_EQ(collectibles()->heartStreak, collectibles()->heartsCollected - 2);
}

TEST_F(CollectTest, AllFourPowerUpsInOneRunStoreTheAchievementOnlyWhenTheFourthStarts) {
    // The achievement is a stored setting, not part of the run, so it is cleared first; a value
    // left from before would hide a failure.
    settings::collecedAllPowerUp.set(false);
    QZPowerUpManger* manager = powerUps();
    manager->usedShield = manager->usedWingyHeart = manager->usedHeartyHeart = true;
    // Run with three of the four flags set, the check must store nothing. Starting the super blast
    // then supplies the fourth.
    manager->setAllPowerUPActivatedForAchivement();
    EXPECT_FALSE(settings::collecedAllPowerUp.get());
    manager->activateSuperBlastMeterPowerUp();
    EXPECT_TRUE(settings::collecedAllPowerUp.get());
}

TEST_F(CollectTest, PowerUpsUsedInAnEarlierRunDoNotCount) {
    settings::collecedAllPowerUp.set(false);
    powerUps()->usedShield = powerUps()->usedWingyHeart = powerUps()->usedHeartyHeart = true;
    // The accessor is called again after this instead of keeping a pointer, because the flags set
    // above belong to the previous run's manager.
    startRun();  // a replay: a new power-up manager
    powerUps()->activateSuperBlastMeterPowerUp();
    EXPECT_FALSE(settings::collecedAllPowerUp.get());
}

}  // namespace
