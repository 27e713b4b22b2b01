/*
 * Turns frame, design and policy into scales, a pixel viewport, and visible and shown rects in
 * design points. configure derives them all; showWhole then replaces only the scales, viewport and
 * shown rect, so the visible rect still tells what a new scene should lay out for. frameToDesign
 * inverts whichever of the two last succeeded. Both check their sizes before writing any member,
 * so a refused call leaves the former fit in force.
 */
#include "engine/scene/DesignResolution.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

bool DesignResolution::configure(const Size& frame, const Size& design, ResolutionPolicy policy) {
    if (frame.width <= 0.0f || frame.height <= 0.0f || design.width <= 0.0f || design.height <= 0.0f) {
        Log::error("DesignResolution: sizes must be positive (frame %gx%g, design %gx%g)", frame.width,
                   frame.height, design.width, design.height);
        return false;
    }
    _frame = frame;
    _design = design;
    _policy = policy;
    _letterboxed = (policy == ResolutionPolicy::NO_BORDER || policy == ResolutionPolicy::EXPAND) &&
                   !sharesOrientation(frame, design);
    // The Director passes this object's own sizes back by reference, so `design` may be `_design`
    // itself: take both ratios before the switch changes one of its sides.
    _scaleX = frame.width / design.width;
    _scaleY = frame.height / design.height;
    switch (policy) {
        case ResolutionPolicy::NO_BORDER:
            _scaleX = _scaleY = _letterboxed ? std::min(_scaleX, _scaleY) : std::max(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::SHOW_ALL:
        case ResolutionPolicy::EXPAND: _scaleX = _scaleY = std::min(_scaleX, _scaleY); break;
        case ResolutionPolicy::FIXED_HEIGHT:
            _scaleX = _scaleY;
            // Rounding up keeps the scaled width from falling short of the frame: at scale 2 a
            // 1001-pixel frame needs 500.5 points, gets 501, and the viewport starts at -0.5.
            _design.width = std::ceil(frame.width / _scaleX);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            _scaleY = _scaleX;
            _design.height = std::ceil(frame.height / _scaleY);
            break;
        case ResolutionPolicy::EXACT_FIT: break;
    }
    Size landed(_design.width * _scaleX, _design.height * _scaleY);
    _viewport = Rect((frame.width - landed.width) / 2.0f, (frame.height - landed.height) / 2.0f, landed.width,
                     landed.height);
    const bool growsOverFrame =
        (policy == ResolutionPolicy::NO_BORDER || policy == ResolutionPolicy::EXPAND) && !_letterboxed;
    if (growsOverFrame) {
        // A 768x1212 design under EXPAND on a 1000x1212 frame has scale 1, so the visible rect is
        // 1000 wide from x = -116.
        _visibleSize = Size(frame.width / _scaleX, frame.height / _scaleY);
        _visibleOrigin =
            Vec2((_design.width - _visibleSize.width) / 2.0f, (_design.height - _visibleSize.height) / 2.0f);
    } else {
        _visibleSize = _design;
        _visibleOrigin = Vec2();
    }
    _shown = Rect(_visibleOrigin, _visibleSize);
    _showingWhole = false;
    return true;
}

bool DesignResolution::showWhole(const Rect& rect) {
    if (rect.size.width <= 0.0f || rect.size.height <= 0.0f) {
        Log::error("DesignResolution: cannot show an empty rect (%gx%g)", rect.size.width, rect.size.height);
        return false;
    }
    // The smaller ratio keeps both sides inside: a 400x400 rect in an 800x600 frame gets min(2,
    // 1.5) = 1.5.
    float scale = std::min(_frame.width / rect.size.width, _frame.height / rect.size.height);
    _scaleX = _scaleY = scale;
    // The rect's centre lands on the frame's centre; the viewport is the whole design area's.
    float originX = _frame.width / 2.0f - (rect.origin.x + rect.size.width / 2.0f) * scale;
    float originY = _frame.height / 2.0f - (rect.origin.y + rect.size.height / 2.0f) * scale;
    _viewport = Rect(originX, originY, _design.width * scale, _design.height * scale);
    _shown = rect;
    _showingWhole = true;
    return true;
}

bool DesignResolution::sharesOrientation(const Size& frame, const Size& design) {
    if (design.width < design.height) return frame.width < frame.height;
    if (design.width > design.height) return frame.width > frame.height;
    return true;
}

Vec2 DesignResolution::frameToDesign(const Vec2& framePoint) const {
    // The viewport is measured from the bottom-left, so y is flipped before its origin is
    // subtracted.
    float fromBottom = _frame.height - framePoint.y;
    return {(framePoint.x - _viewport.origin.x) / _scaleX, (fromBottom - _viewport.origin.y) / _scaleY};
}

}  // namespace engine
