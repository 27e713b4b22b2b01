/*
 * Drives the hero through running, leaping, flying, dying and reviving. He is a sprite whose frame
 * gives the hit box, while child skeletons do the drawing: the dying one is made at each death,
 * the others are built once and then shown or hidden. A tap or a power-up starts a sequence of
 * moves, and a callback at its end puts him back on a wall. Three values must agree: `isOnWall`
 * lets a tap start a leap, `isOnLeftSide` names his wall, and the sign of his x scale tells the
 * flights the same side.
 */
#include "run/QZCharacterSprite.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "run/QZCHaracterManager.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZPlayfield.h"
#include "run/QZPowerUpUpgradeManager.h"
#include "run/QZRightWallSprite.h"
#include "run/QZScoreManager.h"
#include "run/QZWallManager.h"
#include "runui/QZSoundManager.h"
#include "runui/QZTutorailManager.h"
#include "runui/QZTutorialLayer.h"
#include "runui/QZUIManager.h"
#include "world/QZPowerUpManger.h"

namespace {

engine::Vec2 visibleOrigin() { return QZPlayfield::origin(); }
float visibleWidth() { return QZPlayfield::size().width; }

// Zero without a game manager. The run and jump skeletons' offsets are worked out from it once, in
// the constructor, so the game manager has to exist before the hero is created.
float wallWidth() {
    QZGameManager* game = QZGameManager::current();
    return game ? game->wallWidth : 0.0f;
}

QZCHaracterManager* characterManager() {
    QZGameScene* run = QZGameScene::current();
    return run ? run->characterManager.get() : nullptr;
}

engine::SpriteFrame* heroFrame(const char* name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (frame == nullptr)
        engine::Log::write(engine::LogLevel::Error, QZGameManager::kLogTag, "hero frame %s is missing", name);
    return frame;
}

// An absent key and an empty text give the same result, an empty string.
std::string textOf(const engine::ValueMap& entry, const char* key) {
    auto found = entry.find(key);
    return found == entry.end() ? std::string() : found->second.asString();
}

}  // namespace

// Construction, in order: the sprite and its flags; the tap listener; the animation file and,
// from it, the animations. The factory gives the hero its frame afterwards.
QZCharacterSprite::QZCharacterSprite() {
    listenForTaps();
    // The file has to be read before the wings and the blast are added, because both look up their
    // entries in `characterAnimations`.
    readingThePlist();
    addingSheildPowerUpToCharacter();
    adding_WingyHeart_PowerUpToTheCharcter();
    adding_superBlast_PowerUpToTheCharcter();
}

QZCharacterSprite* QZCharacterSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* hero = new QZCharacterSprite();
    return engine::finishCreate(hero, hero->initWithSpriteFrame(frame));
}

QZCharacterSprite* QZCharacterSprite::create(const std::string& fileName) {
    auto* hero = new QZCharacterSprite();
    return engine::finishCreate(hero, hero->initWithFile(fileName));
}

// With walls 100 wide and a visible area 640 wide from x = 0, the inset is 0.8 * 100 = 80, so x is
// 80 on the left and 560 on the right. On the right he is mirrored about his left-edge anchor, so
// his body reaches inward from 560 just as it reaches inward from 80.
engine::Vec2 QZCharacterSprite::restingPosition(bool onLeftSide) {
    const float inset = QZCHaracterManager::kCharacterWallOffset * wallWidth();
    const float x = onLeftSide ? visibleOrigin().x + inset : visibleOrigin().x + visibleWidth() - inset;
    return engine::Vec2(x, QZCHaracterManager::kCharacterY);
}

void QZCharacterSprite::listenForTaps() {
    _touchListener = engine::EventListenerTouchOneByOne::create();
    // The touch is not swallowed, so other listeners can still receive the tap that makes him
    // leap.
    _touchListener->setSwallowTouches(false);
    // Both handlers capture `this`, so the listener must not call them once the hero is gone.
    _touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    _touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnd(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _touchListener, this);
}

