// ImageReduction: a picture made smaller by averaging, for a renderer that cannot filter.
//
// SDL's software renderer samples textures at the nearest texel, so art drawn at half its
// size would lose every other column and row and its edges would stair-step. Reduced once to
// the size it is drawn at, each screen pixel shows the average of the texels it covers, as a
// filtering renderer would. Averages are taken with premultiplied alpha, so transparent texels
// never darken the edges of what they border.
#pragma once

#include "desktop/PngImage.h"

namespace desktop {

// `image` at `scale` (0 < scale < 1) of its size, each side at least one pixel: every pixel the
// average of the block of source pixels whose centres fall in it.
PngImage reducedImage(const PngImage& image, float scale);

}  // namespace desktop
