#include "run/QZWallManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZPlayfield.h"
#include "run/QZRightWallSprite.h"
#include "world/QKObstacleManager.h"
#include "world/QZCollectibleManager.h"
#include "world/QZCrazyFanManager.h"
#include "world/QZPowerUpManger.h"

namespace {

using engine::Node;
using engine::RefList;

// The entries of `list` among `children` and, when asked, among their own children, in the
// order of the walk. Collected first, so the removal afterwards never disturbs the walk.
template <class Item>
RefList<Item> matchesIn(const RefList<Node>& children, const RefList<Item>& list, bool withGrandchildren) {
    RefList<Item> matches;
    auto consider = [&](Node* node) {
        Item* item = dynamic_cast<Item*>(node);
        if (item != nullptr && list.contains(item)) matches.pushBack(item);
    };
    for (Node* child : children) {
        consider(child);
        if (!withGrandchildren) continue;
        for (Node* grandchild : child->getChildren()) consider(grandchild);
    }
    return matches;
}

// Erases each match from `list` and removes it from its parent with clean-up, calling
// `afterEach` once per removed entry.
template <class Item, class AfterEach>
void eraseAndRemove(const RefList<Item>& matches, RefList<Item>& list, AfterEach afterEach) {
    for (Item* match : matches) {
        list.eraseObject(match);
        match->removeFromParentAndCleanup(true);
        afterEach();
    }
}

RefList<Node> childrenOf(const Node* node) {
    RefList<Node> copy;
    for (Node* child : node->getChildren()) copy.pushBack(child);
    return copy;
}

engine::SpriteFrame* wallFrame(const char* name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (frame == nullptr)
        engine::Log::write(engine::LogLevel::Error, QZGameManager::kLogTag, "wall frame %s is missing", name);
    return frame;
}

}  // namespace

QZWallManager::QZWallManager() { QZGameManager::join(&QZGameManager::wallManager, this, "QZWallManager"); }

QZWallManager::~QZWallManager() = default;

QZWallManager* QZWallManager::create() {
    auto* manager = new QZWallManager();
    return engine::finishCreate(manager, manager->init());
}

bool QZWallManager::init() {
    addingTheWalls();
    return true;
}

// Built in order: lower left, lower right, upper left, upper right (0.2 lower), then the width
// and the per-frame step on the segment built first.
void QZWallManager::addingTheWalls() {
    QZGameScene* scene = QZGameScene::current();
    QZGameManager* game = QZGameManager::current();
    if (scene == nullptr || game == nullptr) return;
    const engine::Vec2 origin = QZPlayfield::origin();
    const float right = origin.x + QZPlayfield::size().width;
    auto place = [scene](QZWallSprite* wall, float x, float y) {
        scene->addChild(wall, kWallZOrder);
        wall->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        wall->setPosition(x, y);
    };

    lowerLeftWall = QZLeftWallSpite::createWithSpriteFrame(wallFrame(kLeftWallFrame));
    place(lowerLeftWall, origin.x + kWallInset * lowerLeftWall->getContentSize().width, origin.y);
    lowerRightWall = QZRightWallSprite::createWithSpriteFrame(wallFrame(kRightWallFrame));
    place(lowerRightWall, right - kWallInset * lowerRightWall->getContentSize().width, origin.y);
    upperLeftWall = QZLeftWallSpite::createWithSpriteFrame(wallFrame(kLeftWallFrame));
    place(upperLeftWall, origin.x + kWallInset * upperLeftWall->getContentSize().width,
          origin.y + lowerLeftWall->getContentSize().height);
    upperRightWall = QZRightWallSprite::createWithSpriteFrame(wallFrame(kRightWallFrame));
    place(upperRightWall, right - kWallInset * lowerRightWall->getContentSize().width,
          origin.y + upperRightWall->getContentSize().height - kUpperRightOffset);

    game->wallWidth = lowerLeftWall->getContentSize().width;
    addSceneryWalls(scene);
    lowerLeftWall->scheduleUpdate();
}

