// QZCharacterSprite: the hero node.
//
// The node itself is invisible (its frame is only the hit box: "ninjaRef.png" on a wall,
// "rollingBlackImg.png" in a jump); what shows are its skeletal-animation children, built at
// construction: running (shown) and jumping (hidden), later dying. He stays at a fixed height
// while the walls scroll. Rules that hold:
// - A tap (a touch anywhere, through the hero's own one-by-one listener, which does not
//   swallow) leaps him across in two moves of 0.15 s (tag 101): to the apex mid-screen, then to
//   the other wall. A tap while in the air is claimed and does nothing: no double jump. Taps
//   are ignored while he is dead and while a tutorial text shows.
// - `isOnLeftSide` names the wall he stands on; during a jump the wall he left. It flips on
//   landing, where he snaps to that wall's resting position and faces it (x-scale 1 on the
//   left wall, −1 on the right).
// - While he runs, a footstep plays every 0.28 s (the loop is tagged 104).
// - Death stops the jump and the footsteps and drops him to the bottom of the screen at its
//   centre in 0.9 s (tag 103); a revive puts him back on the wall he was on.
// Power-up states (the shield, the wingy heart, the super blast) change the hero himself:
// - The shield glow shows while the power-up manager's `shieldActive` holds and no major
//   power-up runs; a wingy heart or super blast hides it and shows it again at its end.
// - The wingy heart: he leaves the wall and flies mid-screen for (upgrades + 1) laps of 3.6 s;
//   a balcony with a girl is then hung on the segment coming into view and he lands in 0.5 s
//   back on the side he left, facing it.
// - The super blast: he bounces across in sets of (upgrades + 3) laps of 2.0 s; it ends only
//   at the end of a set, after the game manager has counted its screens.
// While either flight runs he is off the wall, so taps do nothing. The balcony and girl belong
// to their segment; the hero keeps plain links to the last ones.
// The run's other objects are reached through the registry. Main thread only.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/content/SpriteFrame.h"
#include "engine/input/EventListener.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/Sprite.h"

class QZWallSprite;

class QZCharacterSprite : public engine::Sprite {
public:
    // The character animation file and its top-level key; the entry read for the death.
    static constexpr const char* kAnimationFile = "Plist/characterAnimationDetails.plist";
    static constexpr const char* kCharacterKey = "Torvo";
    static constexpr const char* kDieEntry = "Die";
    // Skeleton files and layout of the two animations built at construction.
    static constexpr const char* kRunJson = "SpineAnimation/velmaro/velmaroRun/skeleton.json";
    static constexpr const char* kRunAtlas = "SpineAnimation/velmaro/velmaroRun/skeleton.atlas";
    static constexpr const char* kJumpJson = "SpineAnimation/velmaro/velmaroJump/Jump.json";
    static constexpr const char* kJumpAtlas = "SpineAnimation/velmaro/velmaroJump/Jump.atlas";
    static constexpr const char* kAnimationName = "animation";
    static constexpr float kSkeletonScale = 0.4f;
    static constexpr int kAnimationZOrder = 2;
    static constexpr float kRunOffsetInWalls = 1.2f;   // x of the run animation, in wall widths
    static constexpr float kJumpOffsetInWalls = 1.3f;  // x of the jump animation, in wall widths
    static constexpr float kJumpOffsetY = 50.0f;
    // The landing, played once over the run on a track of its own (drawing only).
    static constexpr const char* kLandingAnimationName = "land";
    static constexpr int kLandingTrack = 1;
    // The hit box frames: on a wall and in a jump.
    static constexpr const char* kWallFrame = "ninjaRef.png";
    static constexpr const char* kJumpFrame = "rollingBlackImg.png";
    // The jump: two moves, up to the apex mid-screen, then down beside the other wall.
    static constexpr float kJumpHalfTime = 0.15f;
    static constexpr float kApexY = 390.0f;
    static constexpr float kLandingInset = 150.0f;  // landing x beyond the wall width
    // Action tags on the hero node.
    static constexpr int kJumpActionTag = 101;
    static constexpr int kDeathFallActionTag = 103;
    static constexpr int kFootstepActionTag = 104;
    // Seconds between two footsteps.
    static constexpr float kFootstepGap = 0.28f;
    // The death fall: to the bottom centre, below the screen.
    static constexpr float kDeathFallTime = 0.9f;
    static constexpr float kDeathFallY = -200.0f;
    // The first landing of a tutorial run shows text pop-up 1 this long after.
    static constexpr float kTutorialTextDelay = 0.5f;
    static constexpr int kTutorialLandingText = 1;

