// DesignResolution: how the design area is fitted onto the frame (the screen or window).
//
// Game code lays out in design points; the frame is in pixels. The policy decides the scale:
// - NO_BORDER: one scale that covers the frame; the design area is cropped on one axis, so
//   the visible rect (origin, size) is the centred part of the design area that shows. That
//   holds on a frame of the design's orientation, as every device the design is made for has.
//   A frame of the other orientation, or a square one (a desktop window, a resized one), would
//   crop the long axis down to a band, so there the whole design area is shown instead, at the
//   largest scale that fits it, centred between two borders (`isLetterboxed`).
// - SHOW_ALL: one scale that fits the whole design area; the rest of the frame is border.
// - EXPAND: one scale that fits the whole design area, centred, and the visible rect grows past
//   it over the rest of the frame (its origin negative on the long axis), so nothing is cropped
//   and there are no borders: a scene that lays out from the visible rect reaches every edge,
//   one that keeps to the design area sees all of it. On a frame of the other orientation it
//   letterboxes as NO_BORDER does.
// - EXACT_FIT: each axis scaled on its own (stretched).
// - FIXED_WIDTH / FIXED_HEIGHT: one axis fits exactly and the design size grows or shrinks on
//   the other to fill the frame.
// A frame that changes under a running scene (a window resized, a phone's split screen) would
// crop a layout made for the old visible rect: `showWhole` then fits that rect whole into the
// new frame, centred, until the next scene, while the visible rect already says what a scene
// made now should lay out for. The shown rect is what the frame actually shows.
// Frame points are y-down pixels from the frame's top-left corner, as windows report them.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, EXPAND };

class DesignResolution {
public:
    // Recomputes the fit (and shows what the policy shows); false (nothing changed, one log
    // line) for a non-positive size.
    bool configure(const Size& frame, const Size& design, ResolutionPolicy policy);
    // Shows `rect` (design points) whole, centred, at the largest scale that fits the frame,
    // leaving the visible rect as the policy has it; false (nothing changed, one log line) for
    // an empty rect. The next `configure` ends it.
    bool showWhole(const Rect& rect);

    const Size& getFrameSize() const { return _frame; }
    // The design size (adjusted on one axis by FIXED_WIDTH / FIXED_HEIGHT).
    const Size& getDesignSize() const { return _design; }
    // The policy asked for (NO_BORDER or EXPAND even while letterboxed).
    ResolutionPolicy getPolicy() const { return _policy; }
    // True when a NO_BORDER or EXPAND fit shows the whole design area, between borders, on a
    // frame of the other shape.
    bool isLetterboxed() const { return _letterboxed; }
    // Whether `frame` has the design's orientation (strictly taller than wide for a portrait
    // design, strictly wider than tall for a landscape one; a square design takes any frame).
    static bool sharesOrientation(const Size& frame, const Size& design);
    // Design points to frame pixels, per axis.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // The part of the design area the policy shows on this frame, in design points: what a
    // scene lays out for.
    const Vec2& getVisibleOrigin() const { return _visibleOrigin; }
    const Size& getVisibleSize() const { return _visibleSize; }
    // The part of the design area the frame shows: the visible rect, or the rect `showWhole`
    // was given (a frame's borders lie outside it).
    const Rect& getShownRect() const { return _shown; }
    bool isShowingWhole() const { return _showingWhole; }
    // Where the design area lands in the frame, in pixels from the bottom-left.
    const Rect& getViewport() const { return _viewport; }
    // A frame point (y-down pixels) as a design point.
    Vec2 frameToDesign(const Vec2& framePoint) const;

private:
    Size _frame{768.0f, 1212.0f};
    Size _design{768.0f, 1212.0f};
    ResolutionPolicy _policy = ResolutionPolicy::NO_BORDER;
    bool _letterboxed = false;
    bool _showingWhole = false;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    Vec2 _visibleOrigin;
    Size _visibleSize{768.0f, 1212.0f};
    Rect _viewport{0.0f, 0.0f, 768.0f, 1212.0f};
    Rect _shown{0.0f, 0.0f, 768.0f, 1212.0f};
};

}  // namespace engine
