// CommandLook: how a draw command looks whatever renderer draws it, so the SDL renderer and
// the GL ES renderer (gles/) draw the same picture from one set of rules.
//
// - `texelAt`: where a point of a Quad's destination rect samples its texture, in texture
//   pixels. Source rows run top-down; a frame stored rotated lies turned a quarter clockwise in
//   its atlas, covering (height × width) of it from the source rect's origin.
// - A Shape placeholder: a border of its colour darkened to kBorderShade, and a caption at
//   kCaptionSize points in kCaptionFont (fonts-dejavu-core), dark on light shapes and light on
//   dark ones, split at kCaptionLuminanceSplit. No SDL and no GL.
#pragma once

#include "engine/scene/DrawList.h"

namespace engine {

class CommandLook {
public:
    static constexpr float kBorderShade = 0.6f;
    static constexpr float kCaptionSize = 14.0f;  // points
    static constexpr const char* kCaptionFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr float kCaptionLuminanceSplit = 140.0f;  // 0..255
    static constexpr Color4B kDarkCaption{20, 20, 20, 255};
    static constexpr Color4B kLightCaption{245, 245, 245, 255};

    static Vec2 texelAt(const DrawCommand& command, Vec2 p);
    // The border colour of a placeholder of `fill` (its alpha kept).
    static Color4B borderOf(Color4B fill);
    // The caption's ink on a placeholder of `fill` (its alpha kept).
    static Color4B captionInkOn(Color4B fill);
};

}  // namespace engine