    // Power-up states: the shield glow.
    static constexpr const char* kShieldJson = "SpineAnimation/powerUpAnim/shield/Glow.json";
    static constexpr const char* kShieldAtlas = "SpineAnimation/powerUpAnim/shield/Glow.atlas";
    static constexpr float kShieldScale = 0.4f;
    static constexpr int kShieldZOrder = 11;
    static constexpr float kShieldOffsetX = 55.0f;
    static constexpr float kShieldOffsetY = 20.0f;
    // The flight animations: their entries, scale, z-order and resting places.
    static constexpr const char* kWingyHeartEntry = "PowerUp_WingyHeart";
    static constexpr const char* kSuperBlastEntry = "PowerUp_SuperBlast";
    static constexpr float kFlightSkeletonScale = 0.35f;
    static constexpr int kFlightZOrder = 0;
    static constexpr float kWingyHeartOffsetX = -60.0f;
    static constexpr float kSuperBlastHiddenY = -2000.0f;
    // The wingy heart's flight: heights, the lap's three points (fractions of the visible
    // width, per side), move times, laps beyond the upgrade level's base.
    static constexpr float kFlightY = 390.0f;
    static constexpr float kWingyLeftM1 = 0.45f, kWingyLeftM2 = 0.4f, kWingyLeftM3 = 0.5f;
    static constexpr float kWingyRightM1 = 0.6f, kWingyRightM2 = 0.55f, kWingyRightM3 = 0.65f;
    static constexpr float kWingyMoveTime = 0.9f;
    static constexpr float kWingyReturnTime = 0.5f;
    static constexpr float kWingyLapsBelowLevel = 2.0f;
    // The balcony and its girl.
    static constexpr const char* kBalconyFrame = "Obstacle1.png";
    static constexpr int kBalconyTag = 152;
    static constexpr int kBalconyZOrder = 6;
    static constexpr const char* kGirlJson = "SpineAnimation/obstacles/Happy Girl/Happy_Girl.json";
    static constexpr const char* kGirlAtlas = "SpineAnimation/obstacles/Happy Girl/Happy_Girl.atlas";
    static constexpr float kGirlScale = 0.3f;
    static constexpr int kGirlTag = 153;
    static constexpr int kGirlTrack = 1;
    static constexpr float kBalconyRightShift = 0.8f;  // in balcony widths, mirrored on the right
    static constexpr float kBalconyLeftShift = 0.25f;
    // The super blast's laps: the ends' offsets from the walls, per side; move time.
    static constexpr float kBlastLeftEndFromLeft = -5.0f, kBlastRightEndFromLeft = -95.0f;
    static constexpr float kBlastLeftEndFromRight = 90.0f, kBlastRightEndFromRight = 20.0f;
    static constexpr float kBlastMoveTime = 0.5f;

    // The hero from a frame of the sprite-frame cache: constructs (building the animations),
    // then initialises as a sprite with `frame`, which replaces any frame set before.
    static QZCharacterSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    // The same from an image file.
    static QZCharacterSprite* create(const std::string& fileName);

    // Where he rests on the left or right wall.
    static engine::Vec2 restingPosition(bool onLeftSide);

    // Reads the character's entry of the animation file and builds the animations.
    void readingThePlist();
    // Reads the entry named `animationKey` into the animation names.
    void readTheAnimationDetailsFromThePlist();
    void addingTheChacterRunAninmation();
    void addingTheChacterJumpAninmation();

    // Touches: began claims every touch while he may jump (and leaps when on a wall).
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnd(engine::Touch* touch, engine::Event* event);

