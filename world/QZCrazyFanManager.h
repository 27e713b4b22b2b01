// QZCrazyFanManager: the run's crazy fans in the windows of the walls.
//
// The game manager builds it eighth. Placing fans belongs to the fans' own behaviour.
// Main thread only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefList.h"
#include "world/QZCrazyFanSprite.h"

class QZCrazyFanManager : public engine::Ref {
public:
    // Engine factory; stores itself in the live run's game manager while constructed.
    static QZCrazyFanManager* create();
    ~QZCrazyFanManager() override;

    engine::RefList<QZCrazyFanSprite> crazyFans;  // the fans the collision test walks

private:
    QZCrazyFanManager();
    bool init();
};