// A file or an entry that is missing leaves the hero without that animation (an empty node)
// and says which, rather than stopping the run.
void QZCharacterSprite::readingThePlist() {
    engine::ValueMap root = engine::FileUtils::shared().getValueMapFromFile(kAnimationFile);
    characterKey = kCharacterKey;
    auto character = root.find(characterKey);
    if (character != root.end() && character->second.getType() == engine::Value::Type::Map)
        characterAnimations = character->second.asValueMap();
    else
        engine::Log::write(engine::LogLevel::Error, QZGameManager::kLogTag, "%s has no character \"%s\"",
                           kAnimationFile, characterKey.c_str());
    // These two take their skeleton files from constants and not from the entries just read, so he
    // can run and leap even when the file has no entry for him.
    addingTheChacterRunAninmation();
    addingTheChacterJumpAninmation();
}

// Takes its input from `animationKey` and leaves its result in the three name fields, which the
// next call overwrites. A caller therefore sets the key, calls this and builds its skeleton before
// another entry is read.
void QZCharacterSprite::readTheAnimationDetailsFromThePlist() {
    auto found = characterAnimations.find(animationKey);
    if (found == characterAnimations.end() || found->second.getType() != engine::Value::Type::Map) {
        engine::Log::write(engine::LogLevel::Error, QZGameManager::kLogTag, "%s has no animation \"%s\"",
                           kAnimationFile, animationKey.c_str());
        // Cleared so that a failed lookup cannot leave the previous entry's names behind to be
        // loaded in place of this one.
        animationName.clear();
        jsonName.clear();
        atlasName.clear();
        return;
    }
    const engine::ValueMap& entry = found->second.asValueMap();
    animationName = textOf(entry, "animationName");
    jsonName = textOf(entry, "jsonName");
    atlasName = textOf(entry, "atlasName");
    // An entry without this text leaves the earlier `runAnimationName` as it was.
    auto run = entry.find("runAnimationName");
    if (run != entry.end() && !run->second.isNull()) runAnimationName = run->second.asString();
}

// The hero has no size yet when his children are placed, so their offsets are absolute.
void QZCharacterSprite::addingTheChacterRunAninmation() {
    runAnimation = addSkeleton(kRunJson, kRunAtlas, kSkeletonScale, kAnimationName,
                               engine::Vec2(kRunOffsetInWalls * wallWidth(), 0));
    playVelmaroFootSoundInSequence();
}

void QZCharacterSprite::addingTheChacterJumpAninmation() {
    jumpAnimation = addSkeleton(kJumpJson, kJumpAtlas, kSkeletonScale, kAnimationName,
                                engine::Vec2(kJumpOffsetInWalls * wallWidth(), kJumpOffsetY));
    jumpAnimation->setVisible(false);
}

// The skeleton becomes a child of the hero, so his moves and the negative x scale he has on the
// right wall carry it along. The animation loops on track 0 until another replaces it there.
engine::SkeletonAnimation* QZCharacterSprite::addSkeleton(const std::string& json, const std::string& atlas,
                                                          float scale, const std::string& animation,
                                                          engine::Vec2 position) {
    engine::SkeletonAnimation* skeleton = engine::SkeletonAnimation::createWithJsonFile(json, atlas, scale);
    skeleton->setAnimation(0, animation, true);
    skeleton->setAnchorPoint(engine::Vec2(0, 0));
    skeleton->setPosition(position);
    addChild(skeleton, kAnimationZOrder);
    return skeleton;
}

bool QZCharacterSprite::isInLiveRun() const {
    QZGameScene* run = QZGameScene::current();
    // The parent test makes a hero who is not a child of the current run scene ignore taps, also
    // when another run scene has taken its place.
    return run != nullptr && run == getParent();
}

// A dismissable text goes with this tap (the run resumes); a text still showing keeps the tap.
bool QZCharacterSprite::tutorialTextHoldsTheTap() const {
    // The caller has already found a game manager, so it is used here without a test.
    QZTutorailManager* tutorial = QZGameManager::current()->tutorialManager;
    QZTutorialLayer* overlay = tutorial->tutorialLayer;
    if (!overlay) return false;
    if (overlay->isVisible() && tutorial->isTextDismissable) overlay->visibilityForTutorialLayer(false);
    // Visibility is read again after the dismissal: a text hidden by this tap no longer holds it,
    // so the same tap can go on to make him leap. A text that cannot be dismissed yet still holds
    // it.
    return overlay->isVisible();
}

