// ArtPainter: paints a drawing into a frame-sized canvas with cairo.
//
// Cairo does the rasterising (anti-aliased paths, gradients, outlines, glyph outlines of the
// game's own fonts found through fontconfig); this class only turns each shape of the drawing
// into cairo calls and adds the soft shadow, which cairo has no blur for. The result is
// straight (not premultiplied) RGBA, as the PNG encoder and the sheets store it.
#pragma once

#include "tools/baker/ArtDrawing.h"
#include "tools/baker/Canvas.h"

typedef struct _cairo cairo_t;

namespace baker {

class ArtPainter {
public:
    // The families the art's words are set in: the game's condensed and rounded faces.
    static constexpr const char* kCondensedFamily = "Bebas Neue";
    static constexpr const char* kRoundFamily = "Comfortaa";

    static Canvas paint(const ArtDrawing& drawing, int width, int height);
    // Drops the font caches cairo and fontconfig keep for the whole process, so a leak check
    // at exit sees only real leaks. Call it once painting is over; painting again works.
    static void releaseCaches();

private:
    static void paintShape(cairo_t* cr, const ArtShape& shape, double dx, double dy, int width, int height);
    // Lays the shape's outline out as cairo's current path, moved by (dx, dy) and turned.
    static void trace(cairo_t* cr, const ArtShape& shape, double dx, double dy);
    static void traceUnturned(cairo_t* cr, const ArtShape& shape);
    // Applies the shape's placement to cairo's current transform.
    static void place(cairo_t* cr, const ArtShape& shape);
    static void setPaint(cairo_t* cr, const ArtPaint& paint, double dx, double dy);
    static void paintShadow(cairo_t* cr, const ArtShape& shape, double dx, double dy, int width, int height);
    static void paintGloss(cairo_t* cr, const ArtShape& shape);
    static void strokeOutline(cairo_t* cr, const ArtShape& shape, double dx, double dy);
};

}  // namespace baker
