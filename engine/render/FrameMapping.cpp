/*
 * Builds the design-to-pixel transform in two steps, frame units first and then the renderer's
 * pixel density. The inverse and the shown pixel area are derived from that one transform, so both
 * directions and the border test agree.
 */
#include "engine/render/FrameMapping.h"

namespace engine {

FrameMapping FrameMapping::fromResolution(const DesignResolution& fit, Size outputPixels) {
    const Size& frame = fit.getFrameSize();
    // Falling back to the frame's size makes both densities 1.
    if (outputPixels.width <= 0.0f || outputPixels.height <= 0.0f) outputPixels = frame;
    float densityX = outputPixels.width / frame.width;
    float densityY = outputPixels.height / frame.height;
    // With a frame 400 high, viewport y −50 and scale 2, design y 25 lands at 400 + 50 − 50 = 400,
    // the frame's bottom edge.
    const Rect& viewport = fit.getViewport();  // frame units, from the bottom-left
    // Frame x = viewport.x + design.x × scaleX; frame y (down) = height − viewport.y − design.y × scaleY.
    AffineTransform toFrame{
        fit.getScaleX(), 0.0f, 0.0f, -fit.getScaleY(), viewport.origin.x, frame.height - viewport.origin.y};
    FrameMapping mapping;
    mapping._toPixel = AffineTransform::scale(densityX, densityY) * toFrame;
    mapping._toDesign = mapping._toPixel.inverse();
    mapping._output = outputPixels;
    mapping._shownDesign = fit.getShownRect();
    mapping._shownPixels = mapping._toPixel.applyToRect(mapping._shownDesign);
    return mapping;
}

bool FrameMapping::showsPixel(Vec2 pixel) const {
    return pixel.x >= _shownPixels.getMinX() - kEdgeTolerance &&
           pixel.x <= _shownPixels.getMaxX() + kEdgeTolerance &&
           pixel.y >= _shownPixels.getMinY() - kEdgeTolerance &&
           pixel.y <= _shownPixels.getMaxY() + kEdgeTolerance;
}

}  // namespace engine
