// MoveTo: moves the target to a position over a duration (stacking as MoveBy does).
#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;

private:
    MoveTo() = default;

    Vec2 _destination;
};

}  // namespace engine
