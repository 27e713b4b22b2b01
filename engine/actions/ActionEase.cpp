/*
 * Passes start, stop and eased progress on to a wrapped action, which is never stepped here, so
 * only the wrapper's clock runs.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

namespace engine {

bool ActionEase::initWithAction(FiniteTimeAction* action, const char* who) {
    if (!action) {
        Log::error("%s: a null action", who);
        return false;
    }
    _inner = action;
    // Copied once; a later change of the inner duration does not reach the wrapper.
    _duration = action->getDuration();
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    FiniteTimeAction::stop();
}

void ActionEase::update(float progress) { _inner->update(ease(progress)); }

}  // namespace engine
