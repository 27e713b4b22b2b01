// QZWallManager: the four scrolling wall segments of a run.
//
// The game manager builds it first among its managers. Two segments per side are stacked one
// above the other: the lower pair is on screen, the upper pair above it receives the objects
// the patterns place (they scroll with it). The segments are children of the run scene; the
// links here are non-owning. Rules that hold after every frame:
// - the lower right segment has the lower left's y; each upper segment sits one segment height
//   above its lower one, the upper right 0.2 points lower while scrolling (exactly aligned
//   right after a recycle);
// - x positions never change; each wall's centre is 0.3 of its width inside the screen edge.
// `wallSpeed` is in points per frame (the frame time is not used); it persists while the hero
// is dead and while the run is paused. When the lower left has fallen below −1212 (the design
// height, not the segment's) the pair is recycled to the top and emptied, and one screen has
// passed (see QZWallSprite.h). Object lists are walked only then, once per screen.
// Main thread only.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefList.h"
#include "engine/scene/Node.h"

class QZLeftWallSpite;
class QZRightWallSprite;

class QZWallManager : public engine::Ref {
public:
    // Points per frame the walls scroll at the start of a run.
    static constexpr float kStartWallSpeed = 12.0f;
    // A lower segment below this y has left the screen (the design height).
    static constexpr float kRecycleBelow = -1212.0f;
    // The upper right segment scrolls this much lower than its partner.
    static constexpr float kUpperRightOffset = 0.2f;
    // Each wall's centre lies this fraction of its width inside the screen edge.
    static constexpr float kWallInset = 0.3f;
    // Local z-orders on the run scene: built, and the pair that has just come on screen.
    static constexpr int kWallZOrder = 7;
    static constexpr int kLowerWallZOrder = 8;
    static constexpr int kSceneryWallZOrder = 6;  // the copies past the segments, behind them
    static constexpr const char* kLeftWallFrame = "leftPath.png";
    static constexpr const char* kRightWallFrame = "rightPath.png";
    // Obstacle tags the removers treat apart: a paparazzi's laser zone, the flying paparazzi.
    static constexpr int kLaserZoneTag = 121;
    static constexpr int kFlyingPaparazziTag = 131;

    // Engine factory: `wallSpeed` 12.0 and the four segments built; stores itself in the live
    // run's game manager while constructed.
    static QZWallManager* create();
    ~QZWallManager() override;

    // Builds the four segments on the run scene, sets the game manager's `wallWidth` and
    // schedules the run's per-frame step on the first segment.
    void addingTheWalls();
    // One frame of scrolling: every segment down by `wallSpeed`, partners re-aligned.
    void scrollTheWalls();
    // Recycles the lower pair to the top; it becomes the outgoing pair.
    void repositionTheWall();
    // Empties the outgoing pair: the five removers on each segment's children, then the rest.
    void removeTheObjectsFromWall();

    // The removers: each takes a copy of an outgoing segment's children and removes those in
    // one manager's list from that list and from the scene (matches first, removal after).
    void removeTheObstacleFromWall(const engine::RefList<engine::Node>& children);
    void removeTheColletiblesFromWall(const engine::RefList<engine::Node>& children);
    void removeThePatternCollectiblesFromWall(const engine::RefList<engine::Node>& children);
    void removeThePowerUpObstaclesFromWall(const engine::RefList<engine::Node>& children);
    void removeTheCrazyFanObstacleFromWall(const engine::RefList<engine::Node>& children);

    // Clears every segment and every object list (the hero is revived).
    void removeTheObjectsFromWallOnRevive();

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
    // The five removers on a copy of `segment`'s children.
    void emptyOutgoingSegment(engine::Node* segment);
    // A screen taller or wider than the design area shows past the two pairs: plain copies of
    // the wall art, behind the segments, continue each wall below the lower pair, above the upper
    // one and outward past the screen's side, a grid of rows (-1 below the lower segment, 0 the
    // lower, 1 the upper, 2 above it) and columns (0 the wall's own, 1... outward). They hold
    // nothing and are never tested for collisions (scenery only); they are built only for the
    // part of the grid the visible rect reaches and moved (and tinted as the segments are) after
    // every scroll and recycle.
    struct SceneryWall {
        engine::Node* copy;  // non-owning: a child of the run scene
        int side;            // 0 left, 1 right
        int row;
        int column;
    };
    void addSceneryWalls(engine::Node* scene);
    void placeSceneryWalls();
    std::vector<SceneryWall> sceneryWalls;
};
