/*
 * A MoveBy whose distance is worked out at start.
 */
#include "engine/actions/MoveTo.h"

#include "engine/base/Factory.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo;
    action->initMove(duration, Vec2());
    action->_destination = position;
    return finishCreate(action, true);
}

void MoveTo::startWithTarget(Node* target) {
    // Must run first: it reads the start position that the delta needs. The end position it sets
    // is replaced below.
    MoveBy::startWithTarget(target);
    _delta = _destination - _startPosition;
    _endPosition = _destination;
}

}  // namespace engine