bool QZCharacterSprite::onTouchBegan(engine::Touch*, engine::Event*) {
    if (!isInLiveRun()) return false;
    QZGameManager* game = QZGameManager::current();
    if (game && game->tutorialManager->isTutorialActive && tutorialTextHoldsTheTap()) return false;
    QZCHaracterManager* characters = characterManager();
    if (characters && characters->isCharacterDead) return false;
    // A tap that misses the pause popup's buttons must not leap once the run resumes.
    if (game && game->uiManager && game->uiManager->isPausePopupOpen) return false;
    // The leap starts when the finger goes down, not when it lifts. During a leap or a flight
    // `isOnWall` is false, so the tap is accepted but starts nothing.
    if (isOnWall) functionCallOnTappingTheScreen();
    return true;
}

void QZCharacterSprite::onTouchEnd(engine::Touch*, engine::Event*) {}

// In order: the jump sound; off the wall, the jump animation instead of the run; the footsteps
// stop and the jump sound starts again; the jump's hit box; facing; the move.
void QZCharacterSprite::functionCallOnTappingTheScreen() {
    QZSoundManager::create()->VelmaroJumpSound();
    // Cleared before the move starts, so a second tap in mid-air cannot start another leap.
    isOnWall = false;
    runAnimation->setVisible(false);
    jumpAnimation->setVisible(true);
    // The leap's drawing is keyed to the move that starts now: it plays from its start.
    jumpAnimation->setAnimation(0, kAnimationName, true);
    QZSoundManager::create()->stopFootStepSound();
    QZSoundManager::create()->VelmaroJumpSound();
    setSpriteFrame(heroFrame(kJumpFrame));
    setAnchorPoint(engine::Vec2(0, 0));
    // `isOnLeftSide` still names the wall he is leaving, since it changes only on landing; he
    // therefore keeps his old facing throughout the leap.
    flipActionForTheCharacter();
    moveActionForJumpAnimation();
}

void QZCharacterSprite::moveActionForJumpAnimation() {
    // Two straight legs of `kJumpHalfTime` each, first to the middle of the screen and then to the
    // far wall. From the left, with walls 100 wide and a visible area 640 wide from x = 0, the
    // apex is at x = 320 and the second leg ends at 540 less `kLandingInset`; the landing callback
    // then snaps him to 560.
    const engine::Vec2 apex(visibleOrigin().x + visibleWidth() / 2, kApexY);
    const float landingX = isOnLeftSide ? visibleOrigin().x + visibleWidth() - wallWidth() - kLandingInset
                                        : visibleOrigin().x + wallWidth() + kLandingInset;
    engine::Action* jump = engine::Sequence::create(
        {engine::MoveTo::create(kJumpHalfTime, apex),
         engine::MoveTo::create(kJumpHalfTime, engine::Vec2(landingX, QZCHaracterManager::kCharacterY)),
         engine::CallFunc::create([this] { funcCallAfterMovingTheJumpAnimation(); })});
    // The tag lets a death or a flight cancel the leap together with the landing callback at its
    // end.
    jump->setTag(kJumpActionTag);
    runAction(jump);
}

// In order: the tutorial's first landing; the other wall, snapped to; back on the wall with
// the wall's hit box; running again, facing the new wall.
void QZCharacterSprite::funcCallAfterMovingTheJumpAnimation() {
    QZGameManager* game = QZGameManager::current();
    if (game && game->tutorialManager->isTutorialStartedThisRun) {
        // Cleared at the first landing, so later landings in the run do not schedule the text
        // again.
        game->tutorialManager->isTutorialStartedThisRun = false;
        runAction(
            engine::Sequence::create({engine::DelayTime::create(kTutorialTextDelay),
                                      engine::CallFunc::create([this] { displayTheTutorialAfterDelay(); })}));
    }
    // The side has to change before the position and the facing are set, since both are taken from
    // it. This is a toggle, so it must run once for each leap: a second run would send him back to
    // the wall he left.
    isOnLeftSide = !isOnLeftSide;
    setPosition(restingPosition(isOnLeftSide));
    isOnWall = true;
    setSpriteFrame(heroFrame(kWallFrame));
    runAnimation->setVisible(true);
    showTheLanding();
    playVelmaroFootSoundInSequence();
    jumpAnimation->setVisible(false);
    flipActionForTheCharacter();
}

