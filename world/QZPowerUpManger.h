// QZPowerUpManger: the run's power-up pickups and the flags of the running power-ups.
//
// The game manager builds it seventh. A major power-up is the wingy heart or the super blast.
// Rules that hold:
// - The only pickup on the walls is the shield: none is placed while one is out
//   (`shieldPickupOut`) or while the shield is worn.
// - The super blast and the wingy heart are started here on request; each start saves the
//   speed and hands the hero his flight.
// - The four used-flags only go from false to true during a run; when all four are set the
//   stored "collecedAllPowerUp" becomes true (so all four must be used in one run).
// Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefList.h"
#include "run/PatternObject.h"
#include "world/QZPowerUPSprite.h"
#include "world/QZSheildPowerUPSprite.h"

class QZPowerUpManger : public engine::Ref {
public:
    // The shield pickup: its invisible hit-box frame, z-order, and places on each wall (in
    // pickup widths from the wall's middle).
    static constexpr const char* kShieldPickupFrame = "ninjaRef.png";
    static constexpr int kShieldPickupZOrder = 40;
    static constexpr float kRightWallPickupInset = 0.65f;
    static constexpr float kLeftWallPickupOffset = 0.6f;
    // The shield pickup's visible art.
    static constexpr const char* kShieldPickupJson = "SpineAnimation/powerUpsIcon/shield/Shield.json";
    static constexpr const char* kShieldPickupAtlas = "SpineAnimation/powerUpsIcon/shield/Shield.atlas";
    static constexpr const char* kShieldPickupAnimation = "animation";
    static constexpr float kShieldPickupArtScale = 0.6f;
    // The tutorial's shield: right wall, this fraction of the visible height.
    static constexpr float kTutorialShieldY = 0.85f;

    // Engine factory; stores itself in the live run's game manager while constructed.
    static QZPowerUpManger* create();
    ~QZPowerUpManger() override;

    // A pattern's shield pickup (kind ShieldPickup) at `pos`, unless one is out or worn; other
    // kinds do nothing.
    void addingPowerUpsViaPatternLogic(PatternObject kind, engine::Vec2 pos);
    // The tutorial's shield pickup, once, while the tutorial runs and no wingy heart does.
    void functionToCheckWhichPowerUpToAdd();
    // Hangs a shield pickup on the upper segment of the wall `pos.x` names (0 left).
    void addingSheildPowerUp(engine::Vec2 pos);
    // The collision test's handler: the pickup leaves the list and the scene; a shield starts.
    void removePowerUpOnCollision(QZPowerUPSprite* pickup);
    // Start the super blast and the wingy heart.
    void activateSuperBlastMeterPowerUp();
    void activateWingyHeartPowerUP();
    // Stores "collecedAllPowerUp" once all four power-ups were used in this run.
    void setAllPowerUPActivatedForAchivement();

    engine::RefList<QZPowerUPSprite> pickups;  // pickups on the walls the collision test checks
    bool shieldActive = false;
    bool wingyHeartActive = false;
    bool heartyHeartActive = false;
    bool heartPatternPending = false;  // the next screen places a heart pattern
    bool tutorialShieldPlaced = false;
    bool shieldPickupOut = false;  // a pattern-placed shield pickup is on the walls
    bool superBlastActive = false;
    bool superBlastCanEnd = false;  // the super blast has had its screens
    bool usedShield = false;        // each power-up was started at least once in this run
    bool usedWingyHeart = false;
    bool usedSuperBlast = false;
    bool usedHeartyHeart = false;

private:
    QZPowerUpManger();
    bool init();
    void startTheShield();
};
