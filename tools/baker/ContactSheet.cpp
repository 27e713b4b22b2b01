/*
 * Draws a grid of labelled pictures on a cairo surface and hands it back as a Canvas. The
 * picture's size follows from the number of cells, so that is worked out first. Paint goes down
 * from back to front: background, title, then for each cell the checkerboard, the scaled art and
 * two lines of text. Each cell's art pointer must be set, as it is dereferenced without a test.
 */
#include "tools/baker/ContactSheet.h"

#include <cairo.h>

#include <algorithm>

#include "tools/baker/CairoImage.h"

namespace baker {

namespace {

constexpr int kMargin = 10;
constexpr int kChecker = 10;
constexpr double kMaxUpscale = 2.0;

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The clip confines cairo_paint, which would otherwise cover the whole surface; cairo_restore
    // lifts it again.
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.62, 0.62, 0.62);
    for (int row = 0; row * kChecker < h; ++row) {
        // Even rows fill columns 0, 2, 4 and odd rows 1, 3, 5; the squares gather in one path that
        // a single cairo_fill paints.
        for (int col = row % 2; col * kChecker < w; col += 2)
            cairo_rectangle(cr, x + col * kChecker, y + row * kChecker, kChecker, kChecker);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws in the current source colour, so callers set that first; y is the text's baseline, not its
// top.
void label(cairo_t* cr, const std::string& text, double x, double y, double size, double maxWidth) {
    cairo_select_font_face(cr, ContactSheet::kLabelFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // Long names shrink to their cell rather than run into the next one.
    if (extents.x_advance > maxWidth) cairo_set_font_size(cr, size * maxWidth / extents.x_advance);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

Canvas ContactSheet::compose(const std::string& title, const std::vector<ContactCell>& cells) {
    // Rounds up: 13 cells give (13 + 5) / 6 = 3 rows, and no cells give 0 rows, leaving just the
    // title.
    const int rows = static_cast<int>((cells.size() + kColumns - 1) / kColumns);
    const int cellHeight = kArtHeight + kLabelHeight;
    const int width = kColumns * kCellWidth + 2 * kMargin;
    const int height = kTitleHeight + rows * cellHeight + kMargin;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.14, 0.14, 0.16);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    label(cr, title, kMargin, kTitleHeight - 18, 28, width - 2 * kMargin);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Canvas& art = *cells[i].art;
        const double x = kMargin + static_cast<double>(i % kColumns) * kCellWidth;
        const double y = kTitleHeight + static_cast<double>(i / kColumns) * cellHeight;
        const double boxW = kCellWidth - kMargin, boxH = kArtHeight - kMargin;
        checkerboard(cr, x, y, boxW, boxH);
        // The tightest limit wins: art of 420 x 170 in the 210 x 170 box gets min(0.5, 1, 2) =
        // 0.5, while 10 x 10 art stops at 2.
        const double scale = std::min({boxW / art.width(), boxH / art.height(), kMaxUpscale});
        cairo_surface_t* image = CairoImage::fromCanvas(art);
        cairo_save(cr);
        // Moving before scaling keeps this centring offset in sheet pixels; the save and restore
        // around it stop one cell's scale from carrying into the next.
        cairo_translate(cr, x + (boxW - art.width() * scale) / 2, y + (boxH - art.height() * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(image);
        cairo_set_source_rgb(cr, 1, 1, 1);
        label(cr, cells[i].name, x, y + kArtHeight + 6, 15, boxW);
        cairo_set_source_rgb(cr, 0.7, 0.7, 0.75);
        label(cr, std::to_string(art.width()) + " x " + std::to_string(art.height()), x, y + kArtHeight + 26,
              13, boxW);
    }
    cairo_destroy(cr);
    // Pending drawing has to reach the surface's pixels before they are converted, and the surface
    // must live until that is done.
    cairo_surface_flush(surface);
    Canvas canvas = CairoImage::toCanvas(surface);
    cairo_surface_destroy(surface);
    return canvas;
}

}  // namespace baker
