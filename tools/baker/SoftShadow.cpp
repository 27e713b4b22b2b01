#include "tools/baker/SoftShadow.h"

#include <algorithm>
#include <cmath>

namespace baker {

namespace {
constexpr int kPasses = 3;
}

void SoftShadow::boxLine(std::uint8_t* data, int count, int step, int box, std::vector<int>& scratch) {
    scratch.assign(static_cast<std::size_t>(count) + 1, 0);
    for (int i = 0; i < count; ++i) scratch[i + 1] = scratch[i] + data[i * step];
    const int window = 2 * box + 1;
    for (int i = 0; i < count; ++i) {
        // Samples beyond the ends count as empty, so an edge fades rather than smears.
        const int low = std::max(0, i - box), high = std::min(count, i + box + 1);
        data[i * step] = static_cast<std::uint8_t>((scratch[high] - scratch[low] + window / 2) / window);
    }
}

void SoftShadow::blur(std::vector<std::uint8_t>& mask, int width, int height, int stride, double radius) {
    // Each pass of a box of half-width b has variance ((2b+1)^2 - 1) / 12; three of them
    // together come close to a Gaussian whose sigma is half the radius.
    const double sigma = radius / 2.0;
    const int box = static_cast<int>(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0));
    if (box < 1) return;
    std::vector<int> scratch;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (int y = 0; y < height; ++y)
            boxLine(&mask[static_cast<std::size_t>(y) * stride], width, 1, box, scratch);
        for (int x = 0; x < width; ++x) boxLine(&mask[x], height, stride, box, scratch);
    }
}

}  // namespace baker
