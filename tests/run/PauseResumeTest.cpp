// Pause and resume: the whole run freezes (walls, hero, score tick, power-up loops and every
// kind of object on the walls) and thaws at the saved speed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/QZMainDataManager.h"
#include "engine/actions/Actions.h"
#include "engine/ui/SkeletonAnimation.h"
#include "run/QZScoreManager.h"
#include "runui/QZSoundManager.h"
#include "tests/run/RunPlayFixture.h"
#include "world/QKObstacleSprite.h"
#include "world/QZCollectibleSprite.h"
#include "world/QZPaparazzisObstacle.h"
#include "world/QZPowerUPSprite.h"
#include "world/QZSlidingObstacle.h"

namespace {

using engine::Node;

constexpr const char* kSkeletonJson = "SpineAnimation/velmaro/velmaroRun/skeleton.json";
constexpr const char* kSkeletonAtlas = "SpineAnimation/velmaro/velmaroRun/skeleton.atlas";

// Gives the tests a bare sliding obstacle from a plain init(). make() hands it back autoreleased,
// so the caller must add it to a parent or a list before the pool drains.
class TestSlidingObstacle : public QZSlidingObstacle {
public:
    static TestSlidingObstacle* make() {
        auto* sliding = new TestSlidingObstacle();
        sliding->init();
        sliding->autorelease();
        return sliding;
    }
};

// A node that drifts right while its actions run, so a frozen one stands still.
template <class T>
T* drifting(T* node) {
    // 600 points in 10 s is about one point a frame at 60 frames a second, so a single frame shows
    // whether the node moves, and the action outlasts the frames the tests step.
    node->runAction(engine::MoveBy::create(10.0f, engine::Vec2(600, 0)));
    return node;
}

// The animation loops, so it does not run out during a test. The tag matters only for skeletons
// that are told apart by it; the default leaves the node untagged.
engine::SkeletonAnimation* skeleton(int tag = Node::kInvalidTag) {
    auto* s = engine::SkeletonAnimation::createWithJsonFile(kSkeletonJson, kSkeletonAtlas, 0.4f);
    s->setAnimation(0, "animation", true);
    s->setTag(tag);
    return s;
}

// The tests hang the objects, call the pause or resume on the game manager, then ask allFrozen()
// or noneFrozen(). Both checks step frames themselves, so any count of frames or score ticks in a
// test has to include theirs.
class PauseResumeTest : public RunPlayFixture {
protected:
    // One object of each kind the pause walks, on the upper left segment (or the run scene).
    struct WallObjects {
        // Plain pointers: the parents and the managers' lists keep the objects alive, so a
        // WallObjects is valid only while its run is. These nodes are judged by their x position.
        std::vector<Node*> drifting;                        // frozen by pause()
        std::vector<engine::SkeletonAnimation*> skeletons;  // frozen by time scale
    };

