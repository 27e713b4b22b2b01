// QZCrazyFemaleFanSprite: a girl at a window who wants a selfie with the hero.
//
// The same class serves for the fan (the window node, tag 170) and her flash zone (171, half
// a screen below her). The collision test triggers the two reactions, each at most once since
// it drops the touched entry from the fan list: passing the zone switches her to the camera-
// flash animation (no score); touching the window takes the selfie: the screen flashes for
// 0.2 s, the photo flies to the HUD and the score gains 10. She stays on her wall either way.
// Main thread only.
#pragma once

#include <string>

#include "engine/content/SpriteFrame.h"
#include "world/QZCrazyFanSprite.h"

class QZCrazyFemaleFanSprite : public QZCrazyFanSprite {
public:
    static constexpr int kFanTag = 170;
    static constexpr int kFlashZoneTag = 171;
    static constexpr int kIdleSkeletonTag = 172;
    static constexpr int kFlashSkeletonTag = 173;
    static constexpr const char* kWindowFrame = "window.png";
    static constexpr const char* kIdleJson = "SpineAnimation/CrazyFemaleFans/idle/skeleton.json";
    static constexpr const char* kIdleAtlas = "SpineAnimation/CrazyFemaleFans/idle/skeleton.atlas";
    static constexpr const char* kHeartsJson = "SpineAnimation/CrazyFemaleFans/hearts/Hearts.json";
    static constexpr const char* kHeartsAtlas = "SpineAnimation/CrazyFemaleFans/hearts/Hearts.atlas";
    static constexpr const char* kFlashJson = "SpineAnimation/CrazyFemaleFans/flash/skeleton.json";
    static constexpr const char* kFlashAtlas = "SpineAnimation/CrazyFemaleFans/flash/skeleton.atlas";
    static constexpr const char* kAnimationName = "animation";
    static constexpr float kSkeletonScale = 0.4f;
    // Seconds the selfie flash covers the screen.
    static constexpr float kSelfieFlashTime = 0.2f;
    static constexpr int kAutographPoints = 10;

    static QZCrazyFemaleFanSprite* create(const std::string& fileName);
    static QZCrazyFemaleFanSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

    // The window, the idle and the hearts animations.
    void addCrazyFan();
    // The hero passed the flash zone: the idle animation gives way to the camera flash.
    void changeCrazyFanAnim();
    // The hero touched the window: the selfie, 10 points, the photo, the sound.
    void velmroGivenAutograph();
    void crazyFanSelfiflashLight();
    void removeCrazyFanSelfi();

private:
    QZCrazyFemaleFanSprite() = default;
    engine::Vec2 worldPosition() const;
};
