// QZHeroPath: where the hero's hit box will be, frame by frame, on a wall and through a leap.
//
// The box is the one the collision test uses: origin at the hero's position, the size of his
// current frame (the wall frame while running, the leap frame in the air), and, facing left
// (on the right wall, or leaving it), widened to the left by its width, as the test widens it
// whenever a collectible is out (assumed always: a wider box only makes the plan safer).
// A leap's boxes start from the two moves of the hero's jump (to the apex, then across, in
// equal halves); every leap the autopilot watches replaces them with the boxes it saw, frame
// by frame, so the plan follows the engine's own steps. Step 1 is the frame of the tap.
#pragma once

#include <array>
#include <vector>

#include "engine/base/Geometry.h"

class QZGameManager;
class QZCharacterSprite;

class QZHeroPath {
public:
    // Frames of a leap before it is watched: 0.15 s up and 0.15 s across at 60 frames a second.
    static constexpr int kHalfLeapFrames = 9;

    // Takes the walls' geometry and the two frames' sizes from the live run.
    void calibrate(const QZGameManager& game, const QZCharacterSprite& hero);
    bool calibrated() const { return _calibrated; }

    // The box on the wall of `leftSide`.
    engine::Rect wallBox(bool leftSide) const;
    // The box `step` frames into a leap from the wall of `leavingLeft` (1 ... leapFrames);
    // the last step is the landed hero on the other wall.
    engine::Rect leapBox(bool leavingLeft, int step) const;
    int leapFrames(bool leavingLeft) const { return static_cast<int>(_leaps[leavingLeft].size()); }

    // What was seen of a leap: the hero's boxes from the tap's frame to the landed frame.
    void learnLeap(bool leavingLeft, const std::vector<engine::Rect>& boxes);
    // The collision test's box of the hero as he stands now.
    static engine::Rect boxOf(const QZCharacterSprite& hero);

private:
    static engine::Rect widenedIfFacingLeft(engine::Rect box, bool facingLeft);

    bool _calibrated = false;
    std::array<engine::Rect, 2> _wallBoxes;           // [leftSide]
    std::array<std::vector<engine::Rect>, 2> _leaps;  // [leavingLeft], steps 1.. as boxes
};