// The run picks up from the pose the leap ends in, squashed onto the wall, with a puff of dust.
void QZCharacterSprite::showTheLanding() {
    // Track 0 starts the looping run again from its beginning. The landing is set on
    // `kLandingTrack` without looping, so it plays once and needs no later call to end it.
    runAnimation->setAnimation(0, kAnimationName, true);
    runAnimation->setAnimation(kLandingTrack, kLandingAnimationName, false);
}

// Both flights compare this scale with exactly 1.0f to learn his side, so it must stay 1 or -1.
// Resizing him through the x scale would make them take a hero on the left for one on the right.
void QZCharacterSprite::flipActionForTheCharacter() { setScaleX(isOnLeftSide ? 1.0f : -1.0f); }

void QZCharacterSprite::functionToRemoveJumpAndRunAnimation() {
    // Dying and both flights begin here. A leap left running would go on pulling him towards its
    // own target, and its callback would toggle the side and put him back on a wall in the middle
    // of the new move.
    stopActionByTag(kJumpActionTag);
    runAnimation->setVisible(false);
    jumpAnimation->setVisible(false);
    isOnWall = false;
    QZSoundManager::create()->stopFootStepSound();
}

// In order: dead (walls and taps stop); no jump, no run; the dying animation from the file;
// the fall, from wherever he is.
void QZCharacterSprite::addingTheCharacterDyingAnimation() {
    if (QZCHaracterManager* characters = characterManager()) characters->isCharacterDead = true;
    functionToRemoveJumpAndRunAnimation();
    animationKey = kDieEntry;
    readTheAnimationDetailsFromThePlist();
    // Any dying skeleton left from an earlier death is removed first, so two never show together.
    if (dieAnimation != nullptr) removeChild(dieAnimation, true);
    // The content size is that of the frame he wore when he died, so a box 160 high places the
    // skeleton 80 above his feet. `addSkeleton` loops the animation until the revive removes it.
    dieAnimation = addSkeleton(jsonName, atlasName, kSkeletonScale, animationName,
                               engine::Vec2(0, getContentSize().height / 2));
    moveActionForCharcterDieAnimation();
}

void QZCharacterSprite::moveActionForCharcterDieAnimation() {
    engine::Action* fall = engine::MoveTo::create(
        kDeathFallTime, engine::Vec2(visibleOrigin().x + visibleWidth() / 2, kDeathFallY));
    // Tagged so that a revive can stop the fall before it ends.
    fall->setTag(kDeathFallActionTag);
    runAction(fall);
}

// In order: the score stays stopped until the run resumes; back on a wall without the dying
// animation; alive, running; on the wall he was on. A fall still under way would carry him
// off that wall again, so it is stopped too.
void QZCharacterSprite::funcCallToAddRunAnimationOnRevive() {
    if (QZGameScene* run = QZGameScene::current()) run->unschedule(QZScoreManager::kScoreTickKey);
    isOnWall = true;
    if (dieAnimation != nullptr) removeChild(dieAnimation, true);
    // Nulled so that the next death does not try to remove a node that has already gone.
    dieAnimation = nullptr;
    if (QZCHaracterManager* characters = characterManager()) characters->isCharacterDead = false;
    runAnimation->setVisible(true);
    stopActionByTag(kDeathFallActionTag);
    // The side changes only on landing, so a hero who died in mid-leap returns to the wall he
    // leapt from. His facing was not changed either and still fits that wall.
    setPosition(restingPosition(isOnLeftSide));
    // A death in the air left him the jump's hit box; back on the wall he has the wall's.
    setSpriteFrame(heroFrame(kWallFrame));
}

void QZCharacterSprite::playVelmaroFootSound() { QZSoundManager::create()->FootStepsSound(); }

