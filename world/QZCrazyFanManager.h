// QZCrazyFanManager: the run's crazy fans in the windows of the walls.
//
// The game manager builds it eighth. Placing fans belongs to the fans' own behaviour; until
// then a placement is logged at debug level and builds nothing. Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefList.h"
#include "run/PatternObject.h"
#include "world/QZCrazyFanSprite.h"

class QZCrazyFanManager : public engine::Ref {
public:
    // Engine factory; stores itself in the live run's game manager while constructed.
    static QZCrazyFanManager* create();
    ~QZCrazyFanManager() override;

    // A pattern's crazy fan (kind CrazyFan) at `pos`; other kinds do nothing.
    void addingCrazyFanViaPatternLogic(PatternObject kind, engine::Vec2 pos);
    // The tutorial's crazy fan.
    void functionToCheckWhichCrazyFansToAdd();

    engine::RefList<QZCrazyFanSprite> crazyFans;  // the fans the collision test walks

private:
    QZCrazyFanManager();
    bool init();
};
