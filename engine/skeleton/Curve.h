// Curve: how a keyed value moves from one key to the next.
//
// A curve maps the fraction of the key interval that has passed (0..1) to the fraction of the
// value change applied (0..1 for the usual eases; a Bézier may overshoot on y). Linear is the
// default; stepped holds the first key's value until the next key; a Bézier runs from (0, 0)
// to (1, 1) through two control points and is solved for x (time). The Bézier is solved once,
// when it is read, at kSegments + 1 evenly spaced times, so evaluating it each frame is one
// table look-up and a blend, and never allocates. Control x values are clamped to 0..1,
// which keeps x increasing along the curve.
#pragma once

#include <algorithm>
#include <array>

namespace engine::skeleton {

class Curve {
public:
    static constexpr int kSegments = 16;  // straight pieces a Bézier is drawn with

    static Curve linear() { return Curve(Kind::Linear); }
    static Curve stepped() { return Curve(Kind::Stepped); }
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);

    // The value fraction at `percent` of the interval (clamped to 0..1). Inline: every keyed
    // value of every posed skeleton passes here each frame.
    float apply(float percent) const {
        percent = std::clamp(percent, 0.0f, 1.0f);
        if (_kind == Kind::Linear) return percent;
        if (_kind == Kind::Stepped) return percent >= 1.0f ? 1.0f : 0.0f;
        float scaled = percent * kSegments;
        int i = std::min(static_cast<int>(scaled), kSegments - 1);
        return _y[i] + (_y[i + 1] - _y[i]) * (scaled - static_cast<float>(i));
    }
    bool isStepped() const { return _kind == Kind::Stepped; }
    bool operator==(const Curve& other) const { return _kind == other._kind && _y == other._y; }

private:
    enum class Kind { Linear, Stepped, Bezier };
    explicit Curve(Kind kind) : _kind(kind) {}

    Kind _kind;
    std::array<float, kSegments + 1> _y{};  // the Bézier's value at percent i / kSegments
};

}  // namespace engine::skeleton
