/*
 * Draws one entry onto a new, fully transparent canvas. Rectangular shapes are filled directly;
 * for the others render maps each pixel centre to a square from -1 to 1 and asks inside whether
 * the shape covers it, leaving uncovered pixels transparent. The caption goes on last so that it
 * lies over the shape.
 */
#include "tools/baker/PlaceholderArt.h"

#include <algorithm>
#include <cmath>

#include "tools/baker/BitmapFont.h"

namespace baker {

namespace {

constexpr int kRimWidth = 3;
constexpr double kRimShade = 0.6;
constexpr double kRingHole = 0.6;

// The factor must stay between 0 and 1, or a channel could pass 255 and wrap in the cast. At 0.6 a
// channel of 200 becomes 120; alpha is kept, so a see-through frame has an equally see-through
// rim.
Rgba shaded(Rgba colour, double factor) {
    auto scale = [factor](std::uint8_t c) { return static_cast<std::uint8_t>(std::lround(c * factor)); };
    return {scale(colour.r), scale(colour.g), scale(colour.b), colour.a};
}

bool hasRim(Shape shape) { return shape == Shape::Panel || shape == Shape::Round; }

}  // namespace

// (u, v) is the pixel centre in [-1, 1] on both axes, v pointing up; `aspect` is width/height.
bool PlaceholderArt::inside(Shape shape, double u, double v, double aspect) {
    switch (shape) {
        case Shape::Rect:
        case Shape::Panel: return true;
        case Shape::None:
        case Shape::Art: return false;
        case Shape::Ellipse: return u * u + v * v <= 1.0;
        case Shape::Ring: {
            const double r = u * u + v * v;
            // Compares squares to avoid a root: the hole is where r is below 0.6 * 0.6 = 0.36.
            return r <= 1.0 && r >= kRingHole * kRingHole;
        }
        case Shape::Diamond: return std::abs(u) + std::abs(v) <= 1.0;
        // The allowed height shrinks from the full side at u = -1 to half at u = 0 and to a point
        // at u = 1.
        case Shape::Triangle: return std::abs(v) <= (1.0 - u) / 2.0;  // points right, like a play sign
        case Shape::Heart: {
            // Stretches and shifts the square so that the heart curve fits inside it: the tip lies
            // at y = -1, and the lower edge, v = -1, maps to y = -1.05.
            const double x = u * 1.2, y = v * 1.3 + 0.25;
            const double a = x * x + y * y - 1.0;
            return a * a * a - x * x * y * y * y <= 0.0;
        }
        // The radius is held per axis so corners stay circular in pixels: at 200 x 100, ru = 0.25
        // of the half width 100 and rv = 0.5 of the half height 50 both make 25.
        case Shape::Round: {
            // Corner radius: a quarter of the shorter side.
            const double ru = aspect >= 1.0 ? 0.5 / aspect : 0.5, rv = aspect >= 1.0 ? 0.5 : 0.5 * aspect;
            // Both distances are zero along the straight middle parts, so within the frame only a
            // pixel in a corner can fail the circle test.
            const double du = std::max(0.0, std::abs(u) - (1.0 - ru)) / ru;
            const double dv = std::max(0.0, std::abs(v) - (1.0 - rv)) / rv;
            return du * du + dv * dv <= 1.0;
        }
    }
    return false;
}

Canvas PlaceholderArt::render(const FrameEntry& spec) {
    Canvas canvas(spec.width, spec.height);
    // None comes this way too: nothing is filled, but a caption is still drawn.
    if (spec.shape == Shape::Rect || spec.shape == Shape::Panel || spec.shape == Shape::None) {
        // Rectangles are the big frames (walls, sky, popups): filled by rows, not by pixels.
        if (spec.shape != Shape::None) canvas.fillRect(0, 0, spec.width, spec.height, spec.colour);
        // Frames of 12 or less on either side get no rim; at 13 the body still keeps 7 pixels
        // between the two rims.
        if (spec.shape == Shape::Panel && spec.width > 4 * kRimWidth && spec.height > 4 * kRimWidth) {
            const Rgba rim = shaded(spec.colour, kRimShade);
            // The strips overlap in the corners, which does no harm because fillRect overwrites
            // and does not blend.
            canvas.fillRect(0, 0, spec.width, kRimWidth, rim);
            canvas.fillRect(0, spec.height - kRimWidth, spec.width, kRimWidth, rim);
            canvas.fillRect(0, 0, kRimWidth, spec.height, rim);
            canvas.fillRect(spec.width - kRimWidth, 0, kRimWidth, spec.height, rim);
        }
        drawCaption(canvas, spec);
        return canvas;
    }
    const double aspect = static_cast<double>(spec.width) / spec.height;
    const Rgba rim = shaded(spec.colour, kRimShade);
    for (int y = 0; y < spec.height; ++y) {
        for (int x = 0; x < spec.width; ++x) {
            // The half pixel samples centres, so a width of 4 gives u = -0.75, -0.25, 0.25 and
            // 0.75; v is flipped because rows run downwards.
            const double u = (x + 0.5) / spec.width * 2.0 - 1.0;
            const double v = 1.0 - (y + 0.5) / spec.height * 2.0;
            if (!inside(spec.shape, u, v, aspect)) continue;
            const bool nearEdge =
                x < kRimWidth || y < kRimWidth || x >= spec.width - kRimWidth || y >= spec.height - kRimWidth;
            // A pixel is also on the rim when moving it 6% outwards leaves the shape, which
            // carries the rim round the corners: 0.95 * 1.06 = 1.007 is outside. The nearEdge test
            // keeps straight edges at least kRimWidth thick in small frames.
            const bool onRim = hasRim(spec.shape) && spec.width > 4 * kRimWidth &&
                               spec.height > 4 * kRimWidth &&
                               (nearEdge || !inside(spec.shape, u * 1.06, v * 1.06, aspect));
            canvas.setPixel(x, y, onRim ? rim : spec.colour);
        }
    }
    drawCaption(canvas, spec);
    return canvas;
}

void PlaceholderArt::drawCaption(Canvas& canvas, const FrameEntry& spec) {
    if (spec.caption.empty()) return;
    // Measuring and drawing must use this same scale, or the caption would sit off centre.
    const int scale = BitmapFont::scaleFor(spec.caption, spec.width, spec.height);
    const int w = BitmapFont::textWidth(spec.caption, scale), h = BitmapFont::textHeight(scale);
    const int x = (spec.width - w) / 2;
    int y = (spec.height - h) / 2;
    if (spec.captionPlace == CaptionPlace::Top) y = std::max(2, spec.height / 10);
    // Mirrors the top margin: in a frame 100 high, text 14 high starts at min(84, 76) = 76 and
    // leaves 10 below it.
    if (spec.captionPlace == CaptionPlace::Bottom)
        y = std::min(spec.height - h - 2, spec.height - spec.height / 10 - h);
    // Perceived brightness picks the ink; a see-through frame gets white ink.
    const double luma = 0.299 * spec.colour.r + 0.587 * spec.colour.g + 0.114 * spec.colour.b;
    // Yellow (255, 255, 0) has a luma of about 226 and gets dark ink; blue (0, 0, 255) has about
    // 29 and gets white. Alpha of 128 or less means white ink whatever the colour.
    const Rgba ink = (luma > 150.0 && spec.colour.a > 128) ? Rgba{20, 20, 20, 255} : Rgba{255, 255, 255, 255};
    BitmapFont::draw(canvas, spec.caption, x, y, scale, ink);
}

}  // namespace baker
