// ArtDrawing: one frame's art as the drawing sources describe it, ready to paint.
//
// A drawing is an ordered list of shapes in frame pixels (x right, y down, origin at the
// frame's top-left corner). Each shape is painted in this order: its soft shadow, its fill,
// its gloss (a highlight fading down from the shape's top, kept inside the shape), its
// outline (words are outlined first, behind their fill, so the outline never thins them). A shape may be
// repeated at fixed steps (a row of windows, a course of bricks).
#pragma once

#include <string>
#include <vector>

#include "tools/baker/FrameEntry.h"

namespace baker {

// A fill or outline: a flat colour, or a gradient whose stops are spread evenly along it.
struct ArtPaint {
    enum class Kind { None, Flat, Linear, Radial };
    Kind kind = Kind::None;
    // Linear: x0 y0 x1 y1. Radial: cx cy r (the fourth is unused).
    double geometry[4] = {0, 0, 0, 0};
    std::vector<Rgba> stops;  // one for Flat, two or more for gradients

    bool isSet() const { return kind != Kind::None; }
};

struct ArtShadow {
    bool on = false;
    double dx = 0, dy = 0, blur = 0;
    Rgba colour;
};

// One step of a path: 'M' move, 'L' line, 'Q' quadratic curve, 'C' cubic curve, 'Z' close;
// `points` holds the step's x, y pairs (1, 1, 2, 3 and 0 pairs respectively).
struct ArtPathStep {
    char op = 'M';
    std::vector<double> points;
};

struct ArtRepeat {
    int count = 1;
    double dx = 0, dy = 0;
};

struct ArtShape {
    enum class Kind { Rect, Circle, Ellipse, Poly, Star, Path, Line, Text };
    Kind kind = Kind::Rect;
    // Rect: x y w h [corner radius]. Circle: cx cy r. Ellipse: cx cy rx ry. Poly and Line: the
    // points' x, y pairs. Star: cx cy outer inner tips. Text: cx cy size (centred on cx, cy).
    std::vector<double> numbers;
    std::vector<ArtPathStep> steps;  // Path only
    std::string text;                // Text only
    bool roundFont = false;          // Text: the rounded bold face instead of the condensed one

    ArtPaint fill;
    ArtPaint stroke;
    double strokeWidth = 2;
    ArtShadow shadow;
    bool gloss = false;
    Rgba glossColour;
    double rotateDegrees = 0;  // about the centre of the shape's bounding box
    // Where the shape goes in the frame: scaled by placeScale about the frame's origin, then
    // moved by placeX, placeY (so a drawing can be set smaller or elsewhere whole).
    // Before the move it may also be turned by placeDegrees (clockwise on the page) and, with
    // placeMirror, mirrored left to right: a part posed whole, as a figure's limb is.
    double placeScale = 1, placeX = 0, placeY = 0;
    double placeDegrees = 0;
    bool placeMirror = false;
    std::vector<ArtRepeat> repeats;  // each multiplies the copies: two repeats make a grid
    int line = 0;
};

struct ArtDrawing {
    std::string name;  // the frame or image it draws
    std::string file;  // where it was written, for messages
    int line = 0;
    std::vector<ArtShape> shapes;
};

}  // namespace baker
