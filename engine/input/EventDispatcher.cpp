/*
 * Input is collected in a queue and handed out in arrival order. Touches and wheel turns look up
 * the running scene's drawing order afresh for each event, while keys go down the registration
 * list. A touch that finds a claimer is remembered by id, and its later events go straight to
 * those claimers without another look at the scene. Handlers may change the registrations at any
 * moment, so each dispatch loop runs over its own strong references and checks the registered flag
 * before a call.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawOrder.h"

namespace engine {

namespace {

enum class InputKind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased, Scroll };

struct QueuedInput {
    InputKind kind;
    int id;
    Vec2 location;
    KeyCode key;
    Vec2 amount;  // Scroll
};

using TouchListenerRef = RefPtr<EventListenerTouchOneByOne>;

// A single hidden ancestor hides the node. A null node counts as visible, so callers test for a
// node first.
bool isVisibleUpTheChain(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

}  // namespace

struct EventDispatcher::Impl {
    // Kept only for touches that at least one listener claimed.
    struct ActiveTouch {
        std::shared_ptr<Touch> touch;            // shared with the handlers running on it
        std::vector<TouchListenerRef> claimers;  // in claim order
    };

    std::vector<RefPtr<EventListener>> listeners;  // registration order
    std::vector<QueuedInput> queue;
    // The batch being handed out, apart from `queue`, because a handler that queues input would
    // otherwise grow the vector under the running loop.
    std::vector<QueuedInput> dispatching;
    std::map<int, ActiveTouch> touches;
    bool inDispatch = false;
};

EventDispatcher::EventDispatcher() : _impl(new Impl) {}

// The flags must be cleared along with the list: a listener held elsewhere can outlive the
// dispatcher, and could not be registered again with its flag still set.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    delete _impl;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        Log::error("EventDispatcher: a listener needs a listener object and a node");
        return;
    }
    // The flag sits in the listener, so a listener has at most one registration; a refused call
    // leaves its current node as it was.
    if (listener->_registered) {
        Log::warning("EventDispatcher: the listener is already registered");
        return;
    }
    listener->setAssociatedNode(node);
    listener->_registered = true;
    _impl->listeners.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto& list = _impl->listeners;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l.get() == listener; });
    if (it == list.end()) return;
    // Cleared before the erase, which may drop the last reference and destroy the listener.
    listener->_registered = false;
    list.erase(it);
}

void EventDispatcher::removeEventListenersForNode(Node* node) {
    auto& list = _impl->listeners;
    // The flag is cleared inside the predicate, while the entry is still whole: after remove_if
    // the tail may hold moved-from references.
    auto forNode = [&](const RefPtr<EventListener>& l) {
        if (l->getAssociatedNode() != node) return false;
        l->_registered = false;
        return true;
    };
    list.erase(std::remove_if(list.begin(), list.end(), forNode), list.end());
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& listener : _impl->listeners) listener->_registered = false;
    _impl->listeners.clear();
}

std::size_t EventDispatcher::getListenerCount() const { return _impl->listeners.size(); }

std::size_t EventDispatcher::getListenerCountForNode(const Node* node) const {
    return static_cast<std::size_t>(
        std::count_if(_impl->listeners.begin(), _impl->listeners.end(),
                      [&](const auto& l) { return l->getAssociatedNode() == node; }));
}

void EventDispatcher::queueTouchBegan(int id, Vec2 location) {
    _impl->queue.push_back({InputKind::TouchBegan, id, location, KeyCode::None, Vec2()});
}
void EventDispatcher::queueTouchMoved(int id, Vec2 location) {
    _impl->queue.push_back({InputKind::TouchMoved, id, location, KeyCode::None, Vec2()});
}
void EventDispatcher::queueTouchEnded(int id, Vec2 location) {
    _impl->queue.push_back({InputKind::TouchEnded, id, location, KeyCode::None, Vec2()});
}
void EventDispatcher::queueTouchCancelled(int id, Vec2 location) {
    _impl->queue.push_back({InputKind::TouchCancelled, id, location, KeyCode::None, Vec2()});
}
void EventDispatcher::queueKeyPressed(KeyCode key) {
    _impl->queue.push_back({InputKind::KeyPressed, 0, Vec2(), key, Vec2()});
}
void EventDispatcher::queueKeyReleased(KeyCode key) {
    _impl->queue.push_back({InputKind::KeyReleased, 0, Vec2(), key, Vec2()});
}
void EventDispatcher::queueScroll(Vec2 location, Vec2 amount) {
    _impl->queue.push_back({InputKind::Scroll, 0, location, KeyCode::None, amount});
}

// No handler hears of this: claimers get neither ended nor cancelled, and later events with those
// ids find no entry and are ignored.
void EventDispatcher::clearQueuedEvents() {
    _impl->queue.clear();
    _impl->touches.clear();
}

namespace {

// The listeners of kind `Listener` that may be offered input at `location` (a new touch, a
// wheel turn), topmost node first; listeners of one node keep their registration order.
// A listener whose node lies under a clipping ancestor hears only input inside the clip.
template <class Listener>
std::vector<RefPtr<Listener>> listenersByPriority(const std::vector<RefPtr<EventListener>>& listeners,
                                                  Vec2 location) {
    std::vector<RefPtr<Listener>> result;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return result;
    std::vector<DrawOrder::Entry> order;
    DrawOrder::collect(scene, order);
    std::unordered_map<const Node*, std::size_t> rank;
    // The index in the drawing order becomes the rank. With three entries where the one at index 1
    // is clipped away from the point, only 0 and 2 get a rank, and 2 is asked first.
    for (std::size_t i = 0; i < order.size(); ++i)
        if (!order[i].clipped || order[i].clip.containsPoint(location)) rank[order[i].node] = i;
    std::vector<std::pair<std::size_t, RefPtr<Listener>>> ranked;
    for (const auto& listener : listeners) {
        auto* wanted = dynamic_cast<Listener*>(listener.get());
        if (!wanted) continue;
        auto it = rank.find(wanted->getAssociatedNode());
        if (it != rank.end()) ranked.emplace_back(it->second, wanted);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [r, listener] : ranked) result.push_back(std::move(listener));
    return result;
}

// Visibility is not part of this, so a node hidden during a touch still hears how the touch ends;
// callers that need it test it as well.
bool canHearFollowUps(const EventListener& listener) {
    const Node* node = listener.getAssociatedNode();
    return listener.isEnabled() && node && node->isRunning();
}

}  // namespace

void EventDispatcher::dispatchQueuedEvents() {
    if (_impl->inDispatch) return;  // input queued by a handler waits for the next step
    _impl->inDispatch = true;
    _impl->dispatching.clear();
    // Swapping gives handlers an empty queue to fill and lets both vectors reuse their memory.
    _impl->dispatching.swap(_impl->queue);
    for (const QueuedInput& input : _impl->dispatching) {
        switch (input.kind) {
            case InputKind::TouchBegan: dispatchTouchBegan(input.id, input.location); break;
            case InputKind::TouchMoved:
                dispatchTouchFollowUp(input.id, input.location, FollowUp::Moved);
                break;
            case InputKind::TouchEnded:
                dispatchTouchFollowUp(input.id, input.location, FollowUp::Ended);
                break;
            case InputKind::TouchCancelled:
                dispatchTouchFollowUp(input.id, input.location, FollowUp::Cancelled);
                break;
            case InputKind::KeyPressed: dispatchKey(input.key, true); break;
            case InputKind::KeyReleased: dispatchKey(input.key, false); break;
            case InputKind::Scroll: dispatchScroll(input.location, input.amount); break;
        }
    }
    _impl->dispatching.clear();
    _impl->inDispatch = false;
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 location) {
    // The cancelled handlers see the new touch's point as the current location, and run before
    // anyone is offered the new touch.
    if (_impl->touches.count(id)) dispatchTouchFollowUp(id, location, FollowUp::Cancelled);
    auto touch = std::make_shared<Touch>(id, location);
    std::vector<TouchListenerRef> claimers;
    Event event;
    for (const TouchListenerRef& listener :
         listenersByPriority<EventListenerTouchOneByOne>(_impl->listeners, location)) {
        // Checked at each turn, not once for the list, because an earlier handler may have
        // removed, disabled or hidden a later listener. Calling an empty std::function would
        // throw, hence the last test.
        if (!listener->_registered || !canHearFollowUps(*listener) ||
            !isVisibleUpTheChain(listener->getAssociatedNode()) || !listener->onTouchBegan)
            continue;
        const bool claimed = listener->onTouchBegan(touch.get(), &event);
        // A listener that removes itself inside onTouchBegan loses its claim and does not swallow.
        // Otherwise, with A, B and C from the top down, A claiming without swallowing and B
        // claiming with it, the claimers are A and B, and C is never asked.
        if (claimed && listener->_registered) {
            claimers.push_back(listener);
            if (listener->isSwallowTouches()) break;
        }
        // Stopping ends the offer but keeps the claims made so far, this listener's included.
        if (event.isStopped()) break;
    }
    if (!claimers.empty()) _impl->touches[id] = Impl::ActiveTouch{std::move(touch), std::move(claimers)};
}

void EventDispatcher::dispatchTouchFollowUp(int id, Vec2 location, FollowUp kind) {
    auto it = _impl->touches.find(id);
    if (it == _impl->touches.end()) return;
    std::shared_ptr<Touch> touch = it->second.touch;  // alive through the handlers
    // Copied because a handler can change the table, for instance through clearQueuedEvents, while
    // the loop still needs the list.
    const std::vector<TouchListenerRef> claimers = it->second.claimers;
    // An ending touch leaves the table before its handlers run, so one may begin a new touch.
    if (kind != FollowUp::Moved) _impl->touches.erase(it);
    // Moved once, before the loop, so that all claimers read the same delta: from (10, 10) to (14,
    // 10) it is (4, 0).
    touch->moveTo(location);
    Event event;
    for (const TouchListenerRef& listener : claimers) {
        // A disabled claimer misses this event but stays in the list, so it hears later moves once
        // enabled again.
        if (!listener->_registered || !canHearFollowUps(*listener)) continue;
        const auto& handler = kind == FollowUp::Moved   ? listener->onTouchMoved
                              : kind == FollowUp::Ended ? listener->onTouchEnded
                                                        : listener->onTouchCancelled;
        if (handler) handler(touch.get(), &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    const std::vector<RefPtr<EventListener>> listeners = _impl->listeners;  // handlers may change the list
    Event event;
    for (const auto& base : listeners) {
        auto* listener = dynamic_cast<EventListenerKeyboard*>(base.get());
        if (!listener || !listener->_registered || !canHearFollowUps(*listener)) continue;
        const auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) handler(key, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchScroll(Vec2 location, Vec2 amount) {
    Event event;
    for (const RefPtr<EventListenerMouse>& listener :
         listenersByPriority<EventListenerMouse>(_impl->listeners, location)) {
        if (!listener->_registered || !canHearFollowUps(*listener) ||
            !isVisibleUpTheChain(listener->getAssociatedNode()) || !listener->onScroll)
            continue;
        // Taking the turn and stopping the event have the same effect here, as nothing is
        // remembered for later turns.
        if (listener->onScroll(location, amount, &event) || event.isStopped()) break;
    }
}

}  // namespace engine
