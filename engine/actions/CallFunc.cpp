/*
 * Calls the stored function each time update runs; progress is ignored and an empty function does
 * nothing.
 */
#include "engine/actions/CallFunc.h"

#include "engine/base/Factory.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc;
    action->_function = std::move(function);
    return finishCreate(action, true);
}

void CallFunc::update(float) {
    if (_function) _function();
}

}  // namespace engine
