// DelayTime: does nothing for a duration (a pause inside a sequence).
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float duration);

private:
    DelayTime() = default;
};

}  // namespace engine
