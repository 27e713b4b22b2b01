/*
 * Draws a frame as a 3 by 3 grid so that borders keep their size while the middle stretches. Each
 * draw takes the cap insets, cuts the columns and the rows separately with slice, and pairs every
 * source cell with its destination cell. Nothing is cached, so new insets or a new content size
 * show at the next draw.
 */
#include "engine/ui/Scale9Sprite.h"

#include <algorithm>
#include <array>

#include "engine/base/Factory.h"

namespace engine::ui {
namespace {

// One axis cut in three: source lengths (texture px) and destination lengths (points).
struct Slices {
    std::array<float, 3> source;
    std::array<float, 3> destination;
};

// With a 30 px frame and a cap from 10 to 20, a target of 100 gives 10, 80, 10. A target of 10 is
// less than the fixed 20, so the ends shrink by half to 5, 0, 5.
Slices slice(float frameLength, float capStart, float capLength, float targetLength) {
    // Insets that reach outside the frame are cut back to it.
    capStart = std::clamp(capStart, 0.0f, frameLength);
    // The start is clamped first, since the room left for the length depends on it.
    capLength = std::clamp(capLength, 0.0f, frameLength - capStart);
    float head = capStart;
    float tail = std::max(0.0f, frameLength - capStart - capLength);
    float fixed = head + tail;
    float shrink = fixed > targetLength && fixed > 0 ? targetLength / fixed : 1.0f;
    float centre = std::max(0.0f, targetLength - fixed * shrink);
    return {{head, capLength, tail}, {head * shrink, centre, tail * shrink}};
}

}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    auto* n = new Scale9Sprite();
    return finishCreate(n, n->init());
}

Scale9Sprite* Scale9Sprite::create(const std::string& fileName) {
    auto* n = new Scale9Sprite();
    return finishCreate(n, n->initWithFile(fileName));
}

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, const Rect& capInsets) {
    Scale9Sprite* sprite = create(fileName);
    if (sprite) sprite->setCapInsets(capInsets);
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto* n = new Scale9Sprite();
    return finishCreate(n, n->initWithSpriteFrameName(frameName));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* n = new Scale9Sprite();
    return finishCreate(n, n->initWithSpriteFrame(frame));
}

Rect Scale9Sprite::effectiveCapInsets() const {
    SpriteFrame* frame = getSpriteFrame();
    if (!frame) return {};
    // Both sides must be positive; a rect with only one of them set also falls back to the thirds.
    if (_capInsets.size.width > 0 && _capInsets.size.height > 0) return _capInsets;
    const Size& size = frame->getRect().size;
    return {size.width / 3.0f, size.height / 3.0f, size.width / 3.0f, size.height / 3.0f};
}

void Scale9Sprite::draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const {
    SpriteFrame* frame = getSpriteFrame();
    if (!frame) return;
    const Size& size = getContentSize();
    const Rect& source = frame->getRect();
    Rect caps = effectiveCapInsets();
    Slices columns = slice(source.size.width, caps.origin.x, caps.size.width, size.width);
    Slices rows = slice(source.size.height, caps.origin.y, caps.size.height, size.height);
    // Texture rows run top-down; node rows bottom-up: texture row r lands at node row 2 - r.
    float srcY = 0;  // in the frame's upright pixels; the frame maps them into its atlas
    for (int r = 0; r < 3; ++r) {
        float destY = 0;
        // Adds up the node rows below this one: texture row 0 sits above destinations 2 and 1, and
        // row 2 starts at 0.
        for (int k = 2; k > r; --k) destY += rows.destination[k];
        float srcX = 0;
        float destX = 0;
        for (int c = 0; c < 3; ++c) {
            Rect src(srcX, srcY, columns.source[c], rows.source[r]);
            Rect dst(destX, destY, columns.destination[c], rows.destination[r]);
            // A cell is empty when, for example, an inset touches the frame's edge or the centre
            // has shrunk to nothing. The offsets below still advance past it.
            if (dst.size.width > 0 && dst.size.height > 0 && src.size.width > 0 && src.size.height > 0) {
                appendQuad(list, transform, opacity, dst, frame->textureRectOf(src));
            }
            srcX += columns.source[c];
            destX += columns.destination[c];
        }
        srcY += rows.source[r];
    }
}

}  // namespace engine::ui
