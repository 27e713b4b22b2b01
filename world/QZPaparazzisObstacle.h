// QZPaparazzisObstacle: the standing paparazzi, a laser-camera villain fixed to a wall.
//
// One class serves for the paparazzi (tag 120), its laser zone (121), its camera node (125),
// the camera flash (126) and the laser light (127). The camera node cycles forever: flash on
// for 0.5 s (the laser light is in the obstacle manager's `obstacles`, so it kills), off for
// 0.9 s (the light is out of the list, the beam's area is safe). The first flash is silent,
// every later one plays the laser sound. The hero jumping into the laser zone from the other
// wall defeats the paparazzi: the camera goes (its cycle ends at once), the broken villain
// spins away and 20 bonus points are awarded; the paparazzi itself stays on its segment.
// The skeleton and flash links are non-owning: they are children. Main thread only.
#pragma once

#include <string>

#include "engine/content/SpriteFrame.h"
#include "engine/ui/SkeletonAnimation.h"
#include "world/QKObstacleSprite.h"

class QKObstacleManager;

class QZPaparazzisObstacle : public QKObstacleSprite {
public:
    static constexpr const char* kTypeName = "Paaparazzi";
    static constexpr int kPaparazziTag = 120;
    static constexpr int kLaserZoneTag = 121;
    static constexpr int kIdleSkeletonTag = 122;
    static constexpr int kBrokenSkeletonTag = 124;
    static constexpr int kCameraTag = 125;
    static constexpr int kCameraFlashTag = 126;
    static constexpr int kLaserLightTag = 127;
    // The camera cycle, in seconds.
    static constexpr float kFlashOnTime = 0.5f;
    static constexpr float kFlashOffTime = 0.9f;
    // The flash from which on the laser sound plays (the first one is silent).
    static constexpr int kFirstLoudFlash = 2;
    static constexpr int kDefeatPoints = 20;
    static constexpr const char* kSkeletonJson =
        "SpineAnimation/obstacles/LaserMan/LaserMan/Laser Villain.json";
    static constexpr const char* kSkeletonAtlas =
        "SpineAnimation/obstacles/LaserMan/LaserMan/Laser Villain.atlas";
    static constexpr const char* kAnimationName = "animation";
    static constexpr float kSkeletonScale = 0.6f;
    static constexpr const char* kFlashFrame = "LazerLight.png";
    static constexpr const char* kLaserLightFrame = "semiTrnas.png";
    static constexpr const char* kReferenceFrame = "ninjaRef.png";
    // The broken villain's fall: a turn every 2 s, the move in 0.9 s.
    static constexpr float kBrokenTurnTime = 2.0f;
    static constexpr float kBrokenFallTime = 0.9f;

    static QZPaparazzisObstacle* create(const std::string& fileName);
    static QZPaparazzisObstacle* createWithSpriteFrame(engine::SpriteFrame* frame);

    // On the paparazzi: its idle and broken skeletons and its camera node with the cycle.
    void addPaparazzisOneAimations();
    // On the camera node: the flash, the laser light and the endless cycle; joins the cameras.
    void AddpaParazziCamClik();
    // On the laser zone: the paparazzi is defeated.
    void velmaroJumpAndHit() override;
    // On the paparazzi: broken skeleton shown, camera gone.
    void SetVisibPaparazziCamBrokenAnim();
    // On the paparazzi: the broken skeleton spins and falls away.
    void moveActionPaparazziDieAim();
    // On the camera node: the flash hides and the laser light leaves `obstacles`.
    void removeFlashRef();
    // On the laser zone of a recycled segment: its laser light leaves `obstacles`.
    void removingThePaparazziContentFromWall();
    // On a laser zone: its paparazzi's camera node leaves the manager's running cameras (no
    // other camera does; nothing when it is not there, as after a defeat).
    void leaveTheRunningCameras(QKObstacleManager& manager) const;
    // On the paparazzi: the idle skeleton freezes (time scale 0) and thaws (1).
    void pauseStandingPaparazzi();
    void resumeStandingPaparazzi();

    std::string sideText = "left";                        // the wall the paparazzi stands on
    engine::SkeletonAnimation* idleSkeleton = nullptr;    // non-owning: a child
    engine::SkeletonAnimation* brokenSkeleton = nullptr;  // non-owning: a child
    QZPaparazzisObstacle* cameraFlash = nullptr;          // non-owning: the camera node's child
    QZPaparazzisObstacle* laserLight = nullptr;           // non-owning: the camera node's child
    int flashCount = 0;                                   // on the camera node: flashes so far

private:
    QZPaparazzisObstacle();
    // The show step of the camera cycle.
    void showFlash();
    QZPaparazzisObstacle* camera() const;
};
