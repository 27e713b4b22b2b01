/*
 * Turns the live run into boxes that can be asked for at a coming frame. `observe` reads the walls
 * first, because the motion of what hangs on them is split into the walls' predicted scroll and a
 * remainder of its own, then lists hazards and prizes, and last makes this frame's boxes the ones
 * the next call measures against. Velocities are thus differences between two successive calls, so
 * it has to be called once per frame. A node with no usable earlier box gets a fallback motion
 * instead.
 */
#include "autopilot/QZWorldView.h"

#include <algorithm>
#include <cmath>

#include "run/QZGameManager.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZRightWallSprite.h"
#include "run/QZWallManager.h"
#include "world/QKCollisionManager.h"
#include "world/QKObstacleManager.h"
#include "world/QKObstacleSprite.h"
#include "world/QZCollectibleManager.h"
#include "world/QZPaparazzisObstacle.h"
#include "world/QZPowerUpManger.h"
#include "world/QZSlidingObstacle.h"

namespace {

engine::Rect moved(const engine::Rect& box, engine::Vec2 velocity, const QZWorldView::WallScroll* scroll,
                   int frame) {
    const float k = static_cast<float>(frame);
    const float shift = scroll == nullptr ? 0.0f : scroll->shiftAt(frame);
    return engine::Rect(box.origin.x + velocity.x * k, box.origin.y + velocity.y * k + shift, box.size.width,
                        box.size.height);
}

// C++'s % keeps the sign of the dividend, so -2 % 84 is -2; here it becomes 82, the same point of
// the cycle counted from its start.
int floorMod(long value, int period) {
    long r = value % period;
    return static_cast<int>(r < 0 ? r + period : r);
}

}  // namespace

engine::Rect QZWorldView::Hazard::boxAt(int frame) const { return moved(box, velocity, scroll, frame); }

engine::Rect QZWorldView::Prize::boxAt(int frame) const { return moved(box, velocity, scroll, frame); }

// Inside the table the answer is the predicted sum; past its end the scroll goes on from the last
// entry at the final speed. Frame 0 gives no shift, and an empty table gives a steady scroll.
float QZWorldView::WallScroll::shiftAt(int frame) const {
    if (frame <= 0 || _shift.empty()) return -_speed * static_cast<float>(frame);
    const int last = static_cast<int>(_shift.size()) - 1;
    if (frame <= last) return _shift[static_cast<std::size_t>(frame)];
    return _shift.back() - _speed * static_cast<float>(frame - last);
}

// The wall update of each frame recycles the lower pair instead of scrolling once the lower
// wall has gone below the recycle line: the pair above, which becomes the lower one, stands
// one wall height higher, and the new screen takes the run's speed step.
void QZWorldView::WallScroll::predict(float lowerWallY, float wallHeight, float speed) {
    // One entry more than the frames predicted, so that the index is the frame number and entry 0
    // is the present, with no shift.
    _shift.assign(static_cast<std::size_t>(kPredictedFrames) + 1, 0.0f);
    float y = lowerWallY;
    for (std::size_t frame = 1; frame < _shift.size(); ++frame) {
        // Tested on the height before this frame's move. Without a positive wall height a recycle
        // could not lift the wall back over the line, and every later frame would stall too.
        const bool recycles = y < QZWallManager::kRecycleBelow && wallHeight > 0.0f;
        if (recycles) {
            y += wallHeight;
            // The cap is tested before the step is added, so the speed can end up to one step
            // above it. The new speed first moves the walls in the frame after the recycle: at
            // speed 5 a shift of -10 stays -10 in that frame, then falls by 5 plus the step.
            if (speed <= QZGameManager::kWallSpeedCap)
                speed = static_cast<float>(static_cast<double>(speed) + QZGameManager::kWallSpeedStep);
        } else {
            y -= speed;
        }
        _shift[frame] = _shift[frame - 1] - (recycles ? 0.0f : speed);
    }
    _speed = speed;
}

