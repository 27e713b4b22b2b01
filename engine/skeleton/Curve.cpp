#include "engine/skeleton/Curve.h"

#include <algorithm>

namespace engine::skeleton {
namespace {

// One coordinate of the cubic from 0 to 1 through the control values p1 and p2.
float cubic(float p1, float p2, float t) {
    float u = 1.0f - t;
    return 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t;
}

// Halvings of the time interval when solving for a sample: 2^-24 is below float precision.
constexpr int kBisections = 24;

}  // namespace

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve curve(Kind::Bezier);
    cx1 = std::clamp(cx1, 0.0f, 1.0f);
    cx2 = std::clamp(cx2, 0.0f, 1.0f);
    for (int i = 0; i <= kSegments; ++i) {
        // x(t) never decreases: bisect for the t that reaches this percent.
        float percent = static_cast<float>(i) / kSegments, low = 0.0f, high = 1.0f;
        for (int step = 0; step < kBisections; ++step) {
            float mid = (low + high) / 2;
            (cubic(cx1, cx2, mid) < percent ? low : high) = mid;
        }
        curve._y[i] = cubic(cy1, cy2, (low + high) / 2);
    }
    return curve;
}

}  // namespace engine::skeleton