    // Each kind is attached to a parent, so that its actions run, and the managers' lists are
    // filled too, since the pause finds the objects through them. An object missing from its list
    // would drift on and fail allFrozen().
    WallObjects hangOneOfEachKind() {
        WallObjects objects;
        QZWallSprite* wall = walls()->upperLeftWall;
        // Returns the node so that recording fits inside the addChild() call. It comes back as a
        // plain Node, which is why the typed pointers are kept for the managers' lists.
        auto keep = [&objects](Node* n) {
            objects.drifting.push_back(n);
            return n;
        };
        QZPowerUPSprite* pickup = drifting(QZPowerUPSprite::create("ninjaRef.png"));
        wall->addChild(keep(pickup));
        powerUps()->pickups.pushBack(pickup);
        TestSlidingObstacle* sliding = drifting(TestSlidingObstacle::make());
        run->addChild(keep(sliding));
        obstacles()->slidingObstacles.pushBack(sliding);
        QKObstacleSprite* camera = drifting(QKObstacleSprite::create("ninjaRef.png"));
        wall->addChild(keep(camera));
        obstacles()->activePaparazziCameras.pushBack(camera);

        // Both obstacles go into the same list, but the flying one hangs on the run scene and is
        // marked by name, while the monkey hangs on the wall and is marked by tag. Each carries
        // one untagged skeleton as a child.
        QKObstacleSprite* flying = drifting(QKObstacleSprite::create("ninjaRef.png"));
        flying->setName("BanditOne");
        run->addChild(keep(flying));
        QKObstacleSprite* monkey = drifting(QKObstacleSprite::create("rollingBlackImg.png"));
        monkey->setTag(110);
        wall->addChild(keep(monkey));
        for (QKObstacleSprite* o : {flying, monkey}) {
            engine::SkeletonAnimation* s = skeleton();
            o->addChild(s);
            objects.skeletons.push_back(s);
            obstacles()->obstacles.pushBack(o);
        }
        // The aunty: her throw (tag 255) runs, two skeletons (251, 257), another part, and the
        // collidable part (tag 250) in the list.
        Node* aunty = QKObstacleSprite::create("ninjaRef.png");
        // She is not put in the obstacle list herself. Only her child with tag 250 is, so the
        // pause has to go from that part to its parent to stop her and her other children.
        wall->addChild(aunty);
        engine::Action* throwing = engine::MoveBy::create(10.0f, engine::Vec2(600, 0));
        // Her own movement comes from this tagged action alone, so she stands still only if the
        // pause stops the throw.
        throwing->setTag(255);
        aunty->runAction(throwing);
        keep(aunty);
        for (int tag : {251, 257}) {
            engine::SkeletonAnimation* s = skeleton(tag);
            aunty->addChild(s);
            objects.skeletons.push_back(s);
        }
        aunty->addChild(keep(drifting(engine::Sprite::create("Heart.png"))));
        QKObstacleSprite* belanZone = drifting(QKObstacleSprite::create("ninjaRef.png"));
        belanZone->setTag(250);
        aunty->addChild(keep(belanZone));
        obstacles()->obstacles.pushBack(belanZone);

        // A standing paparazzi: the pause reaches it through its laser zone (tag 121).
        obstacles()->standingPaparazziObstacle(engine::Vec2(0.0f, 0.5f));
        // The obstacle is built by its manager, so its skeleton has to be looked up: from the
        // laser zone in the list to the parent, which must be a paparazzi with an idle skeleton.
        // If none is found, the count below fails.
        for (QKObstacleSprite* o : obstacles()->obstacles) {
            if (o->getTag() != QZPaparazzisObstacle::kLaserZoneTag) continue;
            auto* paparazzi = dynamic_cast<QZPaparazzisObstacle*>(o->getParent());
            if (paparazzi && paparazzi->idleSkeleton) objects.skeletons.push_back(paparazzi->idleSkeleton);
        }
        // One each from the flying obstacle and the monkey, two from the aunty and one from the
        // paparazzi make five.
        EXPECT_EQ(objects.skeletons.size(), 5u) << "the paparazzi's idle skeleton is watched too";

        // Hearts live in two lists, single collectibles and plain sprites from a pattern, and the
        // pause has to cover both.
        QZCollectibleSprite* heart = drifting(QZCollectibleSprite::create("Heart.png"));
        wall->addChild(keep(heart));
        collectibles()->collectibles.pushBack(heart);
        engine::Sprite* patternHeart = drifting(engine::Sprite::create("Heart.png"));
        wall->addChild(keep(patternHeart));
        collectibles()->patternHearts.pushBack(patternHeart);
        return objects;
    }

