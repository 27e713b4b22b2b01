/*
 * Paints a drawing on a clear cairo surface and returns it as a Canvas. Shapes are painted in list
 * order, so later ones cover earlier ones, and a shape's repeats become offsets painted one by
 * one. For each copy the shadow comes first, through a mask of its own; then the placement is set,
 * the path traced, and fill, gloss and outline all work on that same current path. Each of these
 * steps must therefore leave the path in place for the next.
 */
#include "tools/baker/ArtPainter.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <functional>
#include <vector>

#include "tools/baker/CairoImage.h"
#include "tools/baker/SoftShadow.h"

namespace baker {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The gloss fades out at this fraction of the shape's height.
constexpr double kGlossDepth = 0.55;

double unit(std::uint8_t c) { return c / 255.0; }

void setColour(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, unit(c.r), unit(c.g), unit(c.b), unit(c.a)); }

void addStops(cairo_pattern_t* pattern, const std::vector<Rgba>& stops) {
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const Rgba c = stops[i];
        cairo_pattern_add_color_stop_rgba(pattern, static_cast<double>(i) / (stops.size() - 1), unit(c.r),
                                          unit(c.g), unit(c.b), unit(c.a));
    }
}

// Calls `each(dx, dy)` for every copy the shape's repeats make.
void forEachCopy(const std::vector<ArtRepeat>& repeats, std::size_t level, double dx, double dy,
                 const std::function<void(double, double)>& each) {
    if (level == repeats.size()) {
        each(dx, dy);
        return;
    }
    const ArtRepeat& r = repeats[level];
    // Each level adds its own steps to the offset so far: 3 steps of dx 10 and then 2 of dy 20
    // make 6 copies, the last at (20, 20). A count of 0 paints nothing.
    for (int i = 0; i < r.count; ++i) forEachCopy(repeats, level + 1, dx + i * r.dx, dy + i * r.dy, each);
}

}  // namespace

