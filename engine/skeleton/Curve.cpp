#include "engine/skeleton/Curve.h"

#include <algorithm>

namespace engine::skeleton {
namespace {

// One coordinate of the cubic from 0 to 1 through the control values p1 and p2.
float cubic(float p1, float p2, float t) {
    float u = 1.0f - t;
    return 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t;
}

}  // namespace

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve curve(Kind::Bezier);
    cx1 = std::clamp(cx1, 0.0f, 1.0f);
    cx2 = std::clamp(cx2, 0.0f, 1.0f);
    for (int i = 0; i <= kSegments; ++i) {
        float t = static_cast<float>(i) / kSegments;
        curve._x[i] = cubic(cx1, cx2, t);
        curve._y[i] = cubic(cy1, cy2, t);
    }
    return curve;
}

float Curve::apply(float percent) const {
    percent = std::clamp(percent, 0.0f, 1.0f);
    switch (_kind) {
        case Kind::Linear: return percent;
        case Kind::Stepped: return percent >= 1.0f ? 1.0f : 0.0f;
        case Kind::Bezier: break;
    }
    int i = 1;
    while (i < kSegments && _x[i] < percent) ++i;
    float span = _x[i] - _x[i - 1];
    float f = span > 0.0f ? (percent - _x[i - 1]) / span : 1.0f;
    return _y[i - 1] + (_y[i] - _y[i - 1]) * f;
}

}  // namespace engine::skeleton
