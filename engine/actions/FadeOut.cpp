/*
 * A FadeTo with its end fixed at 0; starting and updating are inherited.
 */
#include "engine/actions/FadeOut.h"

#include "engine/base/Factory.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut;
    action->initFade(duration, 0);
    return finishCreate(action, true);
}

}  // namespace engine
