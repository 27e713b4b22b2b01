// glesFrameOf: the GL ES renderer's frame for a FrameMapping, so the window (--renderer gles)
// and the tests draw through the same mapping as the SDL renderer.
#pragma once

#include "desktop/FrameMapping.h"
#include "gles/GlesFrame.h"

namespace desktop {

inline gles::GlesFrame glesFrameOf(const desktop::FrameMapping& mapping) {
    return gles::GlesFrame{mapping.designToPixelTransform(), mapping.getOutputPixels(),
                           mapping.getShownPixels(), mapping.getPixelsPerPointY()};
}

}  // namespace desktop
