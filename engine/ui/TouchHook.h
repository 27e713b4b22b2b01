// How the UI nodes take part in touch dispatch: each keeps one one-by-one listener and
// registers it with the director's event dispatcher, at its own drawing priority, while it is
// running (from onEnter to onExit). So a node that is never shown, or that dies without a
// clean-up, leaves nothing behind in the dispatcher.
#pragma once

namespace engine {

class EventListenerTouchOneByOne;
class Node;

// Registers `listener` for `node` with scene-graph priority.
void registerTouchListener(EventListenerTouchOneByOne* listener, Node* node);
// Removes `listener` from the dispatcher (nothing when it is not registered).
void unregisterTouchListener(EventListenerTouchOneByOne* listener);

}  // namespace engine
