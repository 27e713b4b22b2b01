// MoveBy: moves the target by a distance over a duration.
//
// Moves stack: a change made to the target's position while the move runs (by game code or a
// second move) is kept and carried along, so two moves at once add up. Without such a change
// the move ends exactly on its end position.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    MoveBy() = default;
    void initMove(float duration, const Vec2& delta);

    Vec2 _startPosition;
    Vec2 _delta;
    Vec2 _endPosition;

private:
    Vec2 _previousPosition;  // where this move last put the target
    Vec2 _drift;             // position changes made by others since the start
};

}  // namespace engine
