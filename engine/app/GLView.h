// GLView: the drawing surface the director draws into.
//
// Headless, a surface is a name and a frame size in pixels; nothing is drawn. The platform
// (the Android glue, the desktop window) may create and install one before the game launches;
// the game creates one only when the director has none. Installing a surface hands its frame
// size to the director (`Director::setOpenGLView`), which fits the design resolution to it.
// The director retains the surface it holds. Main thread only.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class GLView : public Ref {
public:
    // The headless screen's frame when nobody names one: the game's own design size.
    static constexpr Size kDefaultFrameSize{768.0f, 1212.0f};

    // A surface named `viewName` with the default frame (construct, init, autorelease).
    static GLView* create(const std::string& viewName);
    // A surface with the given frame in pixels; null when either side is not positive.
    static GLView* createWithFrameSize(const std::string& viewName, const Size& framePixels);

    const std::string& getViewName() const { return _viewName; }
    // The frame in pixels.
    const Size& getFrameSize() const { return _frameSize; }

private:
    GLView() = default;
    bool init(const std::string& viewName, const Size& framePixels);

    std::string _viewName;
    Size _frameSize = kDefaultFrameSize;
};

}  // namespace engine
