/*
 * Builds a node in two stages, construction then init, which copies the director's visible size
 * once as content size.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Factory.h"
#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer;
    return finishCreate(layer, layer->init());
}

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace engine
