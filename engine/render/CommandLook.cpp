/*
 * Works out, without any state, where a quad's point samples its texture and which colours a
 * placeholder takes from its fill.
 */
#include "engine/render/CommandLook.h"

namespace engine {

Vec2 CommandLook::texelAt(const DrawCommand& command, Vec2 p) {
    const Rect& dest = command.rect;
    const Rect& source = command.textureRect;
    float fx = (p.x - dest.origin.x) / dest.size.width;
    float fy = (p.y - dest.origin.y) / dest.size.height;
    // In a rotated frame the picture's up runs along the atlas's x axis: with a 30 × 50 source at
    // (100, 200), the top-left corner (fx 0, fy 1) samples (150, 200).
    if (command.textureRotated) {
        return {source.origin.x + fy * source.size.height, source.origin.y + fx * source.size.width};
    }
    return {source.origin.x + fx * source.size.width, source.origin.y + (1.0f - fy) * source.size.height};
}

Color4B CommandLook::borderOf(Color4B fill) {
    return {static_cast<uint8_t>(fill.r * kBorderShade), static_cast<uint8_t>(fill.g * kBorderShade),
            static_cast<uint8_t>(fill.b * kBorderShade), fill.a};
}

Color4B CommandLook::captionInkOn(Color4B fill) {
    const float luminance = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    Color4B ink = luminance > kCaptionLuminanceSplit ? kDarkCaption : kLightCaption;
    ink.a = fill.a;
    return ink;
}

}  // namespace engine
