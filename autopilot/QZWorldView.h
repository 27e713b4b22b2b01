// QZWorldView: what the autopilot sees of the live run, frame by frame, and how it moves.
//
// `observe` reads the run through its public state only (the managers' lists, the hero, the
// walls' speed) and never changes it. Each frame it lists the hazards (every obstacle the
// collision test walks, the sliding obstacles, and the standing paparazzis' laser lights,
// whether their flash is on or not) and the prizes (hearts, tokens, pattern hearts, pickups),
// each with its box in world space and its motion. What hangs on a wall moves with the walls'
// scroll plus its own velocity on the wall (its box's change since the last frame less its
// wall's, none when it is new); what hangs on the run scene moves at its box's last change.
// The walls scroll `wallSpeed` a frame except in the frame that recycles a wall pair (once a
// screen): then they stand still, and the new screen's speed step follows. The view plays the
// lower wall's height forward to find those frames, so a box met after a recycle is a frame's
// scroll higher than a steady scroll would put it. A laser light is lethal only while its
// camera flashes; the flashes are timed from the frame the camera's flash count last grew, on
// the camera's fixed cycle. Nodes are remembered by address for one frame only, so a freed
// node is never read, and not across a recycle, whose new objects may take the addresses of
// the ones it freed. Main thread only.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

class QZGameManager;

class QZWorldView {
public:
    // The camera cycle of a standing paparazzi, in frames of 1/60 s (0.5 s on, 0.9 s off).
    static constexpr int kFlashOnFrames = 30;
    static constexpr int kFlashPeriodFrames = 84;
    // Frames of doubt either side of a predicted flash edge.
    static constexpr int kFlashEdgeSlack = 2;

    // The walls' downward scroll over the coming frames, recycle stalls included.
    class WallScroll {
    public:
        // The walls' height change `frame` frames from now (negative: down).
        float shiftAt(int frame) const;
        // From the lower left segment's height and size and the walls' speed now.
        void predict(float lowerWallY, float wallHeight, float speed);
        // Whether this scroll, read `elapsed` frames after `earlier` was, goes on as `earlier`
        // predicted over the `frames` frames that follow (within a rounding's `tolerance`).
        bool continues(const WallScroll& earlier, int elapsed, int frames, float tolerance) const;

    private:
        std::vector<float> _shift;  // [frame]
        float _speed = 0.0f;        // at the end of the prediction
    };
    // Frames the scroll is predicted for (past the planning horizon and a leap); beyond them
    // it is taken as steady.
    static constexpr int kPredictedFrames = 128;

    struct Hazard {
        engine::Rect box;       // world box now
        engine::Vec2 velocity;  // points per frame: its own motion (on the wall when `scroll` is set)
        const WallScroll* scroll = nullptr;  // the walls' scroll it rides, or null
        int tag = 0;
        bool jumpDefeatable = false;
        bool onLeftWall = false;  // laser zones: the paparazzi stands on the left wall
        bool sliding = false;     // kills in the air as on a wall
        bool holdingZone = false;
        // Laser lights: lethal only in the frames of a flash; `flashPhase` is the frame (from
        // now, may be negative) the last observed flash started.
        bool flashes = false;
        int flashPhase = 0;
        // The standing paparazzi a laser zone or a laser light belongs to: knocking him down
        // (a leap into his zone from the other wall) takes both away.
        const void* paparazzi = nullptr;

        engine::Rect boxAt(int frame) const;
        // Whether it can hit in `frame` (from now): always, except a laser light between flashes.
        bool armedAt(int frame) const;
    };
    struct Prize {
        engine::Rect box;
        engine::Vec2 velocity;
        const WallScroll* scroll = nullptr;
        engine::Rect boxAt(int frame) const;
    };

    // Reads this frame's hazards and prizes from `game`. The hazards and prizes stay valid
    // until the next call.
    void observe(const QZGameManager& game);

    const std::vector<Hazard>& hazards() const { return _hazards; }
    const std::vector<Prize>& prizes() const { return _prizes; }
    // The walls' scroll the hazards and prizes riding the walls move with.
    const WallScroll& scroll() const { return _scroll; }
    long frame() const { return _frame; }

private:
    struct Seen {
        engine::Rect box;
        long frame = 0;
    };
    struct Camera {
        int flashCount = 0;
        long flashStart = 0;  // the frame the last flash began
    };
    engine::Vec2 velocityOf(const void* node, const engine::Rect& box, engine::Vec2 fallback);
    // The motion of a node hanging somewhere below the run's walls: on the wall, with the scroll.
    void setMotion(const engine::Node* node, const engine::Rect& box, engine::Vec2& velocity,
                   const WallScroll*& scroll, engine::Vec2 offWall);
    void observeWalls(const QZGameManager& game);
    void addPrize(const engine::Node* node, engine::Vec2 offWall);
    // The wall segment `node` hangs on (through its parents), or null.
    const engine::Node* wallOf(const engine::Node* node) const;
    void rememberSeen();

    std::vector<Hazard> _hazards;
    std::vector<Prize> _prizes;
    std::unordered_map<const void*, Seen> _seen;          // last frame's boxes
    std::unordered_map<const void*, Seen> _seenNow;       // this frame's
    std::unordered_map<const void*, Camera> _cameras;     // by camera node
    std::unordered_map<const void*, float> _wallHeights;  // the wall segments' y, by segment
    std::unordered_map<const void*, float> _wallSteps;    // their move in the last frame
    const void* _lowerWall = nullptr;                     // last frame's lower left segment
    WallScroll _scroll;
    long _frame = 0;
};
