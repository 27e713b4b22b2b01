/*
 * A FadeTo with its end fixed at 255; starting and updating are inherited.
 */
#include "engine/actions/FadeIn.h"

#include "engine/base/Factory.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn;
    action->initFade(duration, 255);
    return finishCreate(action, true);
}

}  // namespace engine
