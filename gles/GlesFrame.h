// GlesFrame: where one frame's design points land in the GL output, as the backend fits them.
//
// The renderer needs only the design -> pixel transform (pixels y down from the output's
// top-left, as the window and touches count them), the output's size in pixels, the part of
// the output the design area's shown part covers (nothing is drawn outside it, so a
// letterbox's borders stay clear) and the vertical pixels per point (it picks the size text
// is rasterised at). The desktop builds one from its FrameMapping; the phone's glue from the
// surface's size and the director's design resolution. A plain value.
#pragma once

#include "engine/base/Geometry.h"

namespace gles {

struct GlesFrame {
    engine::AffineTransform designToPixel;
    engine::Size outputPixels{1.0f, 1.0f};
    engine::Rect shownPixels{0.0f, 0.0f, 1.0f, 1.0f};
    float pixelsPerPoint = 1.0f;
};

}  // namespace gles