void QZCharacterSprite::playVelmaroFootSoundInSequence() {
    // Each landing and each end of a flight calls this again. Without stopping the earlier loop
    // first, several would run at once and the steps would sound too often.
    stopAllActionsByTag(kFootstepActionTag);
    engine::Action* loop = engine::RepeatForever::create(
        engine::Sequence::create({engine::CallFunc::create([this] { playVelmaroFootSound(); }),
                                  engine::DelayTime::create(kFootstepGap)}));
    loop->setTag(kFootstepActionTag);
    runAction(loop);
}

void QZCharacterSprite::stopVelmaroFootsound() { stopAllActionsByTag(kFootstepActionTag); }

void QZCharacterSprite::displayTheTutorialAfterDelay() {
    // The manager is looked up when the delay has passed, not when it was started, so no pointer
    // is held across the wait.
    if (QZGameManager* game = QZGameManager::current())
        game->uiManager->addTextToGameScene(kTutorialLandingText);
}

// --- Power-up states ----------------------------------------------------------------------

namespace {

QZPowerUpManger* powerUpManager() {
    QZGameManager* game = QZGameManager::current();
    return game ? game->powerUpManager.get() : nullptr;
}

engine::FiniteTimeAction* moveTo(float seconds, engine::Vec2 point) {
    return engine::MoveTo::create(seconds, point);
}

}  // namespace

// The hero has no size yet: the glow's offset is absolute.
void QZCharacterSprite::addingSheildPowerUpToCharacter() {
    shieldAnimation = engine::SkeletonAnimation::createWithJsonFile(kShieldJson, kShieldAtlas, kShieldScale);
    shieldAnimation->setPosition(engine::Vec2(getContentSize().width / 2 + kShieldOffsetX,
                                              getContentSize().height / 2 + kShieldOffsetY));
    addChild(shieldAnimation, kShieldZOrder);
    shieldAnimation->setAnimation(0, kAnimationName, true);
    shieldAnimation->setVisible(false);
    // A time scale of 0 holds the glow still while it is hidden; `setVisibleForSheildAnimation`
    // sets it going again.
    shieldAnimation->setTimeScale(0);
}

// The jump frame is set here only to place the animation; the factory's frame replaces it.
void QZCharacterSprite::adding_WingyHeart_PowerUpToTheCharcter() {
    animationKey = kWingyHeartEntry;
    readTheAnimationDetailsFromThePlist();
    wingyHeartAnimation =
        engine::SkeletonAnimation::createWithJsonFile(jsonName, atlasName, kFlightSkeletonScale);
    addChild(wingyHeartAnimation, kFlightZOrder);
    // Before this the hero's height is 0. With a jump frame 200 high the wings are placed at y =
    // 100; if the frame is missing they stay at y = 0.
    if (engine::SpriteFrame* frame = heroFrame(kJumpFrame)) setSpriteFrame(frame);
    wingyHeartAnimation->setVisible(false);
    wingyHeartAnimation->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    wingyHeartAnimation->setPosition(engine::Vec2(kWingyHeartOffsetX, getContentSize().height / 2));
    wingyHeartAnimation->setAnimation(0, animationName, true);
}

void QZCharacterSprite::adding_superBlast_PowerUpToTheCharcter() {
    animationKey = kSuperBlastEntry;
    readTheAnimationDetailsFromThePlist();
    superBlastAnimation =
        engine::SkeletonAnimation::createWithJsonFile(jsonName, atlasName, kFlightSkeletonScale);
    addChild(superBlastAnimation, kFlightZOrder);
    superBlastAnimation->setVisible(false);
    // Parked at this height while unused. Collecting the power-up moves it to the middle of the
    // hero's box, and the end of the flight parks it here again.
    superBlastAnimation->setPositionY(kSuperBlastHiddenY);
    superBlastAnimation->setAnimation(0, animationName, true);
}

void QZCharacterSprite::setVisibleForSheildAnimation() {
    shieldAnimation->setVisible(true);
    shieldAnimation->setTimeScale(1);
}

void QZCharacterSprite::removingSheildPowerUPFromCharacter() {
    // The glow is only hidden and stays a child of the hero, so the next shield can show the same
    // node.
    shieldAnimation->setVisible(false);
    if (QZPowerUpManger* powerUps = powerUpManager()) {
        powerUps->shieldActive = false;
        powerUps->shieldPickupOut = false;
    }
}

