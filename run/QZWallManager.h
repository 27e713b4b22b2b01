// QZWallManager: the four scrolling wall segments of a run.
//
// The game manager builds it first among its managers. The segment links are non-owning: the
// segments are children of the run scene. `wallSpeed` is in points per frame (the frame time is
// not used). Building, scrolling and recycling the segments belong to the walls' own behaviour;
// until then the links stay unset and the speed keeps its starting value.
// Main thread only.
#pragma once

#include "engine/base/Ref.h"

class QZLeftWallSpite;
class QZRightWallSprite;

class QZWallManager : public engine::Ref {
public:
    // Points per frame the walls scroll at the start of a run.
    static constexpr float kStartWallSpeed = 12.0f;

    // Engine factory; stores itself in the live run's game manager while constructed.
    static QZWallManager* create();
    ~QZWallManager() override;

    QZLeftWallSpite* upperLeftWall = nullptr;        // non-owning: above the screen, receives objects
    QZLeftWallSpite* lowerLeftWall = nullptr;        // non-owning: on screen, drives everything
    QZRightWallSprite* upperRightWall = nullptr;     // non-owning
    QZRightWallSprite* lowerRightWall = nullptr;     // non-owning
    QZLeftWallSpite* outgoingLeftWall = nullptr;     // non-owning: the pair just recycled
    QZRightWallSprite* outgoingRightWall = nullptr;  // non-owning
    float wallSpeed = kStartWallSpeed;

private:
    QZWallManager();
    bool init();
};
