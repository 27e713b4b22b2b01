// Show: an instant action that shows the target.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class Show : public FiniteTimeAction {
public:
    static Show* create();

    void update(float progress) override;

private:
    Show() = default;
};

}  // namespace engine