bool QZWorldView::WallScroll::continues(const WallScroll& earlier, int elapsed, int frames,
                                        float tolerance) const {
    // The earlier scroll is measured from where it stood at `elapsed`, since this one starts again
    // from 0: with 10 frames elapsed, frame 1 here is compared with the earlier shift at 11 less
    // that at 10.
    const float base = earlier.shiftAt(elapsed);
    for (int frame = 1; frame <= frames; ++frame)
        if (std::fabs(shiftAt(frame) - (earlier.shiftAt(elapsed + frame) - base)) > tolerance) return false;
    return true;
}

bool QZWorldView::Hazard::armedAt(int frame) const {
    if (!flashes) return true;
    // Within the flash (with slack at both edges) of the cycle that `frame` falls in.
    const int intoCycle =
        floorMod(static_cast<long>(frame) - flashPhase + kFlashEdgeSlack, kFlashPeriodFrames);
    return intoCycle < kFlashOnFrames + 2 * kFlashEdgeSlack;
}

engine::Vec2 QZWorldView::velocityOf(const void* node, const engine::Rect& box, engine::Vec2 fallback) {
    // Noted even when the fallback is returned, so that a new node has a measured motion in the
    // next frame.
    _seenNow[node] = Seen{box, _frame};
    auto last = _seen.find(node);
    // A box that changed size may have moved its origin without the node moving, so the difference
    // is not taken for motion.
    if (last == _seen.end() || last->second.box.size != box.size) return fallback;
    return engine::Vec2(box.origin.x - last->second.box.origin.x, box.origin.y - last->second.box.origin.y);
}

// Searches the segments recorded in `_wallSteps`, so `observeWalls` has to have run in this frame.
// The search starts at the parent: a segment is not on itself.
const engine::Node* QZWorldView::wallOf(const engine::Node* node) const {
    for (const engine::Node* up = node->getParent(); up != nullptr; up = up->getParent())
        if (_wallSteps.count(up) != 0) return up;
    return nullptr;
}

void QZWorldView::setMotion(const engine::Node* node, const engine::Rect& box, engine::Vec2& velocity,
                            const WallScroll*& scroll, engine::Vec2 offWall) {
    const engine::Node* wall = wallOf(node);
    if (wall == nullptr) {
        scroll = nullptr;
        velocity = velocityOf(node, box, offWall);
        return;
    }
    // The pointer leads to the view's own scroll, which the next `observe` predicts anew: a hazard
    // copied and kept longer then moves with the new prediction, not the one it was read with.
    scroll = &_scroll;
    const float step = _wallSteps[wall];
    // If the wall moved -5 and the box -7, its own motion is -2. A new node falls back to the
    // wall's step, which leaves 0 after the subtraction.
    const engine::Vec2 seen = velocityOf(node, box, engine::Vec2(0.0f, step));
    velocity = engine::Vec2(seen.x, seen.y - step);
}

// Each wall segment's move in the last frame (in a recycle's frame the walls do not scroll:
// the segment that is the lower one now stands where it stood as the upper one, give or take
// the right wall's re-alignment) and their scroll to come.
void QZWorldView::observeWalls(const QZGameManager& game) {
    const QZWallManager* walls = game.wallManager;
    std::unordered_map<const void*, float> heights;
    _wallSteps.clear();
    // With no walls the scroll is predicted at speed 0, so nothing shifts, and the forgotten
    // heights make the next walls count as new.
    if (walls == nullptr || walls->lowerLeftWall == nullptr) {
        _wallHeights.clear();
        _lowerWall = nullptr;
        _scroll.predict(0.0f, 0.0f, 0.0f);
        return;
    }
    for (const engine::Node* wall : {static_cast<const engine::Node*>(walls->lowerLeftWall),
                                     static_cast<const engine::Node*>(walls->upperLeftWall),
                                     static_cast<const engine::Node*>(walls->lowerRightWall),
                                     static_cast<const engine::Node*>(walls->upperRightWall)}) {
        if (wall == nullptr) continue;
        auto last = _wallHeights.find(wall);
        // A segment not seen in the last frame has no height to compare with and is taken to have
        // scrolled at the walls' speed.
        _wallSteps[wall] =
            last == _wallHeights.end() ? -walls->wallSpeed : wall->getPositionY() - last->second;
        heights[wall] = wall->getPositionY();
    }
    _wallHeights.swap(heights);
    const engine::Node* lower = walls->lowerLeftWall;
    // A recycle frees the outgoing screen's objects and makes the next one's, which may take
    // the freed addresses: nothing seen before it is known again.
    if (lower != _lowerWall) _seen.clear();
    _lowerWall = lower;
    _scroll.predict(lower->getPositionY(), lower->getContentSize().height, walls->wallSpeed);
}