void QZWallManager::addSceneryWalls(engine::Node* scene) {
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const QZWallSprite* walls[2] = {lowerLeftWall, lowerRightWall};
    const char* frames[2] = {kLeftWallFrame, kRightWallFrame};
    const float width = lowerLeftWall->getContentSize().width;
    // How far the screen reaches past each wall's outer edge, in whole wall widths.
    const float leftEdge = lowerLeftWall->getPositionX() - width / 2;
    const float rightEdge = lowerRightWall->getPositionX() + width / 2;
    const int outward[2] = {
        static_cast<int>(std::ceil(std::max(0.0f, leftEdge - origin.x) / width)),
        static_cast<int>(std::ceil(std::max(0.0f, origin.x + visible.width - rightEdge) / width))};
    const bool pastEnds = origin.y < 0.0f;
    for (int side = 0; side < 2; ++side)
        for (int column = 0; column <= outward[side]; ++column)
            for (int row = -1; row <= 2; ++row) {
                const bool segment = row == 0 || row == 1;
                if (column == 0 && segment) continue;  // the segment itself
                if (!segment && !pastEnds) continue;
                engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(wallFrame(frames[side]));
                copy->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
                const float step = side == 0 ? -width : width;
                copy->setPositionX(walls[side]->getPositionX() + static_cast<float>(column) * step);
                scene->addChild(copy, kSceneryWallZOrder);
                sceneryWalls.push_back({copy, side, row, column});
            }
    placeSceneryWalls();
}

void QZWallManager::placeSceneryWalls() {
    const QZWallSprite* lower[2] = {lowerLeftWall, lowerRightWall};
    const QZWallSprite* upper[2] = {upperLeftWall, upperRightWall};
    for (const SceneryWall& wall : sceneryWalls) {
        const float height = lower[wall.side]->getContentSize().height;
        float y = lower[wall.side]->getPositionY() - height;
        if (wall.row == 0) y = lower[wall.side]->getPositionY();
        if (wall.row == 1) y = upper[wall.side]->getPositionY();
        if (wall.row == 2) y = upper[wall.side]->getPositionY() + height;
        wall.copy->setPositionY(y);
        wall.copy->setColor(lower[wall.side]->getColor());  // the segments' tint (the sky's mood)
    }
}

void QZWallManager::scrollTheWalls() {
    lowerLeftWall->setPositionY(lowerLeftWall->getPositionY() - wallSpeed);
    lowerRightWall->setPositionY(lowerLeftWall->getPositionY());
    upperLeftWall->setPositionY(lowerLeftWall->getPositionY() + upperLeftWall->getContentSize().height);
    upperRightWall->setPositionY(lowerRightWall->getPositionY() + upperRightWall->getContentSize().height -
                                 kUpperRightOffset);
    placeSceneryWalls();
}

// In order: re-align every segment on the lower left (the upper right without its offset);
// the tops for the recycled pair; rotate the links; the new lower pair above the old; the
// recycled pair moved to the top.
void QZWallManager::repositionTheWall() {
    const float lowerY = lowerLeftWall->getPositionY();
    lowerRightWall->setPositionY(lowerY);
    upperLeftWall->setPositionY(lowerY + upperLeftWall->getContentSize().height);
    upperRightWall->setPositionY(lowerRightWall->getPositionY() + upperRightWall->getContentSize().height);

    const float leftTop = lowerY + 2.0f * upperLeftWall->getContentSize().height;
    const float rightTop = lowerY + 2.0f * upperRightWall->getContentSize().height;

    outgoingLeftWall = lowerLeftWall;
    outgoingRightWall = lowerRightWall;
    lowerLeftWall = upperLeftWall;
    lowerRightWall = upperRightWall;
    upperLeftWall = outgoingLeftWall;
    upperRightWall = outgoingRightWall;

    if (engine::Node* scene = lowerLeftWall->getParent()) {
        scene->reorderChild(lowerLeftWall, kLowerWallZOrder);
        scene->reorderChild(lowerRightWall, kLowerWallZOrder);
    }
    upperLeftWall->setPositionY(leftTop);
    upperRightWall->setPositionY(rightTop);
    placeSceneryWalls();
}

void QZWallManager::removeTheObjectsFromWall() {
    emptyOutgoingSegment(outgoingLeftWall);
    emptyOutgoingSegment(outgoingRightWall);
    outgoingLeftWall->removeAllChildrenWithCleanup(true);
    outgoingRightWall->removeAllChildrenWithCleanup(true);
}

void QZWallManager::emptyOutgoingSegment(engine::Node* segment) {
    const RefList<Node> children = childrenOf(segment);
    removeTheObstacleFromWall(children);
    removeTheColletiblesFromWall(children);
    removeThePatternCollectiblesFromWall(children);
    removeThePowerUpObstaclesFromWall(children);
    removeTheCrazyFanObstacleFromWall(children);
}