void ArtPainter::traceUnturned(cairo_t* cr, const ArtShape& shape) {
    const std::vector<double>& n = shape.numbers;
    switch (shape.kind) {
        case ArtShape::Kind::Rect: {
            // A radius over half the shorter side is cut to that half, or the corner arcs would
            // overlap: a 20 by 10 box with radius 8 gets 5.
            const double r = n.size() > 4 ? std::min({n[4], n[2] / 2, n[3] / 2}) : 0;
            if (r <= 0) {
                cairo_rectangle(cr, n[0], n[1], n[2], n[3]);
                break;
            }
            // cairo joins an arc to the current point with a line. The new sub-path spares the
            // first arc such a line, while between the corners the same joining draws the straight
            // sides.
            cairo_new_sub_path(cr);
            cairo_arc(cr, n[0] + n[2] - r, n[1] + r, r, -kPi / 2, 0);
            cairo_arc(cr, n[0] + n[2] - r, n[1] + n[3] - r, r, 0, kPi / 2);
            cairo_arc(cr, n[0] + r, n[1] + n[3] - r, r, kPi / 2, kPi);
            cairo_arc(cr, n[0] + r, n[1] + r, r, kPi, 3 * kPi / 2);
            cairo_close_path(cr);
            break;
        }
        case ArtShape::Kind::Circle:
            cairo_new_sub_path(cr);
            cairo_arc(cr, n[0], n[1], n[2], 0, 2 * kPi);
            cairo_close_path(cr);
            break;
        case ArtShape::Kind::Ellipse:
            // A unit circle traced under a stretched scale. The scale is undone before any stroke,
            // so the outline keeps an even width; the path itself survives the restore.
            cairo_save(cr);
            cairo_translate(cr, n[0], n[1]);
            cairo_scale(cr, n[2], n[3]);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_close_path(cr);
            cairo_restore(cr);
            break;
        case ArtShape::Kind::Poly:
        case ArtShape::Kind::Line:
            cairo_move_to(cr, n[0], n[1]);
            for (std::size_t i = 2; i + 1 < n.size(); i += 2) cairo_line_to(cr, n[i], n[i + 1]);
            if (shape.kind == ArtShape::Kind::Poly) cairo_close_path(cr);
            break;
        case ArtShape::Kind::Star: {
            const int tips = static_cast<int>(n[4]);
            for (int i = 0; i < tips * 2; ++i) {
                const double angle = -kPi / 2 + i * kPi / tips;
                const double r = i % 2 == 0 ? n[2] : n[3];
                const double x = n[0] + r * std::cos(angle), y = n[1] + r * std::sin(angle);
                if (i == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
            cairo_close_path(cr);
            break;
        }
        case ArtShape::Kind::Path:
            for (const ArtPathStep& step : shape.steps) {
                const std::vector<double>& p = step.points;
                switch (step.op) {
                    case 'M': cairo_move_to(cr, p[0], p[1]); break;
                    case 'L': cairo_line_to(cr, p[0], p[1]); break;
                    case 'C': cairo_curve_to(cr, p[0], p[1], p[2], p[3], p[4], p[5]); break;
                    case 'Q': {
                        // A quadratic curve as the cubic that traces it.
                        double x0 = 0, y0 = 0;
                        cairo_get_current_point(cr, &x0, &y0);
                        // Each inner control point lies two thirds of the way from an end to the
                        // quadratic's control: from (0, 0) by (3, 3) to (6, 0) they are (2, 2) and
                        // (4, 2).
                        cairo_curve_to(cr, x0 + 2.0 / 3 * (p[0] - x0), y0 + 2.0 / 3 * (p[1] - y0),
                                       p[2] + 2.0 / 3 * (p[0] - p[2]), p[3] + 2.0 / 3 * (p[1] - p[3]), p[2],
                                       p[3]);
                        break;
                    }
                    case 'Z': cairo_close_path(cr); break;
                }
            }
            break;
        case ArtShape::Kind::Text: {
            // The bold faces of both: words on art are read at a glance, often small.
            cairo_select_font_face(cr, shape.roundFont ? kRoundFamily : kCondensedFamily,
                                   CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            cairo_set_font_size(cr, n[2]);
            cairo_text_extents_t extents;
            cairo_text_extents(cr, shape.text.c_str(), &extents);
            // Centres the inked box, not the text's origin: with centre 50, bearing 1 and width 20
            // the origin goes to 39 and the ink spans 40 to 60.
            cairo_move_to(cr, n[0] - extents.x_bearing - extents.width / 2,
                          n[1] - extents.y_bearing - extents.height / 2);
            cairo_text_path(cr, shape.text.c_str());
            break;
        }
    }
}

// cairo applies the last call to a point first, so a point is scaled and mirrored, then turned,
// then moved. With scale 2, mirror, no turn and placeX 100, x = 10 becomes -20 and lands at 80.
void ArtPainter::place(cairo_t* cr, const ArtShape& shape) {
    cairo_translate(cr, shape.placeX, shape.placeY);
    if (shape.placeDegrees != 0) cairo_rotate(cr, shape.placeDegrees * kPi / 180);
    cairo_scale(cr, shape.placeMirror ? -shape.placeScale : shape.placeScale, shape.placeScale);
}

void ArtPainter::trace(cairo_t* cr, const ArtShape& shape, double dx, double dy) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    // The turn needs the centre of the bounding box, so the shape is traced once just to measure
    // it. That path is dropped before the turned one is traced, or both would be painted.
    if (shape.rotateDegrees != 0) {
        traceUnturned(cr, shape);
        double x0, y0, x1, y1;
        cairo_path_extents(cr, &x0, &y0, &x1, &y1);
        cairo_new_path(cr);
        const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, shape.rotateDegrees * kPi / 180);
        cairo_translate(cr, -cx, -cy);
    }
    traceUnturned(cr, shape);
    cairo_restore(cr);
}

// Gradient points are shifted by the copy's offset, because the translation made in trace is
// already undone; without the shift the repeats would share one gradient across the frame. For the
// same reason rotateDegrees does not turn the gradient, while the placement does.
void ArtPainter::setPaint(cairo_t* cr, const ArtPaint& paint, double dx, double dy) {
    const double* g = paint.geometry;
    cairo_pattern_t* pattern = nullptr;
    switch (paint.kind) {
        case ArtPaint::Kind::None: return;
        case ArtPaint::Kind::Flat: setColour(cr, paint.stops[0]); return;
        case ArtPaint::Kind::Linear:
            pattern = cairo_pattern_create_linear(g[0] + dx, g[1] + dy, g[2] + dx, g[3] + dy);
            break;
        case ArtPaint::Kind::Radial:
            pattern = cairo_pattern_create_radial(g[0] + dx, g[1] + dy, 0, g[0] + dx, g[1] + dy, g[2]);
            break;
    }
    addStops(pattern, paint.stops);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

// Draws the shape's coverage into a frame-sized alpha mask, blurs it and paints the colour through
// it. The offset is scaled and turned with the placement, but the blur works on mask pixels: at
// placeScale 0.5 a dx of 10 moves the shadow 5 pixels, while the blur is passed on unscaled.
void ArtPainter::paintShadow(cairo_t* cr, const ArtShape& shape, double dx, double dy, int width,
                             int height) {
    const ArtShadow& s = shape.shadow;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* mc = cairo_create(mask);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    place(mc, shape);
    trace(mc, shape, dx + s.dx, dy + s.dy);
    // A shape with no fill casts the shadow of its outline alone.
    if (shape.fill.isSet()) {
        cairo_fill(mc);
    } else {
        cairo_set_line_width(mc, shape.strokeWidth);
        cairo_stroke(mc);
    }
    cairo_destroy(mc);
    // Pending drawing must be flushed before the bytes are touched, and the surface marked dirty
    // afterwards so that cairo takes up the change. Rows are stride bytes long, which can be more
    // than width.
    cairo_surface_flush(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    std::vector<std::uint8_t> bytes(data, data + static_cast<std::size_t>(stride) * height);
    SoftShadow::blur(bytes, width, height, stride, s.blur);
    std::copy(bytes.begin(), bytes.end(), data);
    cairo_surface_mark_dirty(mask);
    setColour(cr, s.colour);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_surface_destroy(mask);
}

void ArtPainter::paintGloss(cairo_t* cr, const ArtShape& shape) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_save(cr);
    // The clip keeps the gloss inside the shape and leaves the path for the outline. For a shape
    // from y 100 to 200 the gradient ends at 155, and below that its clear last stop continues.
    cairo_clip_preserve(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y0 + (y1 - y0) * kGlossDepth);
    const Rgba c = shape.glossColour;
    cairo_pattern_add_color_stop_rgba(pattern, 0, unit(c.r), unit(c.g), unit(c.b), unit(c.a));
    cairo_pattern_add_color_stop_rgba(pattern, 1, unit(c.r), unit(c.g), unit(c.b), 0);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_paint(cr);
    cairo_restore(cr);
}

void ArtPainter::strokeOutline(cairo_t* cr, const ArtShape& shape, double dx, double dy) {
    if (!shape.stroke.isSet()) return;
    setPaint(cr, shape.stroke, dx, dy);
    cairo_set_line_width(cr, shape.strokeWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The path is kept because words are filled after their outline.
    cairo_stroke_preserve(cr);
}

void ArtPainter::paintShape(cairo_t* cr, const ArtShape& shape, double dx, double dy, int width, int height) {
    // Painted before the placement is set, as paintShadow places its mask itself and lays it down
    // in frame pixels.
    if (shape.shadow.on) paintShadow(cr, shape, dx, dy, width, height);
    // Paths, gradients and outline widths are all laid out in the placed space.
    cairo_save(cr);
    place(cr, shape);
    trace(cr, shape, dx, dy);
    // Words keep their outline behind them: over the fill it would eat the thin strokes of
    // the letters. Every other shape is outlined over its fill, so its rim stays crisp.
    const bool outlineBehind = shape.kind == ArtShape::Kind::Text;
    if (outlineBehind) strokeOutline(cr, shape, dx, dy);
    if (shape.fill.isSet()) {
        setPaint(cr, shape.fill, dx, dy);
        cairo_fill_preserve(cr);
    }
    if (shape.gloss) paintGloss(cr, shape);
    if (!outlineBehind) strokeOutline(cr, shape, dx, dy);
    cairo_new_path(cr);
    cairo_restore(cr);
}

Canvas ArtPainter::paint(const ArtDrawing& drawing, int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    for (const ArtShape& shape : drawing.shapes) {
        forEachCopy(shape.repeats, 0, 0, 0,
                    [&](double dx, double dy) { paintShape(cr, shape, dx, dy, width, height); });
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    Canvas canvas = CairoImage::toCanvas(surface);
    cairo_surface_destroy(surface);
    return canvas;
}

// Frees what cairo and fontconfig keep for the whole process, so it belongs at the end, when no
// cairo object is left alive. cairo goes first because its font caches hold fontconfig data.
void ArtPainter::releaseCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace baker
