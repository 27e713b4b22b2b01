// ImageDifference: how far two renderings of the same frame are apart, and a picture of where.
//
// Over the red, green and blue channels (alpha is the output's business, not the picture's):
// the mean absolute difference per channel (0..255), and the share of pixels that differ
// beyond a pixel's shift: a pixel of either image counts when no pixel of the other within
// kShiftRadius pixels is within `pixelThreshold` on every channel. Two rasterisers that put an
// edge half a pixel apart then agree, while anything drawn in another place, colour or shape
// does not. The diff image shows each pixel's plain differences multiplied by kDiffGain
// (opaque, black where the images agree). Images of different sizes differ completely.
#pragma once

#include "engine/render/PngImage.h"

namespace glestest {

struct ImageDifference {
    static constexpr int kDiffGain = 4;
    static constexpr int kShiftRadius = 1;  // pixels

    double meanAbsolute = 0.0;    // per channel, 0..255
    double differingShare = 0.0;  // 0..1, beyond a shift of kShiftRadius
    engine::PngImage diff;

    static ImageDifference between(const engine::PngImage& a, const engine::PngImage& b, int pixelThreshold);
};

}  // namespace glestest
