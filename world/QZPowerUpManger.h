// QZPowerUpManger: the run's power-up pickups and the flags of the running power-ups.
//
// The game manager builds it seventh. A major power-up is the wingy heart or the super blast.
// Placing pickups and starting power-ups belong to the power-ups' own behaviour; until then a
// placement is logged at debug level and builds nothing. Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefList.h"
#include "run/PatternObject.h"
#include "world/QZPowerUPSprite.h"

class QZPowerUpManger : public engine::Ref {
public:
    // Engine factory; stores itself in the live run's game manager while constructed.
    static QZPowerUpManger* create();
    ~QZPowerUpManger() override;

    // A pattern's shield pickup (kind ShieldPickup) at `pos`; other kinds do nothing.
    void addingPowerUpsViaPatternLogic(PatternObject kind, engine::Vec2 pos);
    // The tutorial's shield pickup.
    void functionToCheckWhichPowerUpToAdd();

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
};
