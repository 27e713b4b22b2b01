// CallFunc: an instant action that calls a function when reached.
//
// The function may stop or run actions, its own sequence included, and remove its node: the
// action and its target stay alive until the call returns.
#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace engine {

class CallFunc : public FiniteTimeAction {
public:
    static CallFunc* create(std::function<void()> function);

    void update(float progress) override;

private:
    CallFunc() = default;

    std::function<void()> _function;
};

}  // namespace engine
