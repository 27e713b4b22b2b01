/*
 * Reuses the interpolation of ScaleTo and changes only the end scale.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/base/Factory.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy;
    action->initScale(duration, factorX, factorY);
    return finishCreate(action, true);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Must follow the base call, which reads the start scale: from 2, a factor of 1.5 ends at 3.
    _endX = _startX * _argumentX;
    _endY = _startY * _argumentY;
}

}  // namespace engine