    // The jump: the tap, its move, the landing, the facing.
    void functionCallOnTappingTheScreen();
    void moveActionForJumpAnimation();
    void funcCallAfterMovingTheJumpAnimation();
    void flipActionForTheCharacter();
    // Stops the jump move and the footsteps, hides both animations, leaves the wall.
    void functionToRemoveJumpAndRunAnimation();

    // The death (called by the collision test) and the fall.
    void addingTheCharacterDyingAnimation();
    void moveActionForCharcterDieAnimation();
    // The revive (called by the revive flow before the run resumes).
    void funcCallToAddRunAnimationOnRevive();

    // The footstep loop: one step, the loop (restarted), its stop.
    void playVelmaroFootSound();
    void playVelmaroFootSoundInSequence();
    void stopVelmaroFootsound();

    // Text pop-up 1 of the tutorial.
    void displayTheTutorialAfterDelay();

    // Power-up states. Construction builds the three animations, in this order.
    void addingSheildPowerUpToCharacter();
    void adding_WingyHeart_PowerUpToTheCharcter();
    void adding_superBlast_PowerUpToTheCharcter();
    // The shield: shown (time scale 1); removed (hidden, the shield flags cleared).
    void setVisibleForSheildAnimation();
    void removingSheildPowerUPFromCharacter();
    // The wingy heart: start, flight, balcony, end, the running hero back.
    void onWingyHeartPowerUpCollected();
    void moveActionForWingyHeartAnimation();
    void addBalconytoWall();
    void canEnd_wingyHeart_PowerUp();
    void remove_wingyHeart_PowerUpFromCharcter();
    // The super blast: start, one set of laps, the end check, the running hero back.
    void on_SuperBlast_PowerUpCollected();
    void moveActionFor_SuperBlast_Animation();
    void canEnd_superBlast_PowerUp();
    void remove_superBlast_PowerUpFromCharcter();

    bool isOnWall = true;      // on a wall; false from the tap until the landing
    bool isOnLeftSide = true;  // the wall he is on (during a jump: the one he left)
    std::string characterKey;
    std::string animationKey;
    std::string animationName, jsonName, atlasName, runAnimationName;
    engine::ValueMap characterAnimations;
    engine::SkeletonAnimation* runAnimation = nullptr;   // non-owning: a child
    engine::SkeletonAnimation* jumpAnimation = nullptr;  // non-owning: a child
    engine::SkeletonAnimation* dieAnimation = nullptr;   // non-owning: a child once he died
    // The power-up visuals, built at construction.
    engine::SkeletonAnimation* shieldAnimation = nullptr;      // non-owning: a child
    engine::SkeletonAnimation* wingyHeartAnimation = nullptr;  // non-owning: a child
    engine::SkeletonAnimation* superBlastAnimation = nullptr;  // non-owning: a child
    QZWallSprite* balconyWall = nullptr;                       // non-owning: the last balcony's segment
    engine::Sprite* balcony = nullptr;                         // non-owning: a child of `balconyWall`
    engine::SkeletonAnimation* balconyGirl = nullptr;          // non-owning: a child of `balcony`
    engine::Vec2 balconyTarget;                                // screen point of the next balcony
    bool balconyOnLeft = false;                                // the next balcony goes on the left wall

private:
    QZCharacterSprite();
    void listenForTaps();
    // A skeleton child of the hero, anchored at its bottom-left corner, playing looped.
    engine::SkeletonAnimation* addSkeleton(const std::string& json, const std::string& atlas, float scale,
                                           const std::string& animation, engine::Vec2 position);
    // True while a tutorial text holds the run (the tap then only dismisses it, if it may).
    bool tutorialTextHoldsTheTap() const;
    // This hero belongs to the live run (a run being replaced ignores its last taps).
    bool isInLiveRun() const;
    // The run from its first pose, with the landing's squash and dust over it.
    void showTheLanding();
    // Back on the wall after a flight: the wall frame, the run animation, facing and footsteps.
    void landAfterFlight();

    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
};
