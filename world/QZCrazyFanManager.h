// QZCrazyFanManager: the run's crazy fans in the windows of the walls.
//
// The game manager builds it eighth. A fan hangs on the upper segment of the wall her pattern
// position names (x exactly 0: left, anything else: right), mirrored on the right wall, with
// her flash zone half a screen below her; the zone and then the fan join `crazyFans`, which
// the collision test walks. Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefList.h"
#include "run/PatternObject.h"
#include "world/QZCrazyFanSprite.h"

class QZCrazyFanManager : public engine::Ref {
public:
    static constexpr const char* kReferenceFrame = "ninjaRef.png";
    static constexpr int kFanZOrder = 7;
    static constexpr int kFanLocalZOrder = -1;
    // The fan's x on her wall, in wall widths; the zone's y, in visible heights below her.
    static constexpr float kRightFanX = 0.95f;
    static constexpr float kLeftFanX = 0.05f;
    static constexpr float kFlashZoneY = -0.5f;

    // Engine factory; stores itself in the live run's game manager while constructed.
    static QZCrazyFanManager* create();
    ~QZCrazyFanManager() override;

    // A pattern's crazy fan (kind CrazyFan) at `pos`; other kinds do nothing.
    void addingCrazyFanViaPatternLogic(PatternObject kind, engine::Vec2 pos);
    // The tutorial's crazy fan, at (right wall, 0.85) while the tutorial runs.
    void functionToCheckWhichCrazyFansToAdd();
    // Builds a fan and her flash zone at `pos` (null segment: nothing is built).
    void addingCrazyFemaleFanSprite(engine::Vec2 pos);
    // Erases `fan` from `crazyFans` and removes it from the scene with clean-up.
    void removeTheObstacleAfterCollision(QZCrazyFanSprite* fan);

    engine::RefList<QZCrazyFanSprite> crazyFans;  // the fans the collision test walks

private:
    QZCrazyFanManager();
    bool init();
};
