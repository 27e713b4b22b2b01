/*
 * Places shield pickups on the walls and starts the shield, super blast and wingy heart. Placement
 * comes from the pattern or the tutorial, each with its own guard against repeats, and ends in one
 * shared step. Collecting a shield pickup starts the shield, while the other two have their own
 * entry points. Each start records its use before the achievement check and needs a live game
 * manager.
 */
#include "world/QZPowerUpManger.h"

#include "app/QZSettingsCatalogue.h"
#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/SkeletonAnimation.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZPlayfield.h"
#include "run/QZPowerUpUpgradeManager.h"
#include "run/QZRightWallSprite.h"
#include "run/QZWallManager.h"
#include "runui/QZTutorailManager.h"
#include "runui/QZUIManager.h"
#include "world/QZNodeActions.h"

namespace {

QZCharacterSprite* hero() {
    // Null without a run scene or its character manager; the starts then still set their flags and
    // only skip the hero.
    QZGameScene* scene = QZGameScene::current();
    if (scene == nullptr || !scene->characterManager) return nullptr;
    return scene->characterManager->character;
}

}  // namespace

QZPowerUpManger::QZPowerUpManger() {
    QZGameManager::join(&QZGameManager::powerUpManager, this, "QZPowerUpManger");
}

QZPowerUpManger::~QZPowerUpManger() = default;

QZPowerUpManger* QZPowerUpManger::create() {
    auto* manager = new QZPowerUpManger();
    return engine::finishCreate(manager, manager->init());
}

bool QZPowerUpManger::init() { return true; }

// Every placement request is logged at debug level as "Class::method(arguments)", so a run's
// dispatch can be read back from the log.
void QZPowerUpManger::addingPowerUpsViaPatternLogic(PatternObject kind, engine::Vec2 pos) {
    // Written before the test below, so requests that place nothing are logged too.
    engine::Log::write(engine::LogLevel::Debug, QZGameManager::kLogTag,
                       "QZPowerUpManger::%s(kind %d at {%g, %g}): placement arrives at the power-ups",
                       __func__, static_cast<int>(kind), pos.x, pos.y);
    // One pattern shield at a time: none is placed while a shield is worn or a pickup is marked as
    // out.
    if (kind != PatternObject::ShieldPickup || shieldActive || shieldPickupOut) return;
    addingSheildPowerUp(pos);
    shieldPickupOut = true;
}

void QZPowerUpManger::functionToCheckWhichPowerUpToAdd() {
    engine::Log::write(engine::LogLevel::Debug, QZGameManager::kLogTag,
                       "QZPowerUpManger::%s(): placement arrives at the power-ups", __func__);
    QZTutorailManager* tutorial = QZGameManager::current()->tutorialManager;
    // At most one tutorial shield from this manager, and none while the wingy heart is active.
    if (tutorial == nullptr || !tutorial->isTutorialActive || tutorialShieldPlaced || wingyHeartActive)
        return;
    tutorialShieldPlaced = true;
    addingSheildPowerUp(engine::Vec2(1, kTutorialShieldY));
}

void QZPowerUpManger::addingSheildPowerUp(engine::Vec2 pos) {
    QZGameManager* game = QZGameManager::current();
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(kShieldPickupFrame);
    QZSheildPowerUPSprite* pickup = QZSheildPowerUPSprite::createWithSpriteFrame(frame);
    if (pickup == nullptr) {
        engine::Log::write(engine::LogLevel::Error, QZGameManager::kLogTag, "shield pickup: no frame \"%s\"",
                           kShieldPickupFrame);
        return;
    }
    pickup->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    makeInvisibleReference(pickup);
    // The y passed in is a share of the playfield height: 0.5 on a height of 960 from origin 0
    // gives 480. The x only picks the wall, 0 for left and anything else for right.
    float y = QZPlayfield::origin().y + QZPlayfield::size().height * pos.y;
    float width = pickup->getContentSize().width;
    // Half the wall width is the starting point on both sides; the right wall subtracts a share of
    // the pickup's width and the left adds one.
    float middle = game->wallWidth / 2;
    if (pos.x != 0) {
        game->wallManager->upperRightWall->addChild(pickup, kShieldPickupZOrder);
        pickup->setPosition(engine::Vec2(middle - kRightWallPickupInset * width, y));
    } else {
        game->wallManager->upperLeftWall->addChild(pickup, kShieldPickupZOrder);
        pickup->setPosition(engine::Vec2(middle + kLeftWallPickupOffset * width, y));
    }
    // The pickup itself is invisible, so without this art it stays on the wall unseen.
    if (engine::SkeletonAnimation* art = engine::SkeletonAnimation::createWithJsonFile(
            kShieldPickupJson, kShieldPickupAtlas, kShieldPickupArtScale)) {
        art->setPosition(engine::Vec2(width / 2, pickup->getContentSize().height / 2));
        art->setAnimation(0, kShieldPickupAnimation, true);
        pickup->addChild(art);
    }
}

void QZPowerUpManger::removePowerUpOnCollision(QZPowerUPSprite* pickup) {
    // The type is read after the pickup has left the list, so this reference must hold it until
    // the end. The argument must not be null.
    engine::RefPtr<QZPowerUPSprite> held(pickup);
    pickups.eraseObject(pickup);
    if (pickup->powerUpTypeName == QZSheildPowerUPSprite::kTypeName) startTheShield();
    pickup->removeFromParentAndCleanup(true);
}

// Under a major power-up the shield is worn but shown only when that power-up ends.
void QZPowerUpManger::startTheShield() {
    shieldActive = true;
    // Set before the check, or the last of the four power-ups to be used would not complete the
    // set.
    usedShield = true;
    setAllPowerUPActivatedForAchivement();
    QZGameManager* game = QZGameManager::current();
    QZCharacterSprite* character = hero();
    if (!game->isAnyPowerUPisActivated() && character != nullptr) character->setVisibleForSheildAnimation();
    game->uiManager->setPercentPowerUpMeter(QZPowerUpUpgradeManager::sharedManager()->numOfSheildUpgrade);
}

void QZPowerUpManger::activateSuperBlastMeterPowerUp() {
    superBlastActive = true;
    usedSuperBlast = true;
    setAllPowerUPActivatedForAchivement();
    QZCharacterSprite* character = hero();
    // The hero is taken off the wall before the progress update and its own reaction run.
    if (character != nullptr) character->isOnWall = false;
    QZGameManager::current()->updatingProgressValuesOn_SuperBlast_PowerUp();
    if (character != nullptr) character->on_SuperBlast_PowerUpCollected();
}

void QZPowerUpManger::activateWingyHeartPowerUP() {
    wingyHeartActive = true;
    usedWingyHeart = true;
    setAllPowerUPActivatedForAchivement();
    QZCharacterSprite* character = hero();
    if (character != nullptr) character->isOnWall = false;
    QZGameManager::current()->updatingProgressValuesOn_WingyHeart_PowerUpPowerUp();
    if (character != nullptr) character->onWingyHeartPowerUpCollected();
}

void QZPowerUpManger::setAllPowerUPActivatedForAchivement() {
    // All four are needed: three used without the hearty heart change nothing. The setting is only
    // turned on here, so a repeated call leaves it true.
    if (usedShield && usedWingyHeart && usedSuperBlast && usedHeartyHeart)
        settings::collecedAllPowerUp.set(true);
}
