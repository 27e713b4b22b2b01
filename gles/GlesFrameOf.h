// glesFrameOf: the GL ES renderer's frame for a FrameMapping, so the desktop window
// (--renderer gles), the phone's glue and the tests draw through the same mapping as the SDL
// renderer.
#pragma once

#include "engine/render/FrameMapping.h"
#include "gles/GlesFrame.h"

namespace gles {

inline GlesFrame glesFrameOf(const engine::FrameMapping& mapping) {
    return GlesFrame{mapping.designToPixelTransform(), mapping.getOutputPixels(), mapping.getShownPixels(),
                     mapping.getPixelsPerPointY()};
}

}  // namespace gles
