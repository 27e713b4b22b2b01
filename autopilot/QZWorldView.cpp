#include "autopilot/QZWorldView.h"

#include "run/QZGameManager.h"
#include "run/QZWallManager.h"
#include "world/QKCollisionManager.h"
#include "world/QKObstacleManager.h"
#include "world/QKObstacleSprite.h"
#include "world/QZCollectibleManager.h"
#include "world/QZPaparazzisObstacle.h"
#include "world/QZPowerUpManger.h"
#include "world/QZSlidingObstacle.h"

namespace {

engine::Rect moved(const engine::Rect& box, engine::Vec2 velocity, int frame) {
    const float k = static_cast<float>(frame);
    return engine::Rect(box.origin.x + velocity.x * k, box.origin.y + velocity.y * k, box.size.width,
                        box.size.height);
}

int floorMod(long value, int period) {
    long r = value % period;
    return static_cast<int>(r < 0 ? r + period : r);
}

}  // namespace

engine::Rect QZWorldView::Hazard::boxAt(int frame) const { return moved(box, velocity, frame); }

engine::Rect QZWorldView::Prize::boxAt(int frame) const { return moved(box, velocity, frame); }

bool QZWorldView::Hazard::armedAt(int frame) const {
    if (!flashes) return true;
    // Within the flash (with slack at both edges) of the cycle that `frame` falls in.
    const int intoCycle =
        floorMod(static_cast<long>(frame) - flashPhase + kFlashEdgeSlack, kFlashPeriodFrames);
    return intoCycle < kFlashOnFrames + 2 * kFlashEdgeSlack;
}

engine::Vec2 QZWorldView::velocityOf(const void* node, const engine::Rect& box, engine::Vec2 fallback) {
    _seenNow[node] = Seen{box, _frame};
    auto last = _seen.find(node);
    if (last == _seen.end() || last->second.box.size != box.size) return fallback;
    return engine::Vec2(box.origin.x - last->second.box.origin.x, box.origin.y - last->second.box.origin.y);
}

void QZWorldView::rememberSeen() {
    _seen.swap(_seenNow);
    _seenNow.clear();
}

void QZWorldView::observe(const QZGameManager& game) {
    ++_frame;
    _hazards.clear();
    _prizes.clear();
    const engine::Vec2 scroll(0.0f, game.wallManager ? -game.wallManager->wallSpeed : 0.0f);
    const QKObstacleManager& obstacles = *game.obstacleManager;

    for (const QKObstacleSprite* obstacle : obstacles.obstacles) {
        if (obstacle->getTag() == QZPaparazzisObstacle::kLaserLightTag) continue;  // timed below
        Hazard hazard;
        hazard.box = QKCollisionManager::worldBox(obstacle);
        hazard.velocity = velocityOf(obstacle, hazard.box, scroll);
        hazard.tag = obstacle->getTag();
        hazard.jumpDefeatable = obstacle->isJumpDefeatable;
        hazard.onLeftWall = obstacle->isOnLeftWall;
        hazard.holdingZone = hazard.tag == QKCollisionManager::kBelanHoldingZoneTag;
        if (hazard.tag == QKCollisionManager::kLaserZoneTag) hazard.paparazzi = obstacle->getParent();
        _hazards.push_back(hazard);
    }
    for (const QZSlidingObstacle* sliding : obstacles.slidingObstacles) {
        Hazard hazard;
        hazard.box = sliding->getBoundingBox();  // it hangs on the run scene
        hazard.velocity = velocityOf(sliding, hazard.box, engine::Vec2());
        hazard.sliding = true;
        _hazards.push_back(hazard);
    }
    std::unordered_map<const void*, Camera> cameras;
    for (const QKObstacleSprite* node : obstacles.activePaparazziCameras) {
        const auto* camera = dynamic_cast<const QZPaparazzisObstacle*>(node);
        if (camera == nullptr || camera->laserLight == nullptr || camera->laserLight->getParent() == nullptr)
            continue;
        Camera timing{camera->flashCount, _frame};
        auto known = _cameras.find(camera);
        if (known != _cameras.end() && known->second.flashCount == camera->flashCount) timing = known->second;
        cameras[camera] = timing;
        Hazard hazard;
        hazard.box = QKCollisionManager::worldBox(camera->laserLight);
        hazard.velocity = velocityOf(camera->laserLight, hazard.box, scroll);
        hazard.tag = QZPaparazzisObstacle::kLaserLightTag;
        hazard.flashes = true;
        hazard.flashPhase = static_cast<int>(timing.flashStart - _frame);
        hazard.paparazzi = camera->getParent();
        _hazards.push_back(hazard);
    }
    _cameras.swap(cameras);

    const QZCollectibleManager& collectibles = *game.collectibleManager;
    for (const QZCollectibleSprite* item : collectibles.collectibles) {
        engine::Rect box = QKCollisionManager::worldBox(item);
        _prizes.push_back(Prize{box, velocityOf(item, box, scroll)});
    }
    for (const engine::Sprite* heart : collectibles.patternHearts) {
        engine::Rect box = QKCollisionManager::worldBox(heart);
        _prizes.push_back(Prize{box, velocityOf(heart, box, scroll)});
    }
    for (const QZPowerUPSprite* pickup : game.powerUpManager->pickups) {
        engine::Rect box = QKCollisionManager::worldBox(pickup);
        _prizes.push_back(Prize{box, velocityOf(pickup, box, scroll)});
    }
    rememberSeen();
}
