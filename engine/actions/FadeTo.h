// FadeTo: changes the target's opacity to a value (0-255) over a duration.
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    FadeTo() = default;
    void initFade(float duration, uint8_t opacity);

private:
    uint8_t _start = 255;
    uint8_t _end = 255;
};

}  // namespace engine
