// FrameMapping: design points to window pixels and back, as the director fits the design area.
//
// The director's DesignResolution says how design points land on the frame (the window, in
// its own units): a scale per axis and the viewport, the design area's place in the frame.
// Under NO_BORDER the viewport is larger than the frame on one axis and its origin negative,
// so the visible part of the design area fills the window exactly. Design points are y-up from
// the design area's bottom-left; pixels are y-down from the window's top-left, as SDL reports
// them. The renderer may have more pixels than the window has units (high-density screens):
// `outputPixels` gives the renderer's size, and both directions account for the ratio.
// Under a letterbox (the whole design area shown on a frame of another shape) the frame has
// borders beside it; `getShownPixels` is the part of the renderer the design area's shown part
// covers, so drawing can be cut to it and touches on the borders told apart.
// A plain value: rebuild it whenever the frame or the design resolution changes.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/DesignResolution.h"

namespace engine {

class FrameMapping {
public:
    static constexpr float kEdgeTolerance = 0.5f;  // pixels

    // The identity on a 1×1 frame (until a real fit is known).
    FrameMapping() = default;
    // The mapping of `fit` drawn onto a renderer of `outputPixels` (its frame size when zero).
    static FrameMapping fromResolution(const DesignResolution& fit, Size outputPixels = {});

    // A design point as a renderer pixel (y down).
    Vec2 designToPixel(Vec2 design) const { return _toPixel.apply(design); }
    // A renderer pixel (y down) as a design point.
    Vec2 pixelToDesign(Vec2 pixel) const { return _toDesign.apply(pixel); }
    // The whole design -> pixel transform (drawing composes it with each command's).
    const AffineTransform& designToPixelTransform() const { return _toPixel; }
    // Renderer pixels per design point, per axis (positive).
    float getPixelsPerPointX() const { return _toPixel.a; }
    float getPixelsPerPointY() const { return -_toPixel.d; }
    // The renderer's size in pixels.
    const Size& getOutputPixels() const { return _output; }
    // The part of the design area that shows, in design points, and where it lands in pixels
    // (y down; the whole output under a crop).
    const Rect& getShownDesign() const { return _shownDesign; }
    const Rect& getShownPixels() const { return _shownPixels; }
    // Whether a renderer pixel (y down) lies on the design area's shown part, give or take
    // kEdgeTolerance pixels (a window's edge pixel shows the area's edge).
    bool showsPixel(Vec2 pixel) const;

private:
    AffineTransform _toPixel;
    AffineTransform _toDesign;
    Size _output{1.0f, 1.0f};
    Rect _shownDesign{0.0f, 0.0f, 1.0f, 1.0f};
    Rect _shownPixels{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