// In order: off the wall (taps do nothing), the flag, the wings, the sounds, the flight.
void QZCharacterSprite::onWingyHeartPowerUpCollected() {
    // If this cancels a leap, `isOnLeftSide` still names the wall he came from, and his facing
    // agrees with it, so the flight brings him back to that wall.
    functionToRemoveJumpAndRunAnimation();
    if (QZPowerUpManger* powerUps = powerUpManager()) powerUps->wingyHeartActive = true;
    wingyHeartAnimation->setVisible(true);
    QZSoundManager::create()->muteBackgroudMusic();
    QZSoundManager::create()->velmaro_WingsFlap_sound();
    moveActionForWingyHeartAnimation();
}

// The side he left (his facing) decides the figures: he flies on the far half and lands back.
void QZCharacterSprite::moveActionForWingyHeartAnimation() {
    const engine::Vec2 o = visibleOrigin();
    const float width = visibleWidth();
    const float wall = wallWidth();
    const bool fromLeft = getScaleX() == 1.0f;
    const float m1 = fromLeft ? kWingyLeftM1 : kWingyRightM1;
    const float m2 = fromLeft ? kWingyLeftM2 : kWingyRightM2;
    const float m3 = fromLeft ? kWingyLeftM3 : kWingyRightM3;
    const float sideX = fromLeft ? o.x + wall : o.x + width - wall;
    // From the left he starts at the far wall: with walls 100 wide, a visible area 640 wide from x
    // = 0 and a frame 80 wide, x is 640 - 100 - 80 = 460, so his box ends at 540, the wall's inner
    // edge.
    setPosition(
        fromLeft ? engine::Vec2(o.x + width - wall - getContentSize().width, QZCHaracterManager::kCharacterY)
                 : engine::Vec2(o.x + getContentSize().width, QZCHaracterManager::kCharacterY));
    // Stored now because `addBalconytoWall` reads both values only after the laps.
    balconyTarget = engine::Vec2(sideX, kFlightY);
    balconyOnLeft = fromLeft;
    // The factors are fractions of the visible width, visited in the order m1, m2, m1, m3. On a
    // width of 640 from x = 0, a factor of 0.5 would mean x = 320.
    engine::FiniteTimeAction* lap = engine::Sequence::create({
        moveTo(kWingyMoveTime, engine::Vec2(o.x + m1 * width, kFlightY)),
        moveTo(kWingyMoveTime, engine::Vec2(o.x + m2 * width, kFlightY)),
        moveTo(kWingyMoveTime, engine::Vec2(o.x + m1 * width, kFlightY)),
        moveTo(kWingyMoveTime, engine::Vec2(o.x + m3 * width, kFlightY)),
    });
    const float level = QZPowerUpUpgradeManager::sharedManager()->jagguLevel;
    // The cast drops any fraction. A level three above `kWingyLapsBelowLevel` gives three laps,
    // which is twelve moves of `kWingyMoveTime`.
    const auto laps = static_cast<unsigned int>(level - kWingyLapsBelowLevel);
    // The balcony is hung while he is still at flight height, so it is in place before the return
    // move brings him to the wall. Landing comes last, as it snaps him to his resting place and
    // lets taps work again.
    runAction(engine::Sequence::create({
        engine::Repeat::create(lap, laps),
        engine::CallFunc::create([this] { addBalconytoWall(); }),
        moveTo(kWingyReturnTime, engine::Vec2(sideX, QZCHaracterManager::kCharacterY)),
        engine::CallFunc::create([this] { canEnd_wingyHeart_PowerUp(); }),
    }));
}

