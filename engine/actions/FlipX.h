// FlipX: an instant action that calls the target's setFlippedX (a sprite mirrors its image).
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class FlipX : public FiniteTimeAction {
public:
    static FlipX* create(bool flipped);

    void update(float progress) override;

private:
    FlipX() = default;

    bool _flipped = false;
};

}  // namespace engine