void QZWallManager::removeTheObstacleFromWall(const RefList<Node>& children) {
    QKObstacleManager* obstacles = QZGameManager::current()->obstacleManager;
    RefList<QKObstacleSprite> matches = matchesIn(children, obstacles->obstacles, true);
    for (QKObstacleSprite* obstacle : matches) {
        if (obstacle->getTag() == kLaserZoneTag)
            obstacles->removeThePaparazziObstaclecontentFromWall(obstacle);
        obstacles->removeTheObstacleAfterCollision(obstacle);
    }
    matches.clear();
}

// A recycled token lets the next one be placed; a recycled heart row lets a new row come.
void QZWallManager::removeTheColletiblesFromWall(const RefList<Node>& children) {
    QZCollectibleManager* collectibles = QZGameManager::current()->collectibleManager;
    eraseAndRemove(matchesIn(children, collectibles->collectibles, false), collectibles->collectibles,
                   [collectibles] {
                       if (collectibles->multiplierPlaced)
                           collectibles->multiplierPlaced = false;
                       else
                           collectibles->heartsAllowed = true;
                   });
}

// During a hearty heart, the recycle of a pattern's hearts lets the next pattern come.
void QZWallManager::removeThePatternCollectiblesFromWall(const RefList<Node>& children) {
    QZGameManager* game = QZGameManager::current();
    QZCollectibleManager* collectibles = game->collectibleManager;
    QZPowerUpManger* powerUps = game->powerUpManager;
    eraseAndRemove(matchesIn(children, collectibles->patternHearts, false), collectibles->patternHearts,
                   [collectibles, powerUps] {
                       if (!powerUps->heartyHeartActive || powerUps->heartPatternPending) return;
                       powerUps->heartPatternPending = true;
                       collectibles->patternArmingHeart = nullptr;
                   });
}

// A recycled shield pickup lets a new one be placed.
void QZWallManager::removeThePowerUpObstaclesFromWall(const RefList<Node>& children) {
    QZPowerUpManger* powerUps = QZGameManager::current()->powerUpManager;
    eraseAndRemove(matchesIn(children, powerUps->pickups, false), powerUps->pickups,
                   [powerUps] { powerUps->shieldPickupOut = false; });
}

void QZWallManager::removeTheCrazyFanObstacleFromWall(const RefList<Node>& children) {
    QZCrazyFanManager* fans = QZGameManager::current()->crazyFanManager;
    eraseAndRemove(matchesIn(children, fans->crazyFans, true), fans->crazyFans, [] {});
}

// In order: the flying paparazzi (on the run scene) loses its parts but stays; every other
// obstacle stops and its holder is emptied; the sliding obstacles go; the collectibles' flags
// are reset; every list is emptied; every segment is emptied.
void QZWallManager::removeTheObjectsFromWallOnRevive() {
    QZGameManager* game = QZGameManager::current();
    QKObstacleManager* obstacles = game->obstacleManager;
    RefList<QKObstacleSprite> collected;
    for (QKObstacleSprite* obstacle : obstacles->obstacles.snapshot()) {
        if (obstacle->getTag() == kFlyingPaparazziTag)
            obstacle->removeAllChildrenWithCleanup(true);
        else
            collected.pushBack(obstacle);
    }
    Node* runScene = QZGameScene::current();
    for (QKObstacleSprite* obstacle : collected) {
        obstacle->stopAllActions();
        Node* holder = obstacle->getParent();
        // Obstacles hang on the segments or on other wall objects; one on the run scene itself
        // goes alone, never taking the hero, the walls and the interface with it.
        if (holder == runScene)
            obstacle->removeFromParentAndCleanup(true);
        else if (holder != nullptr)
            holder->removeAllChildrenWithCleanup(true);
    }
    for (QZSlidingObstacle* sliding : obstacles->slidingObstacles.snapshot()) {
        obstacles->slidingObstacles.eraseObject(sliding);
        sliding->removeFromParentAndCleanup(true);
    }
    game->collectibleManager->multiplierPlaced = false;
    game->collectibleManager->heartsAllowed = true;

    game->powerUpManager->pickups.clear();
    game->collectibleManager->collectibles.clear();
    obstacles->obstacles.clear();
    game->crazyFanManager->crazyFans.clear();
    game->collectibleManager->patternHearts.clear();
    obstacles->activePaparazziCameras.clear();
    obstacles->slidingObstacles.clear();

    for (Node* segment : {static_cast<Node*>(upperLeftWall), static_cast<Node*>(upperRightWall),
                          static_cast<Node*>(lowerLeftWall), static_cast<Node*>(lowerRightWall)})
        segment->removeAllChildrenWithCleanup(true);
}
