/*
 * Walks two equally sized images once, summing the plain channel differences for the mean,
 * counting the pixels that no one-pixel shift explains, and painting the gained diff image. The
 * shift search runs only on pixels already past the threshold, so the mean and the diff image
 * still include differences the share leaves out.
 */
#include "tests/gles/ImageDifference.h"

#include <algorithm>
#include <cstdlib>

namespace glestest {

namespace {

int channelDistance(engine::Color4B p, engine::Color4B q) {
    return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
}

// Whether no pixel of `other` within the shift radius of (x, y) is near `image`'s pixel there.
bool differsBeyondAShift(const engine::PngImage& image, const engine::PngImage& other, int x, int y,
                         int threshold) {
    const engine::Color4B p = image.pixel(x, y);
    const int r = ImageDifference::kShiftRadius;
    // The window is clamped to `other`, so a corner pixel is compared with 4 pixels instead of 9.
    for (int v = std::max(0, y - r); v <= std::min(other.getHeight() - 1, y + r); ++v)
        for (int u = std::max(0, x - r); u <= std::min(other.getWidth() - 1, x + r); ++u)
            if (channelDistance(p, other.pixel(u, v)) <= threshold) return false;
    return true;
}

}  // namespace

ImageDifference ImageDifference::between(const engine::PngImage& a, const engine::PngImage& b,
                                         int pixelThreshold) {
    ImageDifference result;
    // Two empty images also land here, which keeps the divisions below from a zero pixel count;
    // `diff` stays default-constructed.
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight() || a.isEmpty()) {
        result.meanAbsolute = 255.0;
        result.differingShare = 1.0;
        return result;
    }
    result.diff = engine::PngImage(a.getWidth(), a.getHeight(), {0, 0, 0, 255});
    long long total = 0;
    long long differing = 0;
    for (int y = 0; y < a.getHeight(); ++y) {
        for (int x = 0; x < a.getWidth(); ++x) {
            const engine::Color4B p = a.pixel(x, y), q = b.pixel(x, y);
            const int dr = std::abs(p.r - q.r), dg = std::abs(p.g - q.g), db = std::abs(p.b - q.b);
            total += dr + dg + db;
            // Both directions are needed: where only `a` has a thin line, the background pixel of
            // `b` finds background beside the line in `a`, and only the search from `a` finds no
            // match.
            if (std::max({dr, dg, db}) > pixelThreshold && (differsBeyondAShift(a, b, x, y, pixelThreshold) ||
                                                            differsBeyondAShift(b, a, x, y, pixelThreshold)))
                ++differing;
            // With a gain of 4, a difference of 63 shows as 252 and anything from 64 up is clipped
            // to 255.
            auto gained = [](int d) { return static_cast<uint8_t>(std::min(255, d * kDiffGain)); };
            result.diff.setPixel(x, y, {gained(dr), gained(dg), gained(db), 255});
        }
    }
    const double pixels = static_cast<double>(a.getWidth()) * a.getHeight();
    result.meanAbsolute = static_cast<double>(total) / (pixels * 3.0);
    result.differingShare = static_cast<double>(differing) / pixels;
    return result;
}

}  // namespace glestest
