// ScaleTo: scales the target to a scale (uniform or per axis) over a duration.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    ScaleTo() = default;
    void initScale(float duration, float scaleX, float scaleY);

    float _startX = 1.0f, _startY = 1.0f;
    float _endX = 1.0f, _endY = 1.0f;
    float _argumentX = 1.0f, _argumentY = 1.0f;  // the scales (or factors) given to create
};

}  // namespace engine
