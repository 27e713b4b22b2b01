/*
 * Works out the hero's hit boxes from the playfield, the wall width and the sizes of his two
 * frames, then serves them by wall side and leap step. `calibrate` has to come first: until then
 * the wall boxes are default ones and a leap has no steps. Each call refreshes the wall boxes but
 * fills a leap only while it is empty, so what `learnLeap` stored outlives a later calibration.
 */
#include "autopilot/QZHeroPath.h"

#include "engine/content/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "run/QZCharacterSprite.h"
#include "run/QZGameManager.h"
#include "run/QZPlayfield.h"

namespace {

constexpr float kRestWallInset = 0.8f;  // the hero's resting x, in wall widths from the edge
constexpr float kRestY = 350.0f;

engine::Rect lerp(engine::Vec2 from, engine::Vec2 to, float t, engine::Size size) {
    return engine::Rect(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, size.width, size.height);
}

}  // namespace

// The right edge stays put: x 700 with width 60 becomes x 640 with width 120, still ending at 760.
engine::Rect QZHeroPath::widenedIfFacingLeft(engine::Rect box, bool facingLeft) {
    if (facingLeft) {
        box.origin.x -= box.size.width;
        box.size.width *= 2;
    }
    return box;
}

engine::Rect QZHeroPath::boxOf(const QZCharacterSprite& hero) {
    engine::Rect box(hero.getPosition(), hero.getBoundingBox().size);
    return widenedIfFacingLeft(box, hero.getScaleX() == -1.0f);
}

void QZHeroPath::calibrate(const QZGameManager& game, const QZCharacterSprite& hero) {
    const engine::Vec2 origin = QZPlayfield::origin();
    const engine::Size visible = QZPlayfield::size();
    const float wall = game.wallWidth;
    engine::Size wallSize = hero.getContentSize();
    engine::Size leapSize = wallSize;
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::shared().getSpriteFrameByName(QZCharacterSprite::kJumpFrame))
        leapSize = frame->getOriginalSize();
    // His current box is taken for the wall frame's only while he is on a wall; otherwise the
    // content size read above stands.
    if (hero.isOnWall && hero.getBoundingBox().size.width > 0) wallSize = hero.getBoundingBox().size;

    const engine::Vec2 restLeft(origin.x + kRestWallInset * wall, kRestY);
    const engine::Vec2 restRight(origin.x + visible.width - kRestWallInset * wall, kRestY);
    _wallBoxes[true] = engine::Rect(restLeft, wallSize);
    _wallBoxes[false] = widenedIfFacingLeft(engine::Rect(restRight, wallSize), true);

    const engine::Vec2 apex(origin.x + visible.width / 2, QZCharacterSprite::kApexY);
    for (bool leavingLeft : {false, true}) {
        if (!_leaps[leavingLeft].empty()) continue;  // already watched
        const engine::Vec2 start = leavingLeft ? restLeft : restRight;
        const engine::Vec2 landing =
            leavingLeft
                ? engine::Vec2(origin.x + visible.width - wall - QZCharacterSprite::kLandingInset, kRestY)
                : engine::Vec2(origin.x + wall + QZCharacterSprite::kLandingInset, kRestY);
        std::vector<engine::Rect>& steps = _leaps[leavingLeft];
        const float half = static_cast<float>(kHalfLeapFrames);
        for (int i = 1; i <= kHalfLeapFrames; ++i)
            steps.push_back(
                widenedIfFacingLeft(lerp(start, apex, static_cast<float>(i) / half, leapSize), !leavingLeft));
        // Stops at 8/9 of the way across: after nine steps up and eight across, step 18 is the
        // resting box of the other wall, in the wall frame's size.
        for (int i = 1; i < kHalfLeapFrames; ++i)
            steps.push_back(widenedIfFacingLeft(lerp(apex, landing, static_cast<float>(i) / half, leapSize),
                                                !leavingLeft));
        steps.push_back(wallBox(!leavingLeft));
    }
    _calibrated = true;
}

engine::Rect QZHeroPath::wallBox(bool leftSide) const { return _wallBoxes[leftSide]; }

engine::Rect QZHeroPath::leapBox(bool leavingLeft, int step) const {
    const std::vector<engine::Rect>& steps = _leaps[leavingLeft];
    // Tested first: with no steps `leapFrames` is 0, so step 1 would already count as landed on
    // the other wall.
    if (steps.empty()) return wallBox(leavingLeft);
    if (step < 1) return wallBox(leavingLeft);
    if (step > leapFrames(leavingLeft)) return wallBox(!leavingLeft);
    return steps[static_cast<std::size_t>(step - 1)];
}

// The list may hold more or fewer than 18 steps, and `leapFrames` follows it. An empty list leaves
// the steps in hand.
void QZHeroPath::learnLeap(bool leavingLeft, const std::vector<engine::Rect>& boxes) {
    if (!boxes.empty()) _leaps[leavingLeft] = boxes;
}
