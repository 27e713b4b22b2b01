// CairoImage: moves pixels between cairo image surfaces and canvases.
//
// Cairo keeps native-endian, premultiplied ARGB words; a canvas holds straight RGBA bytes,
// as PNG stores them. Both directions round to the nearest value, so a fully opaque pixel
// comes back unchanged.
#pragma once

#include "tools/baker/Canvas.h"

typedef struct _cairo_surface cairo_surface_t;

namespace baker {

class CairoImage {
public:
    // The surface must be CAIRO_FORMAT_ARGB32 and flushed.
    static Canvas toCanvas(cairo_surface_t* surface);
    // A new ARGB32 surface holding the canvas; the caller destroys it.
    static cairo_surface_t* fromCanvas(const Canvas& canvas);
};

}  // namespace baker
