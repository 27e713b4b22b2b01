#include "engine/content/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* frame = new SpriteFrame;
    frame->_texture = texture;
    frame->_rect = rect;
    frame->_rotated = rotated;
    frame->_offset = offset;
    frame->_originalSize = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    Size size = texture->getContentSize();
    return create(texture, Rect(Vec2(), size), false, Vec2(), size);
}

Rect SpriteFrame::textureRectOf(const Rect& part) const {
    if (!_rotated)
        return Rect(_rect.origin.x + part.origin.x, _rect.origin.y + part.origin.y, part.size.width,
                    part.size.height);
    // Turned a quarter clockwise: upright rows become atlas columns counted from the right,
    // upright columns atlas rows from the top.
    return Rect(_rect.origin.x + _rect.size.height - part.origin.y - part.size.height,
                _rect.origin.y + part.origin.x, part.size.width, part.size.height);
}

}  // namespace engine
