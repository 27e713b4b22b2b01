/*
 * Stores a four-channel colour as node colour plus opacity, then emits it as one quad covering the
 * content size.
 */
#include "engine/scene/LayerColor.h"

#include "engine/base/Factory.h"
#include "engine/scene/DrawList.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor;
    bool ready = layer->init();
    layer->setColor(Color3B(color.r, color.g, color.b));
    layer->setOpacity(color.a);
    return finishCreate(layer, ready);
}

void LayerColor::draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const {
    const Size& size = getContentSize();
    if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    command.transform = transform;
    // The rect starts at (0,0) because the transform already carries position and anchor.
    command.rect = Rect(0, 0, size.width, size.height);
    // Alpha comes from the passed opacity, which includes cascading ancestors' fades; getOpacity()
    // would miss them.
    command.color = {getColor().r, getColor().g, getColor().b, opacity};
    command.globalZOrder = getGlobalZOrder();
    list.add(std::move(command));
}

}  // namespace engine
