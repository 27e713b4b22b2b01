// FadeOut: fades the target from its current opacity to transparent (0) over a duration.
#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    FadeOut() = default;
};

}  // namespace engine
