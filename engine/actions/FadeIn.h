// FadeIn: fades the target from its current opacity to full opacity (255) over a duration.
#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    FadeIn() = default;
};

}  // namespace engine