void QZWorldView::addPrize(const engine::Node* node, engine::Vec2 offWall) {
    Prize prize;
    prize.box = QKCollisionManager::worldBox(node);
    setMotion(node, prize.box, prize.velocity, prize.scroll, offWall);
    _prizes.push_back(prize);
}

void QZWorldView::rememberSeen() {
    // The swap also drops nodes that were not met in this frame, so an address stays known for one
    // frame only.
    _seen.swap(_seenNow);
    _seenNow.clear();
}

void QZWorldView::observe(const QZGameManager& game) {
    ++_frame;
    _hazards.clear();
    _prizes.clear();
    observeWalls(game);
    // The first-sight motion for what hangs on no wall: it is assumed to fall at the walls' speed
    // until a second box shows its real one.
    const engine::Vec2 scroll(0.0f, game.wallManager ? -game.wallManager->wallSpeed : 0.0f);
    const QKObstacleManager& obstacles = *game.obstacleManager;

    for (const QKObstacleSprite* obstacle : obstacles.obstacles) {
        if (obstacle->getTag() == QZPaparazzisObstacle::kLaserLightTag) continue;  // timed below
        Hazard hazard;
        hazard.box = QKCollisionManager::worldBox(obstacle);
        setMotion(obstacle, hazard.box, hazard.velocity, hazard.scroll, scroll);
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
        // A sliding obstacle seen for the first time, or just after a recycle, is taken as
        // standing still for that frame.
        hazard.velocity = velocityOf(sliding, hazard.box, engine::Vec2());
        hazard.sliding = true;
        _hazards.push_back(hazard);
    }
    std::unordered_map<const void*, Camera> cameras;
    for (const QKObstacleSprite* node : obstacles.activePaparazziCameras) {
        const auto* camera = dynamic_cast<const QZPaparazzisObstacle*>(node);
        if (camera == nullptr || camera->laserLight == nullptr || camera->laserLight->getParent() == nullptr)
            continue;
        // A count that differs from the remembered one, or a camera not yet known, starts the
        // flash at this frame; an unchanged count keeps the earlier start. If the count grew in
        // frame 500, the phase in frame 510 is -10.
        Camera timing{camera->flashCount, _frame};
        auto known = _cameras.find(camera);
        if (known != _cameras.end() && known->second.flashCount == camera->flashCount) timing = known->second;
        cameras[camera] = timing;
        Hazard hazard;
        hazard.box = QKCollisionManager::worldBox(camera->laserLight);
        setMotion(camera->laserLight, hazard.box, hazard.velocity, hazard.scroll, scroll);
        hazard.tag = QZPaparazzisObstacle::kLaserLightTag;
        hazard.flashes = true;
        hazard.flashPhase = static_cast<int>(timing.flashStart - _frame);
        hazard.paparazzi = camera->getParent();
        _hazards.push_back(hazard);
    }
    // Only cameras met in this frame are kept; one that was skipped is timed afresh when it
    // returns.
    _cameras.swap(cameras);

    const QZCollectibleManager& collectibles = *game.collectibleManager;
    for (const QZCollectibleSprite* item : collectibles.collectibles) addPrize(item, scroll);
    for (const engine::Sprite* heart : collectibles.patternHearts) addPrize(heart, scroll);
    for (const QZPowerUPSprite* pickup : game.powerUpManager->pickups) addPrize(pickup, scroll);
    // Has to come after the last box is read: the velocities above are measured against the
    // previous frame's boxes.
    rememberSeen();
}
