#include "run/QZCharacterSprite.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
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
#include "run/QZScoreManager.h"
#include "runui/QZSoundManager.h"
#include "runui/QZTutorailManager.h"
#include "runui/QZUIManager.h"

namespace {

engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }
float visibleWidth() { return engine::Director::getInstance()->getVisibleSize().width; }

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

std::string textOf(const engine::ValueMap& entry, const char* key) {
    auto found = entry.find(key);
    return found == entry.end() ? std::string() : found->second.asString();
}

}  // namespace

// Construction, in order: the sprite and its flags; the tap listener; the animation file and,
// from it, the animations. The factory gives the hero its frame afterwards.
QZCharacterSprite::QZCharacterSprite() {
    listenForTaps();
    readingThePlist();
}

QZCharacterSprite* QZCharacterSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* hero = new QZCharacterSprite();
    return engine::finishCreate(hero, hero->initWithSpriteFrame(frame));
}

QZCharacterSprite* QZCharacterSprite::create(const std::string& fileName) {
    auto* hero = new QZCharacterSprite();
    return engine::finishCreate(hero, hero->initWithFile(fileName));
}

engine::Vec2 QZCharacterSprite::restingPosition(bool onLeftSide) {
    const float inset = QZCHaracterManager::kCharacterWallOffset * wallWidth();
    const float x = onLeftSide ? visibleOrigin().x + inset : visibleOrigin().x + visibleWidth() - inset;
    return engine::Vec2(x, QZCHaracterManager::kCharacterY);
}

void QZCharacterSprite::listenForTaps() {
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(false);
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
    addingTheChacterRunAninmation();
    addingTheChacterJumpAninmation();
}

void QZCharacterSprite::readTheAnimationDetailsFromThePlist() {
    auto found = characterAnimations.find(animationKey);
    if (found == characterAnimations.end() || found->second.getType() != engine::Value::Type::Map) {
        engine::Log::write(engine::LogLevel::Error, QZGameManager::kLogTag, "%s has no animation \"%s\"",
                           kAnimationFile, animationKey.c_str());
        animationName.clear();
        jsonName.clear();
        atlasName.clear();
        return;
    }
    const engine::ValueMap& entry = found->second.asValueMap();
    animationName = textOf(entry, "animationName");
    jsonName = textOf(entry, "jsonName");
    atlasName = textOf(entry, "atlasName");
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
    return run != nullptr && run == getParent();
}

// FIXME: the tutorial overlay (its visibility and the dismissing of a dismissable text) comes
// with the tutorial; until then no tutorial text is ever on screen to hold a tap.
bool QZCharacterSprite::tutorialTextHoldsTheTap() const { return false; }

bool QZCharacterSprite::onTouchBegan(engine::Touch*, engine::Event*) {
    if (!isInLiveRun()) return false;
    QZGameManager* game = QZGameManager::current();
    if (game && game->tutorialManager->isTutorialActive && tutorialTextHoldsTheTap()) return false;
    QZCHaracterManager* characters = characterManager();
    if (characters && characters->isCharacterDead) return false;
    if (isOnWall) functionCallOnTappingTheScreen();
    return true;
}

void QZCharacterSprite::onTouchEnd(engine::Touch*, engine::Event*) {}

// In order: the jump sound; off the wall, the jump animation instead of the run; the footsteps
// stop and the jump sound starts again; the jump's hit box; facing; the move.
void QZCharacterSprite::functionCallOnTappingTheScreen() {
    QZSoundManager::create()->VelmaroJumpSound();
    isOnWall = false;
    runAnimation->setVisible(false);
    jumpAnimation->setVisible(true);
    QZSoundManager::create()->stopFootStepSound();
    QZSoundManager::create()->VelmaroJumpSound();
    setSpriteFrame(heroFrame(kJumpFrame));
    setAnchorPoint(engine::Vec2(0, 0));
    flipActionForTheCharacter();
    moveActionForJumpAnimation();
}

void QZCharacterSprite::moveActionForJumpAnimation() {
    const engine::Vec2 apex(visibleOrigin().x + visibleWidth() / 2, kApexY);
    const float landingX = isOnLeftSide ? visibleOrigin().x + visibleWidth() - wallWidth() - kLandingInset
                                        : visibleOrigin().x + wallWidth() + kLandingInset;
    engine::Action* jump = engine::Sequence::create(
        {engine::MoveTo::create(kJumpHalfTime, apex),
         engine::MoveTo::create(kJumpHalfTime, engine::Vec2(landingX, QZCHaracterManager::kCharacterY)),
         engine::CallFunc::create([this] { funcCallAfterMovingTheJumpAnimation(); })});
    jump->setTag(kJumpActionTag);
    runAction(jump);
}

// In order: the tutorial's first landing; the other wall, snapped to; back on the wall with
// the wall's hit box; running again, facing the new wall.
void QZCharacterSprite::funcCallAfterMovingTheJumpAnimation() {
    QZGameManager* game = QZGameManager::current();
    if (game && game->tutorialManager->isTutorialStartedThisRun) {
        game->tutorialManager->isTutorialStartedThisRun = false;
        runAction(engine::Sequence::create({engine::DelayTime::create(kTutorialTextDelay),
                                            engine::CallFunc::create([this] { displayTheTutorialAfterDelay(); })}));
    }
    isOnLeftSide = !isOnLeftSide;
    setPosition(restingPosition(isOnLeftSide));
    isOnWall = true;
    setSpriteFrame(heroFrame(kWallFrame));
    runAnimation->setVisible(true);
    playVelmaroFootSoundInSequence();
    jumpAnimation->setVisible(false);
    flipActionForTheCharacter();
}

void QZCharacterSprite::flipActionForTheCharacter() { setScaleX(isOnLeftSide ? 1.0f : -1.0f); }

void QZCharacterSprite::functionToRemoveJumpAndRunAnimation() {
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
    if (dieAnimation != nullptr) removeChild(dieAnimation, true);
    dieAnimation = addSkeleton(jsonName, atlasName, kSkeletonScale, animationName,
                               engine::Vec2(0, getContentSize().height / 2));
    moveActionForCharcterDieAnimation();
}

void QZCharacterSprite::moveActionForCharcterDieAnimation() {
    engine::Action* fall =
        engine::MoveTo::create(kDeathFallTime, engine::Vec2(visibleOrigin().x + visibleWidth() / 2, kDeathFallY));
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
    dieAnimation = nullptr;
    if (QZCHaracterManager* characters = characterManager()) characters->isCharacterDead = false;
    runAnimation->setVisible(true);
    stopActionByTag(kDeathFallActionTag);
    setPosition(restingPosition(isOnLeftSide));
}

void QZCharacterSprite::playVelmaroFootSound() { QZSoundManager::create()->FootStepsSound(); }

void QZCharacterSprite::playVelmaroFootSoundInSequence() {
    stopAllActionsByTag(kFootstepActionTag);
    engine::Action* loop = engine::RepeatForever::create(
        engine::Sequence::create({engine::CallFunc::create([this] { playVelmaroFootSound(); }),
                                  engine::DelayTime::create(kFootstepGap)}));
    loop->setTag(kFootstepActionTag);
    runAction(loop);
}

void QZCharacterSprite::stopVelmaroFootsound() { stopAllActionsByTag(kFootstepActionTag); }

void QZCharacterSprite::displayTheTutorialAfterDelay() {
    if (QZGameManager* game = QZGameManager::current()) game->uiManager->addTextToGameScene(kTutorialLandingText);
}
