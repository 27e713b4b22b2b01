/*
 * Passes the stored flag to the target on each update, ignoring progress; the flag is set, not
 * toggled.
 */
#include "engine/actions/FlipX.h"

#include "engine/base/Factory.h"
#include "engine/scene/Node.h"

namespace engine {

FlipX* FlipX::create(bool flipped) {
    auto* action = new FlipX;
    action->_flipped = flipped;
    return finishCreate(action, true);
}

void FlipX::update(float) { _target->setFlippedX(_flipped); }

}  // namespace engine
