// Hide: an instant action that hides the target.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class Hide : public FiniteTimeAction {
public:
    static Hide* create();

    void update(float progress) override;

private:
    Hide() = default;
};

}  // namespace engine
