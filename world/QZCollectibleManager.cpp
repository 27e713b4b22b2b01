/*
 * Loads the heart layouts from two files at creation, hangs hearts and multiplier tokens on the
 * upper wall segments, and books what is collected. Placement turns a layout's points into sprites
 * scaled to the visible size. Row hearts and tokens are collected through
 * removeCollectibleObjects, pattern and random hearts through removePatternObjects, and both heart
 * paths meet in countHeart. The flags heartsAllowed and multiplierPlaced hold back further
 * placements from the pattern logic until collecting releases them.
 */
#include "world/QZCollectibleManager.h"

#include <cstdio>
#include <vector>

#include "app/SaturatingCount.h"
#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/content/GeometryStrings.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/content/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZPlayfield.h"
#include "run/QZRightWallSprite.h"
#include "run/QZScoreManager.h"
#include "run/QZWallManager.h"
#include "runui/QZSoundManager.h"
#include "runui/QZTutorailManager.h"
#include "runui/QZUIManager.h"
#include "world/QZParticleManager.h"
#include "world/QZPowerUpManger.h"
#include "world/QZRandomNumber.h"

namespace {

// The helpers built on this need a live run, since the current game manager is dereferenced
// directly.
QZGameManager& game() { return *QZGameManager::current(); }
bool wingyHeartActive() { return game().powerUpManager->wingyHeartActive; }
engine::Size visibleSize() { return QZPlayfield::size(); }
engine::Vec2 visibleOrigin() { return QZPlayfield::origin(); }

// The longest use here, "%d X", needs 13 characters for an 11-character int plus the terminator,
// so 32 is enough; snprintf would cut off anything longer.
std::string formatted(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// `needed` is a number of layouts, not an index: reaching index 3 takes 4.
void logShortList(const char* what, std::size_t needed) {
    engine::Log::write(engine::LogLevel::Error, QZGameManager::kLogTag,
                       "QZCollectibleManager: %s holds fewer than %zu layouts; nothing placed", what, needed);
}

// The array under `key` of `map`, or null when there is none.
const engine::ValueVector* arrayUnder(const engine::ValueMap& map, const std::string& key) {
    // A key holding something other than an array gives null just like a missing key, so callers
    // have a single case to check.
    auto found = map.find(key);
    if (found == map.end() || found->second.getType() != engine::Value::Type::Vector) return nullptr;
    return &found->second.asValueVector();
}

// The layout at `index` of `layouts` (an array of point strings), or null.
const engine::ValueVector* layoutAt(const engine::ValueVector& layouts, std::size_t index) {
    // The bound is tested first, so the type check never reads past the end. A negative index
    // turned into size_t becomes huge and also gives null.
    if (index >= layouts.size() || layouts[index].getType() != engine::Value::Type::Vector) return nullptr;
    return &layouts[index].asValueVector();
}

// A position is relative to the parent, so this must be asked before the node is removed from it.
// A node with no parent gives its plain position.
engine::Vec2 worldPositionOf(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent == nullptr ? node->getPosition() : parent->convertToWorldSpace(node->getPosition());
}

// The missing frame is logged here, so callers only need to test for null and give up or carry on.
engine::SpriteFrame* frameNamed(const char* name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (frame == nullptr)
        engine::Log::write(engine::LogLevel::Error, QZGameManager::kLogTag, "collectible frame %s is missing",
                           name);
    return frame;
}

// Every placement request is logged at debug level as "Class::method(arguments)", so a run's
// dispatch can be read back from the log.
void logRequest(const char* method) {
    engine::Log::write(engine::LogLevel::Debug, QZGameManager::kLogTag,
                       "QZCollectibleManager::%s(): placement arrives at the collectibles", method);
}

}  // namespace

QZCollectibleManager::QZCollectibleManager() {
    // Joining happens in the constructor, so the game manager is handed this object before init
    // reads the layouts.
    QZGameManager::join(&QZGameManager::collectibleManager, this, "QZCollectibleManager");
}

QZCollectibleManager::~QZCollectibleManager() = default;

QZCollectibleManager* QZCollectibleManager::create() {
    auto* manager = new QZCollectibleManager();
    return engine::finishCreate(manager, manager->init());
}

bool QZCollectibleManager::init() {
    readingThePlist();
    return true;
}

// An empty map is logged but does not fail init: later lookups find no array, and those placements
// return without adding a sprite.
void QZCollectibleManager::readingThePlist() {
    collectiblePositions = engine::FileUtils::shared().getValueMapFromFile(kRowLayoutFile);
    patternPositions = engine::FileUtils::shared().getValueMapFromFile(kPatternLayoutFile);
    if (collectiblePositions.empty())
        engine::Log::write(engine::LogLevel::Error, QZGameManager::kLogTag, "%s is empty or missing",
                           kRowLayoutFile);
    if (patternPositions.empty())
        engine::Log::write(engine::LogLevel::Error, QZGameManager::kLogTag, "%s is empty or missing",
                           kPatternLayoutFile);
}

// Kinds other than Multiplier and Hearts are logged and otherwise ignored.
void QZCollectibleManager::addingCollectiblesViaPatternLogic(PatternObject kind, engine::Vec2 pos) {
    engine::Log::write(engine::LogLevel::Debug, QZGameManager::kLogTag,
                       "QZCollectibleManager::%s(kind %d at {%g, %g}): placement arrives at the collectibles",
                       __func__, static_cast<int>(kind), pos.x, pos.y);
    if (kind == PatternObject::Multiplier) {
        engine::ProgressTimer* meter = game().uiManager->multiplierTimer;
        // A token needs three things at once: a meter that reads 0 or does not exist, no token
        // already placed, and no wingy heart running.
        bool meterIdle = meter == nullptr || meter->getPercentage() == 0;
        if (!meterIdle || multiplierPlaced || wingyHeartActive()) return;
        addingMultiplierCollectible(pos);
        multiplierPlaced = true;
    } else if (kind == PatternObject::Hearts) {
        // `pos` is not used for hearts, because the chosen layout holds the position of each one.
        if (!wingyHeartActive() && heartsAllowed) addingHeartCollectibles();
    }
}

// Acts only while the tutorial is active and the screen count is a multiple of the period, 0
// included. The first such call places the token; later ones place a heart row whenever
// heartsAllowed permits.
void QZCollectibleManager::functionToCheckWhichCollectiblesToAdd() {
    logRequest(__func__);
    QZTutorailManager* tutorial = game().tutorialManager;
    if (tutorial == nullptr || !tutorial->isTutorialActive || game().screenCount % kTutorialScreenPeriod != 0)
        return;
    if (tutorialMultiplierCount == 0 && !tutorialMultiplierPlaced) {
        tutorialMultiplierCount += 1;
        tutorialMultiplierPlaced = true;
        // Any x other than 0 selects the right wall, so the tutorial's token hangs there.
        addingMultiplierCollectible(engine::Vec2(1, kTutorialTokenY));
    } else if (heartsAllowed) {
        heartsAllowed = false;
        addingHeartCollectibles();
    }
}

// The returned length has two uses: it is the key of the layout list in the row file and the upper
// limit on the hearts placed.
int QZCollectibleManager::getTotalNumOfCollectibles() const {
    return getRandomNumberBetween(0, 1) == 0 ? kShortRow : kLongRow;
}

// The row spans the whole screen width although it hangs on the left segment.
void QZCollectibleManager::addingHeartCollectibles() {
    // The flag is cleared up front and set again on every early return below, so a failed
    // placement does not block the next request.
    heartsAllowed = false;
    heartRowCount = getTotalNumOfCollectibles();
    const engine::ValueVector* layouts = arrayUnder(collectiblePositions, std::to_string(heartRowCount));
    if (layouts == nullptr || layouts->empty()) {
        logShortList(kRowLayoutFile, 1);
        heartsAllowed = true;
        return;
    }
    const engine::ValueVector* layout =
        layoutAt(*layouts, getRandomNumberBetween(0, static_cast<int>(layouts->size()) - 1));
    engine::SpriteFrame* frame = frameNamed(kHeartFrame);
    if (layout == nullptr || frame == nullptr) {
        heartsAllowed = true;
        return;
    }
    const engine::Size visible = visibleSize();
    engine::Node* wall = game().wallManager->upperLeftWall;
    // The shorter of the two counts wins: a layout of 5 points under the key 8 gives 5 hearts, and
    // a layout of 10 points gives 8.
    const std::size_t count = std::min<std::size_t>(layout->size(), static_cast<std::size_t>(heartRowCount));
    for (std::size_t i = 0; i < count; ++i) {
        engine::Vec2 point = engine::PointFromString((*layout)[i].asString());
        QZDiamondSprite* heart = QZDiamondSprite::createWithSpriteFrame(frame);
        wall->addChild(heart);
        heart->setAnchorPoint(engine::Vec2(0, 0));
        heart->setTag(kRowHeartTag);
        // Layout points are in design units and become fractions of the visible size. A point at
        // half the design height lands at y 500 on a screen 1000 high. The anchor at (0, 0) makes
        // this the heart's lower left corner.
        heart->setPosition(engine::Vec2(visible.width * (point.x / kDesignWidth + kRowHeartShiftX),
                                        visible.height * (point.y / kDesignHeight)));
    }
}

// Here `pos.x` only picks the wall and `pos.y` is a fraction of the visible height. Without the
// token frame nothing is added.
void QZCollectibleManager::addingMultiplierCollectible(engine::Vec2 pos) {
    engine::SpriteFrame* frame = frameNamed(kMultiplierFrame);
    if (frame == nullptr) return;
    QZMultiplierSprite* token = QZMultiplierSprite::createWithSpriteFrame(frame);
    token->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    QZWallManager& walls = *game().wallManager;
    // The cast gives both branches of the conditional the same pointer type.
    engine::Node* wall = pos.x == 0 ? static_cast<engine::Node*>(walls.upperLeftWall) : walls.upperRightWall;
    wall->addChild(token, kMultiplierZOrder);
    const engine::Size size = token->getContentSize();
    // Glow and text are optional: if either cannot be made, the token is still placed without it.
    if (engine::SpriteFrame* glowFrame = frameNamed(kMultiplierGlowFrame)) {
        engine::Sprite* glow = engine::Sprite::createWithSpriteFrame(glowFrame);
        glow->setPosition(engine::Vec2(kMultiplierGlowX * size.width, kMultiplierGlowY * size.height));
        token->addChild(glow, kMultiplierGlowZOrder);
    }
    if (engine::Label* text =
            engine::Label::createWithTTF(kMultiplierFirstText, kMultiplierFont, kMultiplierFontSize)) {
        // The label is created with a fixed first text, so the current multiplier value has to be
        // written over it.
        text->setString(formatted("%d", multiplierValue));
        text->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        text->setTextColor(kMultiplierTextColour);
        text->enableOutline(kMultiplierOutline, kMultiplierOutlineWidth);
        token->addChild(text, kMultiplierTextZOrder);
    }
    const float y = visibleOrigin().y + visibleSize().height * pos.y;
    const float wallWidth = game().wallWidth;
    // The token is anchored at its centre, so half its width is added on the left. With a wall
    // width of 100 and a token 40 wide, x is 120 and the token spans 100 to 140, starting where
    // the wall width ends. On the right a whole token width is taken off.
    token->setPosition(pos.x == 0 ? engine::Vec2(wallWidth + size.width / 2, y)
                                  : engine::Vec2(kRightWallTokenX * wallWidth - size.width, y));
}

// The order matters: addingPattern draws the index and builds the sprites, and
// setPositionForPattern reads both.
void QZCollectibleManager::functionToCheckWhichPaternToAdd() {
    logRequest(__func__);
    addingPattern();
    setPositionForPattern();
}

void QZCollectibleManager::addingPattern() {
    // The draw covers kPatternLayoutChoices layouts in a row from the first one on. With a first
    // layout of 2 and 3 choices the index would be 2, 3 or 4.
    patternIndex = kFirstPatternLayout + getRandomNumberBetween(0, kPatternLayoutChoices - 1);
    // This empties only the list; hearts of an earlier pattern that still hang on a wall stay its
    // children. It comes before the layout check, so a failed lookup leaves no old hearts to be
    // positioned again.
    patternHearts.clear();
    const engine::ValueVector* layouts = arrayUnder(patternPositions, kPatternLayoutsKey);
    const engine::ValueVector* layout =
        layouts ? layoutAt(*layouts, static_cast<std::size_t>(patternIndex)) : nullptr;
    if (layout == nullptr) {
        // The highest index that can be drawn is one less than this sum, so the sum is the number
        // of layouts the file must hold.
        logShortList("the heart patterns",
                     static_cast<std::size_t>(kFirstPatternLayout + kPatternLayoutChoices));
        return;
    }
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(kPatternHeartImage);
    if (texture == nullptr) return;
    engine::Node* wall = game().wallManager->upperLeftWall;
    for (std::size_t i = 0; i < layout->size(); ++i) {
        engine::Sprite* heart = engine::Sprite::createWithTexture(texture);
        wall->addChild(heart);
        heart->setAnchorPoint(engine::Vec2(0, 0));
        patternHearts.pushBack(heart);
    }
}

// The arming heart is the lowest one: pattern hearts become collidable once it nears the hero.
void QZCollectibleManager::setPositionForPattern() {
    // Reset before any early return, so the arming heart of an earlier pattern is not carried
    // over.
    patternArmingHeart = nullptr;
    const engine::ValueVector* layouts = arrayUnder(patternPositions, kPatternLayoutsKey);
    const engine::ValueVector* layout =
        layouts ? layoutAt(*layouts, static_cast<std::size_t>(patternIndex)) : nullptr;
    if (layout == nullptr) return;
    const engine::Size visible = visibleSize();
    // If the heart image failed to load, the list is empty although the layout is not, and the
    // loop then does nothing.
    const std::size_t count = std::min(layout->size(), patternHearts.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::Vec2 point = engine::PointFromString((*layout)[i].asString());
        engine::Sprite* heart = patternHearts[i];
        heart->setPosition(engine::Vec2(visible.width * (point.x / kDesignWidth + kPatternHeartShiftX),
                                        visible.height * (point.y / kDesignHeight + kPatternHeartShiftY)));
        // The comparison is strict, so on a tie the earlier heart stays: with heights 900, 300 and
        // 300 the second one arms the pattern.
        if (patternArmingHeart == nullptr || heart->getPositionY() < patternArmingHeart->getPositionY())
            patternArmingHeart = heart;
    }
}

// The layout at index 0 is used each time; nothing is drawn at random here. The hearts join
// patternHearts without clearing it, so they are collected the same way as pattern hearts, and the
// arming heart is left as it was.
void QZCollectibleManager::addRandomHeartToscreen() {
    logRequest(__func__);
    const engine::ValueVector* layouts = arrayUnder(patternPositions, kRandomHeartLayoutsKey);
    const engine::ValueVector* layout = layouts ? layoutAt(*layouts, 0) : nullptr;
    engine::SpriteFrame* frame = frameNamed(kHeartFrame);
    if (layout == nullptr) logShortList("the random hearts", 1);
    if (layout == nullptr || frame == nullptr) return;
    const engine::Size visible = visibleSize();
    engine::Node* wall = game().wallManager->upperLeftWall;
    for (const engine::Value& entry : *layout) {
        engine::Vec2 point = engine::PointFromString(entry.asString());
        engine::Sprite* heart = engine::Sprite::createWithSpriteFrame(frame);
        wall->addChild(heart);
        // These points are already fractions, not design units: (0.5, 0.25) on a screen of 1000 by
        // 2000 gives (500, 500).
        heart->setPosition(engine::Vec2(visible.width * point.x, visible.height * point.y));
        patternHearts.pushBack(heart);
    }
}

// The shared booking for row, pattern and random hearts, so all of them feed one total and one
// streak.
void QZCollectibleManager::countHeart(engine::Vec2 worldPosition) {
    heartsCollected = counters::saturatingAdd(heartsCollected, 1);
    QZUIManager* ui = game().uiManager;
    if (ui->heartCountLabel != nullptr) ui->heartCountLabel->setString(formatted("%d", heartsCollected));
    heartStreak += 1;
    // The streak grows by one and returns to 0 on reaching the length, so an equality test is
    // enough. With a length of 5, the 5th, 10th and 15th hearts would each pay the bonus.
    if (heartStreak == kHeartStreakLength) {
        QZScoreManager::sharedManager()->updateAditionalScore(kHeartStreakBonus);
        heartStreak = 0;
    }
    ui->onCollectingHeart(worldPosition);
}

void QZCollectibleManager::removeCollectibleObjects(QZCollectibleSprite* item) {
    // The list and the parent both release the item below, while its type name is still to be
    // read; this reference keeps it alive to the end.
    engine::RefPtr<QZCollectibleSprite> held(item);
    // Erasing comes before the dispatch because collectRowHeart tests whether the list is empty.
    // With the item still in it, the last heart would not reopen the row.
    collectibles.eraseObject(item);
    // Taken while the item still has its parent, which the conversion to world space needs.
    const engine::Vec2 where = worldPositionOf(item);
    if (item->collectibleTypeName == QZDiamondSprite::kTypeName)
        collectRowHeart(item, where);
    else if (item->collectibleTypeName == QZMultiplierSprite::kTypeName)
        collectMultiplier(where);
    item->removeFromParentAndCleanup(true);
}

void QZCollectibleManager::collectRowHeart(QZCollectibleSprite*, engine::Vec2 worldPosition) {
    countHeart(worldPosition);
    QZSoundManager::create()->DiamondCollectSound();
    // The counter is read after countHeart has passed the heart to the UI, so the burst depends on
    // its state at that point.
    if (game().uiManager->heartFlyCounter == 0)
        game().particleManager->addingTheParticleEffects(QZGameScene::current(), worldPosition,
                                                         QZParticleManager::kHeartCollected, false);
    // The heart being collected has already left the list, so an empty list means nothing else is
    // waiting to be collected and a new row may come.
    if (collectibles.empty() && !heartsAllowed) heartsAllowed = true;
}

void QZCollectibleManager::collectMultiplier(engine::Vec2 worldPosition) {
    game().particleManager->addingTheParticleEffects(QZGameScene::current(), worldPosition,
                                                     QZParticleManager::kMultiplierCollected, false);
    QZSoundManager::create()->multiplierCollectSound();
    QZUIManager* ui = game().uiManager;
    if (ui->multiplierLabel != nullptr) ui->multiplierLabel->setString(formatted("%d X", multiplierValue));
    // Clearing the flag is not enough for the next token from the pattern logic: the meter must
    // read 0 as well.
    multiplierPlaced = false;
    ui->setPercentMultiplierSlider();
}

// Pattern hearts are counted like row hearts, but this path plays no sound, adds no particles and
// leaves heartsAllowed alone. The position is taken before the heart loses its parent, and `held`
// keeps it alive once the list lets go.
void QZCollectibleManager::removePatternObjects(engine::Sprite* heart) {
    engine::RefPtr<engine::Sprite> held(heart);
    patternHearts.eraseObject(heart);
    countHeart(worldPositionOf(heart));
    heart->removeFromParentAndCleanup(true);
}