// The balcony hangs on the upper segment of the side he lands on, the one scrolling into view.
void QZCharacterSprite::addBalconytoWall() {
    QZGameManager* game = QZGameManager::current();
    if (game == nullptr) return;
    // The two walls have different types, and the casts give both branches the common base type
    // the conditional needs.
    balconyWall = balconyOnLeft ? static_cast<QZWallSprite*>(game->wallManager->upperLeftWall)
                                : static_cast<QZWallSprite*>(game->wallManager->upperRightWall);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(kBalconyFrame);
    balcony = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
    if (balconyWall == nullptr || balcony == nullptr) {
        engine::Log::write(engine::LogLevel::Error, QZGameManager::kLogTag,
                           "no balcony: frame %s or its wall missing", kBalconyFrame);
        balcony = nullptr;
        // Only the decoration is lost: the return move and the landing still follow in the
        // flight's sequence.
        return;
    }
    balconyWall->addChild(balcony, kBalconyZOrder);
    balcony->setTag(kBalconyTag);
    balconyGirl = engine::SkeletonAnimation::createWithJsonFile(kGirlJson, kGirlAtlas, kGirlScale);
    balconyGirl->setScale(1);
    balconyGirl->setAnimation(kGirlTrack, kAnimationName, true);
    balconyGirl->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    balconyGirl->setTag(kGirlTag);
    // She stays hidden until `canEnd_wingyHeart_PowerUp` shows her as he lands.
    balconyGirl->setVisible(false);
    const engine::Size size = balcony->getContentSize();
    balconyGirl->setPosition(engine::Vec2(size.width / 2, size.height));
    balcony->addChild(balconyGirl, 0);
    // The conversion uses the balcony's own space, so it has to be done before the balcony is
    // moved or mirrored; either change would give another result for the same target.
    const engine::Vec2 p = balcony->convertToNodeSpace(balconyTarget);
    balcony->setPosition(p);
    // A wall segment 1000 high raises the balcony by 500.
    const float lift = 0.5f * balconyWall->getContentSize().height;
    if (balconyOnLeft) {
        balcony->setPosition(engine::Vec2(p.x - kBalconyLeftShift * size.width, p.y + lift));
    } else {
        balcony->setScaleX(-1);
        balcony->setPosition(engine::Vec2(p.x - kBalconyRightShift * size.width, p.y + lift));
    }
}

void QZCharacterSprite::canEnd_wingyHeart_PowerUp() {
    // The girl is reached by tag from the wall, not through the stored pointers, so a balcony that
    // has since been taken off the wall is just not found and the landing goes on.
    if (balconyWall != nullptr)
        if (engine::Node* placed = balconyWall->getChildByTag(kBalconyTag))
            if (engine::Node* girl = placed->getChildByTag(kGirlTag)) girl->setVisible(true);
    remove_wingyHeart_PowerUpFromCharcter();
    QZPowerUpManger* powerUps = powerUpManager();
    if (powerUps != nullptr && powerUps->shieldActive) shieldAnimation->setVisible(true);
}

// Ends either flight. Unlike the landing of a leap it does not toggle the side, because a flight
// finishes on the wall already named by `isOnLeftSide`. Setting `isOnWall` makes taps leap again.
void QZCharacterSprite::landAfterFlight() {
    isOnWall = true;
    setSpriteFrame(heroFrame(kWallFrame));
    runAnimation->setVisible(true);
    showTheLanding();
    jumpAnimation->setVisible(false);
    flipActionForTheCharacter();
}

void QZCharacterSprite::remove_wingyHeart_PowerUpFromCharcter() {
    wingyHeartAnimation->setVisible(false);
    landAfterFlight();
    QZSoundManager::create()->stop_velmaro_WingsFlap_sound();
    QZSoundManager::create()->unMuteBackroundMusic();
    playVelmaroFootSoundInSequence();
    setPosition(restingPosition(isOnLeftSide));
    if (QZGameManager* game = QZGameManager::current()) game->resetTheProgressValuesAfterPowerUpFinishes();
}

