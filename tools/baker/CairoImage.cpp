/*
 * Converts pixel by pixel in both directions, dividing the colours by alpha on the way to a canvas
 * and multiplying them on the way back. Rows are reached through cairo's stride.
 */
#include "tools/baker/CairoImage.h"

#include <cairo.h>

#include <algorithm>

namespace baker {

Canvas CairoImage::toCanvas(cairo_surface_t* surface) {
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Canvas canvas(width, height);
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may exceed width * 4, so the row address is computed before
        // the cast to 32-bit words.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const int a = static_cast<int>(p >> 24);
            // A transparent pixel has no colour to recover, and skipping it avoids a division by
            // zero below.
            if (a == 0) continue;
            // Adding a / 2 rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. The cap handles a channel larger than its alpha, which would overflow a byte.
            auto straight = [a](std::uint32_t c) {
                return static_cast<std::uint8_t>(
                    std::min(255, (static_cast<int>(c & 0xff) * 255 + a / 2) / a));
            };
            canvas.setPixel(
                x, y, Rgba{straight(p >> 16), straight(p >> 8), straight(p), static_cast<std::uint8_t>(a)});
        }
    }
    return canvas;
}

cairo_surface_t* CairoImage::fromCanvas(const Canvas& canvas) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, canvas.width(), canvas.height());
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < canvas.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgba c = canvas.pixel(x, y);
            auto pre = [&c](std::uint8_t v) { return static_cast<std::uint32_t>((v * c.a + 127) / 255); };
            row[x] = static_cast<std::uint32_t>(c.a) << 24 | pre(c.r) << 16 | pre(c.g) << 8 | pre(c.b);
        }
    }
    // Tells cairo that the pixels were changed directly, so it does not rely on cached contents.
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace baker
