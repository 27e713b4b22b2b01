// Shake: jolts the target's drawing about its place for a duration, dying away to rest.
//
// Only the target's draw offset moves (Node::setDrawOffset): its position, bounding box and
// world transform stay as they are, so a shake never moves what collides or is touched. The
// jolt is a fixed pattern of two sines (no random draw), `amplitude` points at its start and
// falling linearly to zero at the end; a shake stopped early puts the offset back to zero.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class Shake : public FiniteTimeAction {
public:
    // Jolts per second along x; y runs a little slower, so the path is no straight line.
    static constexpr float kJoltsPerSecond = 30.0f;
    static constexpr float kVerticalShare = 0.77f;

    static Shake* create(float duration, float amplitude);

    void update(float progress) override;
    void stop() override;

protected:
    Shake() = default;

private:
    float _amplitude = 0.0f;
};

}  // namespace engine