// Started by the third monkey kicked in a jump: the jump is completed at once (the side
// toggles), then he leaves the wall for the laps.
void QZCharacterSprite::on_SuperBlast_PowerUpCollected() {
    funcCallAfterMovingTheJumpAnimation();
    // This has to follow the landing, which shows the run and sets `isOnWall`; both are undone
    // here. It also stops the leap still under way, whose callback would otherwise toggle the side
    // a second time.
    functionToRemoveJumpAndRunAnimation();
    animationKey = kSuperBlastEntry;
    readTheAnimationDetailsFromThePlist();
    // The landing has just given him the wall frame, so the blast is centred on that box: a frame
    // 120 by 200 puts it at (60, 100).
    superBlastAnimation->setPosition(engine::Vec2(getContentSize().width / 2, getContentSize().height / 2));
    QZPowerUpManger* powerUps = powerUpManager();
    if (powerUps != nullptr) powerUps->superBlastActive = true;
    superBlastAnimation->setVisible(true);
    QZSoundManager::create()->muteBackgroudMusic();
    QZSoundManager::create()->SuperFlyMeterActiveSound();
    // Cleared before the flight starts, so a value left from an earlier one cannot end it after
    // its first set of laps.
    if (powerUps != nullptr) powerUps->superBlastCanEnd = false;
    moveActionFor_SuperBlast_Animation();
}

void QZCharacterSprite::moveActionFor_SuperBlast_Animation() {
    const engine::Vec2 o = visibleOrigin();
    const float width = visibleWidth();
    const float wall = wallWidth();
    const float y = QZCHaracterManager::kCharacterY;
    // Facing does not change during the flight, so each further set of laps takes the same side
    // and the same end points.
    const bool onLeft = getScaleX() == 1.0f;
    const engine::Vec2 apex(o.x + width / 2, kFlightY);
    const engine::Vec2 left(o.x + wall + (onLeft ? kBlastLeftEndFromLeft : kBlastLeftEndFromRight), y);
    const engine::Vec2 right(o.x + width - wall + (onLeft ? kBlastRightEndFromLeft : kBlastRightEndFromRight),
                             y);
    setPosition(onLeft ? left : right);
    // Each lap crosses to the other side and comes back through the apex, ending where it began.
    // Repeated laps therefore join without a jump, and he finishes on his own side.
    engine::FiniteTimeAction* lap = engine::Sequence::create({
        moveTo(kBlastMoveTime, apex),
        moveTo(kBlastMoveTime, onLeft ? right : left),
        moveTo(kBlastMoveTime, apex),
        moveTo(kBlastMoveTime, onLeft ? left : right),
    });
    // A level of 2 gives two laps, eight moves of `kBlastMoveTime`, before the end is checked.
    const auto laps = static_cast<unsigned int>(QZPowerUpUpgradeManager::sharedManager()->slowMoLevel);
    runAction(engine::Sequence::create({
        engine::Repeat::create(lap, laps),
        engine::CallFunc::create([this] { canEnd_superBlast_PowerUp(); }),
    }));
}

void QZCharacterSprite::canEnd_superBlast_PowerUp() {
    QZPowerUpManger* powerUps = powerUpManager();
    QZGameManager* game = QZGameManager::current();
    if (powerUps == nullptr || game == nullptr) return;
    if (!powerUps->superBlastCanEnd) {
        // The flag is looked at only here, between sets of laps. If it becomes true in the middle
        // of a set, he still completes that set before landing; while it is false another full set
        // starts.
        moveActionFor_SuperBlast_Animation();
        return;
    }
    game->superBlastScreenCount = 0;
    remove_superBlast_PowerUpFromCharcter();
    powerUps->superBlastCanEnd = false;
    game->uiManager->hideRepeatIconColom();
}

void QZCharacterSprite::remove_superBlast_PowerUpFromCharcter() {
    superBlastAnimation->setVisible(false);
    landAfterFlight();
    QZSoundManager::create()->stopSuperFlyMeterActiveSound();
    QZSoundManager::create()->unMuteBackroundMusic();
    playVelmaroFootSoundInSequence();
    QZPowerUpManger* powerUps = powerUpManager();
    // A shield that is still active gets its glow back now that the blast is hidden.
    if (powerUps != nullptr && powerUps->shieldActive) shieldAnimation->setVisible(true);
    // The laps end at an offset from the wall's inner edge, so he is moved from there to the exact
    // resting place that the next leap starts from.
    setPosition(restingPosition(isOnLeftSide));
    QZGameManager* game = QZGameManager::current();
    if (game != nullptr) game->resetTheProgressValuesAfterPowerUpFinishes();
    superBlastAnimation->setPositionY(kSuperBlastHiddenY);
    if (game != nullptr) game->superBlastScreenCount = 0;
}
