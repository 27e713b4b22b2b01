/*
 * Adds and removes touch listeners on the director's event dispatcher. Registering removes the
 * listener first, so registering it again ties it to the node given last.
 */
#include "engine/ui/TouchHook.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

void registerTouchListener(EventListenerTouchOneByOne* listener, Node* node) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->removeEventListener(listener);  // never registered twice
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
}

void unregisterTouchListener(EventListenerTouchOneByOne* listener) {
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

}  // namespace engine
