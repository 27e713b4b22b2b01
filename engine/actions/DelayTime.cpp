/*
 * Only sets a duration; the inherited empty update leaves the target untouched.
 */
#include "engine/actions/DelayTime.h"

#include "engine/base/Factory.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime;
    action->_duration = duration;
    return finishCreate(action, true);
}

}  // namespace engine
