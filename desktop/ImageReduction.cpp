/*
 * Shrinks a picture by cutting the source into one block of texels per target pixel and averaging
 * each block. Colours are summed weighted by their alpha and divided by the alpha sum, while alpha
 * is averaged over the texel count.
 */
#include "desktop/ImageReduction.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// The source columns (or rows) whose centres fall in target pixel `index` of `target`.
void blockOf(int index, int source, int target, int& first, int& end) {
    // Neighbouring blocks share their bounds, so no texel is skipped or counted twice when
    // shrinking: 5 columns into 3 gives 0..1, 1..3 and 3..5, ends excluded. The product is widened
    // so it cannot overflow an int.
    first = static_cast<int>(static_cast<long long>(index) * source / target);
    // A block holds at least one texel, so the count divided by later is never zero.
    end = std::max(first + 1, static_cast<int>(static_cast<long long>(index + 1) * source / target));
}

}  // namespace

PngImage reducedImage(const PngImage& image, float scale) {
    int width = std::max(1, static_cast<int>(std::ceil(static_cast<float>(image.getWidth()) * scale)));
    int height = std::max(1, static_cast<int>(std::ceil(static_cast<float>(image.getHeight()) * scale)));
    if (image.isEmpty() || (width >= image.getWidth() && height >= image.getHeight())) return image;
    PngImage reduced(width, height);
    const uint8_t* source = image.bytes().data();
    uint8_t* out = reduced.bytes().data();
    for (int y = 0; y < height; ++y) {
        int top = 0;
        int bottom = 0;
        blockOf(y, image.getHeight(), height, top, bottom);
        for (int x = 0; x < width; ++x) {
            int left = 0;
            int right = 0;
            blockOf(x, image.getWidth(), width, left, right);
            unsigned long sum[4] = {0, 0, 0, 0};  // red, green and blue premultiplied; alpha
            for (int sy = top; sy < bottom; ++sy) {
                const uint8_t* texel = source + (static_cast<std::size_t>(sy) * image.getWidth() + left) * 4;
                for (int sx = left; sx < right; ++sx, texel += 4) {
                    for (int c = 0; c < 3; ++c) sum[c] += static_cast<unsigned long>(texel[c]) * texel[3];
                    sum[3] += texel[3];
                }
            }
            unsigned long count = static_cast<unsigned long>((bottom - top) * (right - left));
            uint8_t* pixel = out + (static_cast<std::size_t>(y) * width + x) * 4;
            // Half the divisor is added to round to nearest. Opaque red beside a clear texel gives
            // red 65152 / 255 = 255 and alpha 256 / 2 = 128. A fully clear block has no alpha to
            // divide by and becomes black.
            for (int c = 0; c < 3; ++c)
                pixel[c] = sum[3] == 0 ? 0 : static_cast<uint8_t>((sum[c] + sum[3] / 2) / sum[3]);
            pixel[3] = static_cast<uint8_t>((sum[3] + count / 2) / count);
        }
    }
    return reduced;
}

}  // namespace desktop
