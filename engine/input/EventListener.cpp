/*
 * Creates the three kinds of listener through one shared factory helper; their handlers start
 * empty, and the dispatcher skips an empty handler.
 */
#include "engine/input/EventListener.h"

#include "engine/base/Factory.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return finishCreate(new EventListenerTouchOneByOne, true);
}

EventListenerMouse* EventListenerMouse::create() { return finishCreate(new EventListenerMouse, true); }

EventListenerKeyboard* EventListenerKeyboard::create() {
    return finishCreate(new EventListenerKeyboard, true);
}

}  // namespace engine
