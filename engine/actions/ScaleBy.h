// ScaleBy: multiplies the target's scale by a factor (uniform or per axis) over a duration.
#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;

private:
    ScaleBy() = default;
};

}  // namespace engine
