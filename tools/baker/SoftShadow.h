// SoftShadow: blurs a coverage mask so a shape's shadow (or glow) fades out softly.
//
// Three box blurs in a row approximate a Gaussian of the given radius; the mask keeps its
// size, so whatever blurs past its edge is lost (the frame's edge clips the shadow anyway).
#pragma once

#include <cstdint>
#include <vector>

namespace baker {

class SoftShadow {
public:
    // `mask` is `height` rows of `stride` bytes, `width` of them used; `radius` in pixels.
    static void blur(std::vector<std::uint8_t>& mask, int width, int height, int stride, double radius);

private:
    // One box blur of `box` pixels either side along a line of `count` samples `step` apart.
    static void boxLine(std::uint8_t* data, int count, int step, int box, std::vector<int>& scratch);
};

}  // namespace baker
