/*
 * Shows a chosen share of one sprite without changing the sprite itself. The setters only store
 * state; each draw turns it into at most one Quad command, combining this node's transform and
 * opacity with the sprite's frame, colour and own opacity. A bar is cropped here, while a radial
 * wipe goes out as the whole quad with a text describing it.
 */
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Factory.h"
#include "engine/scene/DrawList.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    return finishCreate(p, p->initWithSprite(sprite));
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    _sprite = sprite;
    // The size is taken over only here, so after the sprite is resized setSprite must be called
    // again for this node to follow.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    _percentage = std::clamp(percentage, 0.0f, kMaxPercentage);
}

void ProgressTimer::draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const {
    // This check also covers drawBar, which reads the sprite and its frame without testing them.
    if (!_sprite || !_sprite->getSpriteFrame() || _percentage <= 0.0f) return;
    if (_type == Type::BAR) {
        drawBar(list, transform, opacity);
        return;
    }
    SpriteFrame* frame = _sprite->getSpriteFrame();
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    command.transform = transform;
    command.rect = _sprite->getQuadRect();
    command.texture = frame->getTexture();
    command.textureRect = frame->getRect();
    command.textureRotated = frame->isRotated();
    const Color3B& c = _sprite->getColor();
    // Both opacities run 0..255 and multiply in integers before the division: 128 and 128 give 64.
    command.color = {c.r, c.g, c.b, static_cast<uint8_t>(opacity * _sprite->getOpacity() / 255)};
    char caption[48];
    std::snprintf(caption, sizeof caption, "radial %.2f %s", static_cast<double>(_percentage),
                  _reverse ? "ccw" : "cw");
    command.text = caption;
    command.globalZOrder = getGlobalZOrder();
    list.add(std::move(command));
}

void ProgressTimer::drawBar(DrawList& list, const AffineTransform& transform, uint8_t opacity) const {
    SpriteFrame* frame = _sprite->getSpriteFrame();
    float p = _percentage / kMaxPercentage;
    Rect quad = _sprite->getQuadRect();
    // The shown part, as fractions of the quad: it grows from the midpoint on the rated axes.
    float fw = 1.0f - _barChangeRate.x * (1.0f - p);
    float fh = 1.0f - _barChangeRate.y * (1.0f - p);
    // At 25% with rate x 1, fw is 0.25. Midpoint x 0 starts the bar at 0, 0.5 starts it at 0.375
    // so that it grows both ways, and 1 starts it at 0.75 so that it grows leftwards.
    float fx = _midpoint.x * (1.0f - fw);
    float fy = _midpoint.y * (1.0f - fh);
    const Rect& src = frame->getRect();
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    command.transform = transform;
    command.rect = Rect(quad.origin.x + fx * quad.size.width, quad.origin.y + fy * quad.size.height,
                        fw * quad.size.width, fh * quad.size.height);
    // Texture rows run top-down: the bottom fraction fy of the quad is the texture's lower part.
    command.textureRect = frame->textureRectOf(Rect(fx * src.size.width, (1.0f - fy - fh) * src.size.height,
                                                    fw * src.size.width, fh * src.size.height));
    command.texture = frame->getTexture();
    command.textureRotated = frame->isRotated();
    const Color3B& c = _sprite->getColor();
    command.color = {c.r, c.g, c.b, static_cast<uint8_t>(opacity * _sprite->getOpacity() / 255)};
    command.globalZOrder = getGlobalZOrder();
    list.add(std::move(command));
}

}  // namespace engine
