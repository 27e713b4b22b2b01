// QZWorldView: what the autopilot sees of the live run, frame by frame, and how it moves.
//
// `observe` reads the run through its public state only (the managers' lists, the hero, the
// walls' speed) and never changes it. Each frame it lists the hazards (every obstacle the
// collision test walks, the sliding obstacles, and the standing paparazzis' laser lights,
// whether their flash is on or not) and the prizes (hearts, tokens, pattern hearts, pickups),
// each with its box in world space and a velocity in points per frame: the change of its box
// since the last frame when it was seen then, else the walls' scroll. A laser light is lethal
// only while its camera flashes; the flashes are timed from the frame the camera's flash count
// last grew, on the camera's fixed cycle. Nodes are remembered by address for one frame only,
// so a freed node is never read. Main thread only.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"

class QZGameManager;

class QZWorldView {
public:
    // The camera cycle of a standing paparazzi, in frames of 1/60 s (0.5 s on, 0.9 s off).
    static constexpr int kFlashOnFrames = 30;
    static constexpr int kFlashPeriodFrames = 84;
    // Frames of doubt either side of a predicted flash edge.
    static constexpr int kFlashEdgeSlack = 2;

    struct Hazard {
        engine::Rect box;       // world box now
        engine::Vec2 velocity;  // points per frame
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
        engine::Rect boxAt(int frame) const;
    };

    // Reads this frame's hazards and prizes from `game`.
    void observe(const QZGameManager& game);

    const std::vector<Hazard>& hazards() const { return _hazards; }
    const std::vector<Prize>& prizes() const { return _prizes; }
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
    void rememberSeen();

    std::vector<Hazard> _hazards;
    std::vector<Prize> _prizes;
    std::unordered_map<const void*, Seen> _seen;       // last frame's boxes
    std::unordered_map<const void*, Seen> _seenNow;    // this frame's
    std::unordered_map<const void*, Camera> _cameras;  // by camera node
    long _frame = 0;
};