    // Whether every object stood still over a few frames, and every skeleton's clock stopped.
    static bool allFrozen(const WallObjects& objects) {
        // Positions are relative to the parent, so scrolling walls do not count as movement, and a
        // child is judged apart from the aunty it hangs on. Exact comparison works because nothing
        // writes the position of a frozen node.
        std::vector<float> before;
        for (Node* n : objects.drifting) before.push_back(n->getPositionX());
        engine::Director::getInstance()->stepFrame();
        engine::Director::getInstance()->stepFrame();
        for (std::size_t i = 0; i < before.size(); ++i)
            if (objects.drifting[i]->getPositionX() != before[i]) return false;
        for (engine::SkeletonAnimation* s : objects.skeletons)
            if (s->getTimeScale() != 0.0f) return false;
        return true;
    }
    // Not the opposite of allFrozen(): if only some objects stand still, both return false. It
    // steps one frame, where allFrozen() steps two.
    static bool noneFrozen(const WallObjects& objects) {
        std::vector<float> before;
        for (Node* n : objects.drifting) before.push_back(n->getPositionX());
        engine::Director::getInstance()->stepFrame();
        for (std::size_t i = 0; i < before.size(); ++i)
            if (objects.drifting[i]->getPositionX() == before[i]) return false;
        for (engine::SkeletonAnimation* s : objects.skeletons)
            if (s->getTimeScale() != 1.0f) return false;
        return true;
    }
};

TEST_F(PauseResumeTest, APauseFreezesWallsHeroScoreAndObjects) {
    WallObjects objects = hangOneOfEachKind();
    walls()->wallSpeed = 15.0f;
    step(10);
    // The tap starts a jump and three frames leave the hero in the air, so the pause catches him
    // between the walls.
    tap({384, 606});
    step(3);
    ASSERT_TRUE(run->isScheduled(QZScoreManager::kScoreTickKey)) << "the HUD started the score";
    // A score above zero proves that the tick was running, so the unchanged score further down
    // means it was stopped.
    ASSERT_GT(game()->score, 0);

    game()->updatingProgressValuesOnPause();

    EXPECT_TRUE(ui()->isGamePaused);
    EXPECT_FLOAT_EQ(walls()->wallSpeed, 0.0f);
    // The walls' own speed is now 0, so the 15.0 has to come from the saved value that a resume
    // will use.
    EXPECT_FLOAT_EQ(game()->returnGameSpeed(), 15.0f);
    EXPECT_FALSE(run->isScheduled(QZScoreManager::kScoreTickKey));
    EXPECT_EQ(hero()->getActionByTag(QZCharacterSprite::kFootstepActionTag), nullptr);
    EXPECT_FLOAT_EQ(hero()->runAnimation->getTimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(hero()->jumpAnimation->getTimeScale(), 0.0f);
    const int score = game()->score;
    const engine::Vec2 heroAt = hero()->getPosition();
    const float wallY = walls()->lowerLeftWall->getPositionY();
    EXPECT_TRUE(allFrozen(objects));
    // Two seconds would be enough for about twenty score ticks and for the jump to land, so a part
    // left running would show.
    step(120);
    EXPECT_EQ(game()->score, score);
    EXPECT_EQ(hero()->getPosition(), heroAt) << "frozen mid-jump";
    EXPECT_FLOAT_EQ(walls()->lowerLeftWall->getPositionY(), wallY);
}

TEST_F(PauseResumeTest, AResumeThawsEverythingAtTheSavedSpeed) {
    WallObjects objects = hangOneOfEachKind();
    walls()->wallSpeed = 15.0f;
    tap({384, 606});
    step(3);
    game()->updatingProgressValuesOnPause();
    step(30);
    // Read after 30 paused frames, so the ticks counted at the end belong to the time after the
    // resume.
    const int score = game()->score;

    game()->updatingProgressValuesOnResume();

    EXPECT_FALSE(ui()->isGamePaused);
    EXPECT_FLOAT_EQ(walls()->wallSpeed, 15.0f);
    EXPECT_TRUE(run->isScheduled(QZScoreManager::kScoreTickKey));
    EXPECT_FLOAT_EQ(hero()->runAnimation->getTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(hero()->jumpAnimation->getTimeScale(), 1.0f);
    // This check runs one frame, which with the 20 below makes the 21 the score is counted over.
    EXPECT_TRUE(noneFrozen(objects));
    step(20);
    EXPECT_TRUE(hero()->isOnWall) << "the jump went on and landed";
    EXPECT_FALSE(hero()->isOnLeftSide);
    EXPECT_NE(hero()->getActionByTag(QZCharacterSprite::kFootstepActionTag), nullptr);
    EXPECT_EQ(game()->score, score + 3) << "21 frames more of running: three ticks of 0.1 s";
}

// A second pause finds the walls standing and saves nothing: the resume brings back the first.
TEST_F(PauseResumeTest, ASecondPauseKeepsTheFirstSave) {
    // Differs from the 12.0 a run starts with, so the result cannot be the default. Had the second
    // pause saved as well, it would have stored 0 and the resume would leave the walls standing.
    walls()->wallSpeed = 17.0f;
    game()->updatingProgressValuesOnPause();
    game()->updatingProgressValuesOnPause();
    EXPECT_FLOAT_EQ(game()->returnGameSpeed(), 17.0f);
    game()->updatingProgressValuesOnResume();
    EXPECT_FLOAT_EQ(walls()->wallSpeed, 17.0f);
}

// During the wingy heart the pause keeps the pre-power-up save and gives the music back; the
// resume sets 25.0 again, mutes the music and lets the wings flap on.
TEST_F(PauseResumeTest, PausingDuringTheWingyHeartKeepsItsSaveAndResumesAtItsSpeed) {
    walls()->wallSpeed = 13.0f;
    powerUps()->wingyHeartActive = true;
    // Saves the 13.0 and raises the walls to 25.0. The pause must not save again here, or 25.0
    // would replace the speed to return to afterwards.
    game()->updatingProgressValuesOn_WingyHeart_PowerUpPowerUp();
    QZSoundManager::create()->muteBackgroudMusic();
    QZSoundManager::create()->velmaro_WingsFlap_sound();
    // Read only after the flap has started, since the registry then holds the id of the sound now
    // playing.
    const unsigned wings = registry()->wingsFlapSoundId;

    game()->updatingProgressValuesOnPause();
    EXPECT_FLOAT_EQ(game()->returnGameSpeed(), 13.0f);
    EXPECT_EQ(audio().effect(wings)->status, engine::HeadlessAudioBackend::EffectStatus::Paused);
    EXPECT_FLOAT_EQ(audio().music().volume, 1.0f) << "the music is back";

    game()->updatingProgressValuesOnResume();
    EXPECT_FLOAT_EQ(walls()->wallSpeed, 25.0f);
    EXPECT_EQ(audio().effect(wings)->status, engine::HeadlessAudioBackend::EffectStatus::Playing);
    EXPECT_FLOAT_EQ(audio().music().volume, 0.0f) << "muted again";
    EXPECT_EQ(hero()->getActionByTag(QZCharacterSprite::kFootstepActionTag), nullptr) << "he flies";

    // The power-up's end still finds the 13.0, so neither the pause nor the resume used up or
    // replaced the save.
    game()->resetTheProgressValuesAfterPowerUpFinishes();
    EXPECT_FLOAT_EQ(walls()->wallSpeed, 13.0f);
}

// A pause while the banner slows the walls keeps the banner's save; the resume ends the slow-down.
TEST_F(PauseResumeTest, PausingDuringTheBannerKeepsTheSpeedFromBeforeIt) {
    walls()->wallSpeed = 18.0f;
    ui()->isHighScoreBannerShown = true;
    // Waits until the banner has slowed the walls. A pause before that would save 18.0 by itself
    // and prove nothing, hence the ASSERT.
    ASSERT_TRUE(stepUntil([] { return QZGameManager::current()->uiManager->areBannerFlowersShown; }));
    game()->updatingProgressValuesOnPause();
    EXPECT_FLOAT_EQ(game()->returnGameSpeed(), 18.0f);
    game()->updatingProgressValuesOnResume();
    EXPECT_FLOAT_EQ(walls()->wallSpeed, 18.0f);
}

// A tutorial text shown before its step is ready freezes walls and hero, not the objects.
TEST_F(PauseResumeTest, ATutorialTextBeforeItsStepIsReadyLeavesTheObjectsMoving) {
    WallObjects objects = hangOneOfEachKind();
    game()->tutorialManager->isTutorialActive = true;
    game()->tutorialManager->isTutorialStepReady = false;
    game()->updatingProgressValuesOnPause();
    EXPECT_FLOAT_EQ(walls()->wallSpeed, 0.0f);
    EXPECT_FLOAT_EQ(hero()->runAnimation->getTimeScale(), 0.0f);
    EXPECT_TRUE(noneFrozen(objects));

    // The walls already stand from the first pause, yet the second one must still reach the
    // objects: standing walls rule out a new save, not the rest of the pause.
    game()->tutorialManager->isTutorialStepReady = true;
    game()->updatingProgressValuesOnPause();
    EXPECT_TRUE(allFrozen(objects));
}

// A dead hero's node is not paused: his fall goes on under the popup.
TEST_F(PauseResumeTest, ThePauseLetsADeadHeroFallOn) {
    hero()->addingTheCharacterDyingAnimation();
    // Ten frames get the fall going before the height is noted; after ten more under the pause he
    // must be lower.
    step(10);
    const float y = hero()->getPositionY();
    game()->updatingProgressValuesOnPause();
    step(10);
    EXPECT_LT(hero()->getPositionY(), y);
}

}  // namespace
