// FrameMapping: design points to window pixels and back, as the director fits the design area.
//
// The director's DesignResolution says how design points land on the frame (the window, in
// its own units): a scale per axis and the viewport, the design area's place in the frame.
// Under NO_BORDER the viewport is larger than the frame on one axis and its origin negative,
// so the visible part of the design area fills the window exactly. Design points are y-up from
// the design area's bottom-left; pixels are y-down from the window's top-left, as SDL reports
// them. The renderer may have more pixels than the window has units (high-density screens):
// `outputPixels` gives the renderer's size, and both directions account for the ratio.
// A plain value: rebuild it whenever the frame or the design resolution changes.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/DesignResolution.h"

namespace desktop {

class FrameMapping {
public:
    // The identity on a 1×1 frame (until a real fit is known).
    FrameMapping() = default;
    // The mapping of `fit` drawn onto a renderer of `outputPixels` (its frame size when zero).
    static FrameMapping fromResolution(const engine::DesignResolution& fit, engine::Size outputPixels = {});

    // A design point as a renderer pixel (y down).
    engine::Vec2 designToPixel(engine::Vec2 design) const { return _toPixel.apply(design); }
    // A renderer pixel (y down) as a design point.
    engine::Vec2 pixelToDesign(engine::Vec2 pixel) const { return _toDesign.apply(pixel); }
    // The whole design -> pixel transform (drawing composes it with each command's).
    const engine::AffineTransform& designToPixelTransform() const { return _toPixel; }
    // Renderer pixels per design point, per axis (positive).
    float getPixelsPerPointX() const { return _toPixel.a; }
    float getPixelsPerPointY() const { return -_toPixel.d; }
    // The renderer's size in pixels.
    const engine::Size& getOutputPixels() const { return _output; }

private:
    engine::AffineTransform _toPixel;
    engine::AffineTransform _toDesign;
    engine::Size _output{1.0f, 1.0f};
};

}  // namespace desktop
