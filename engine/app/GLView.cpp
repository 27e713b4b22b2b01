/*
 * Builds a surface from a name and a frame size; both factories end in the same init, whose
 * failure makes them return null.
 */
#include "engine/app/GLView.h"

#include "engine/base/Factory.h"
#include "engine/base/Log.h"

namespace engine {

GLView* GLView::create(const std::string& viewName) {
    return createWithFrameSize(viewName, kDefaultFrameSize);
}

GLView* GLView::createWithFrameSize(const std::string& viewName, const Size& framePixels) {
    auto* view = new GLView();
    return finishCreate(view, view->init(viewName, framePixels));
}

bool GLView::init(const std::string& viewName, const Size& framePixels) {
    // The negated comparison also refuses NaN, which a plain test for zero or less would let
    // through.
    if (!(framePixels.width > 0.0f) || !(framePixels.height > 0.0f)) {
        Log::error("GLView '%s': a frame of %gx%g pixels is not a screen", viewName.c_str(),
                   framePixels.width, framePixels.height);
        return false;
    }
    _viewName = viewName;
    _frameSize = framePixels;
    return true;
}

}  // namespace engine
