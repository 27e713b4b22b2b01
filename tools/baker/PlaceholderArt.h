// PlaceholderArt: draws one manifest entry as honest placeholder art.
//
// The shape fills the frame in the entry's colour (a darker rim marks the edge of panels and
// rounded buttons so neighbouring art stays distinguishable); the caption, if any, is drawn in
// white or black, whichever reads better on the colour.
#pragma once

#include "tools/baker/Canvas.h"
#include "tools/baker/FrameEntry.h"

namespace baker {

class PlaceholderArt {
public:
    static Canvas render(const FrameEntry& spec);

private:
    static bool inside(Shape shape, double u, double v, double aspect);
    static void drawCaption(Canvas& canvas, const FrameEntry& spec);
};

}  // namespace baker
