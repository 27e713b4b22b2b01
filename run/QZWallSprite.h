// QZWallSprite: one segment of a building wall, and the per-frame clock of the run.
//
// The wall manager builds four segments (two per side, see QZWallManager.h) and schedules the
// per-frame callback on the first one only. That callback reads the wall manager's current
// segments, never the segment it runs on, so it keeps driving the run after its own segment
// has been recycled to the top. It runs only for the live run (the registry's run scene is
// this segment's parent) and only while the hero is alive. Each frame, in order:
// 1. the high-score slow-down and its end;
// 2. the flying paparazzi, once per request;
// 3. the tutorial texts of the ad board and the monkey;
// 4. the recycle of the lower pair (one screen passed) or the scroll by `wallSpeed` points.
// The frame time is not used: the speed is in points per frame.
// Main thread only.
#pragma once

#include <string>

#include "engine/content/SpriteFrame.h"
#include "engine/ui/Sprite.h"

class QZWallSprite : public engine::Sprite {
public:
    // Fractions of a segment's height below which the scroll-position triggers fire.
    static constexpr float kBannerSlowDownBelow = -0.6f;
    static constexpr float kBannerEndBelow = -0.8f;
    static constexpr float kFlyingPaparazziBelow = -0.85f;
    static constexpr float kTutorialTextBelow = -0.55f;
    // Points per frame while the high-score banner's flowers fall.
    static constexpr float kBannerWallSpeed = 5.0f;
    // Tutorial texts shown by the scroll, and the first-run events they send.
    static constexpr int kAdBoardTutorialText = 2;
    static constexpr int kMonkeyTutorialText = 4;
    static constexpr const char* kAvoidAdBoard = "AvoidAdBoard";
    static constexpr const char* kAvoidMonkey = "AvoidMonkey";

    // A segment from an image file or a frame of the sprite-frame cache; null on failure.
    static QZWallSprite* create(const std::string& fileName);
    static QZWallSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

    // The run's per-frame step (scheduled on one segment only); `dt` is not used.
    void update(float dt) override;

protected:
    QZWallSprite() = default;
};
