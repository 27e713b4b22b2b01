/*
 * Keeps a retained, z-sorted child list per node and derives transforms, displayed opacity and
 * lifecycle calls from the parent links. Nothing derived is cached: world transforms and opacity
 * are worked out on each call by climbing the parents. Actions, timers and listeners live in the
 * director's managers, keyed by the node, so entering, exiting, cleanup and destruction have to
 * tell those managers. The running flag ties it together: it decides whether new actions and
 * timers start held and whether an added child is entered at once.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// Arrival counter shared by every node, so ties in local z-order keep insertion order.
uint64_t gNextArrival = 0;

// Strict comparison on z alone. With upper_bound it puts a new child after its equals: among z
// values 0, 0, 5, another 0 goes to index 2.
bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return false;  // equal z: the caller's order (arrival) decides
}

// A retained copy of the children, so lifecycle calls may change the tree while it is walked.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

ActionManager& actions() { return *Director::getInstance()->getActionManager(); }
Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }

}  // namespace

Node* Node::create() {
    auto* node = new Node;
    return finishCreate(node, node->init());
}

Node::Node() = default;

Node::~Node() {
    // A node dropped without cleanup must not leave anything pointing at it.
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForNode(this);
    // A child retained elsewhere outlives this node, so its parent pointer is cleared before the
    // release. No exit or cleanup callbacks run on this path.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
}

bool Node::init() { return true; }

// --- Geometry -----------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) { _position = position; }

void Node::setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
    // Example: anchor (0.5, 0.5) on a 200 x 100 node gives (100, 50).
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setContentSize(const Size& size) { _contentSize = size; }

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    // Goes through the virtual per-axis setters, so a subclass that overrides those also sees
    // uniform scaling.
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) { _scaleX = scaleX; }

void Node::setScaleY(float scaleY) { _scaleY = scaleY; }

void Node::setRotation(float degrees) { _rotation = degrees; }

// --- Appearance ---------------------------------------------------------------------------

uint8_t Node::combineOpacity(uint8_t own, uint8_t parentDisplayed) {
    // Widened to unsigned because the product can reach 65025; adding 127 rounds to nearest.
    // Example: 100 under 130 is (13000 + 127) / 255 = 51, where plain division would give 50. An
    // own value of 255 returns the parent's value unchanged.
    return static_cast<uint8_t>((static_cast<unsigned>(own) * parentDisplayed + 127u) / 255u);
}

uint8_t Node::getDisplayedOpacity() const {
    return _parent ? combineOpacity(_opacity, _parent->getOpacityForChildren()) : _opacity;
}

uint8_t Node::getOpacityForChildren() const {
    // A node that does not cascade is skipped over: with own opacity 128 under a parent handing
    // down 200, its children receive 200.
    if (_cascadeOpacity) return getDisplayedOpacity();
    return _parent ? _parent->getOpacityForChildren() : 255;
}

// --- Ordering -----------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    // Setting the current value again changes nothing, so the node keeps its place among siblings
    // of equal z. Calling reorderChild directly with the same z does raise it above them.
    if (z == _localZOrder) return;
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        // Without a parent there is nothing to sort; the value is used later by the addChild
        // overload that takes no z-order.
        _localZOrder = z;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) {
        Log::error("Node::reorderChild: not a child of this node");
        return;
    }
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++gNextArrival;  // a reordered child goes above its new equals
    _childrenNeedSort = true;
    sortAllChildren();
}

void Node::sortAllChildren() {
    if (!_childrenNeedSort) return;
    // std::sort is not stable, but arrival numbers are unique among the children, so no two
    // compare equal and the result is fully determined.
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenNeedSort = false;
}

// --- Tree ---------------------------------------------------------------------------------

void Node::addChild(Node* child) { insertChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) { insertChild(child, localZOrder); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the insertion, because that may run the child's onEnter, which should already see
    // the tag.
    if (child) child->setTag(tag);
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    if (!child) {
        Log::error("Node::addChild: a null child");
        return;
    }
    if (child->_parent || child == this) {
        Log::error("Node::addChild: the child '%s' already has a parent", child->_name.c_str());
        return;
    }
    // The parent's reference, given back with one release when the child is detached. All links
    // are complete before any callback runs, so onEnter can use the parent and siblings.
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++gNextArrival;
    // The binary search needs a list already sorted by z, which is why reorderChild sorts at once
    // instead of leaving it for later.
    auto at = std::upper_bound(_children.begin(), _children.end(), child, drawsBefore);
    _children.insert(at, child);
    if (_running) {
        child->onEnter();
        // onEnter may have detached the child, in which case the second call is skipped. It also
        // waits while this node's own transition is unfinished; the child then gets it from the
        // parent's recursive pass.
        if (_transitionFinished && child->_parent == this) child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    // A null pointer or a node that is not a child is silently ignored.
    if (it == _children.end()) return;
    detachChild(child, static_cast<std::size_t>(it - _children.begin()), cleanup);
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    (void)index;  // the exit callbacks may move the child; it is found again below
    // Keeps the child alive through the callbacks and past the release at the end.
    RefPtr<Node> keep(child);
    if (child->_running) {
        // The callbacks and cleanup run while the child is still linked, so they can reach its
        // parent.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    auto it = std::find(_children.begin(), _children.end(), child);
    // The removal inside the callback already gave back the parent's reference; going on would
    // release it twice.
    if (it == _children.end() || child->_parent != this) return;  // already removed by a callback
    _children.erase(it);
    child->_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    // Emptying the list first means a callback that removes itself or a sibling finds nothing and
    // cannot cause a second release. Children added to this node by a callback land in the new
    // list and stay.
    children.swap(_children);
    for (Node* child : children) {
        if (child->_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->_parent = nullptr;
        child->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

// --- Transforms and spaces ----------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    // Applied right to left. Example without rotation: size 100 x 50, anchor (0.5, 0.5), scale 2,
    // position (200, 100): corner (0, 0) moves to (-50, -25), scales to (-100, -50) and ends at
    // (100, 50).
    return AffineTransform::translation(_position.x, _position.y) * AffineTransform::rotation(_rotation) *
           AffineTransform::scale(_scaleX, _scaleY) * AffineTransform::translation(-anchor.x, -anchor.y);
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    // Each ancestor multiplies on the left, so the node's own transform is applied first and the
    // root's last.
    for (const Node* p = _parent; p; p = p->_parent) transform = p->getNodeToParentTransform() * transform;
    return transform;
}

// An axis scaled to 0, here or in an ancestor, has no mathematical inverse.
AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height));
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // Example: with size 200 x 100 and a centred anchor, (0, 0) stands for the node-space point
    // (100, 50).
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

// --- Lifecycle ----------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are walked: a child added from now on is entered by insertChild. The
    // running test in the loop keeps such a child from being entered twice.
    _running = true;
    _transitionFinished = false;
    // Releases the actions and timers that were registered as held before entry. It also undoes a
    // pause() made by hand before the node entered.
    resume();
    if (_children.empty()) return;
    for (const RefPtr<Node>& child : snapshot(_children))
        if (child->_parent == this && !child->_running) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    // Set before the walk, so a child added during it gets this call from insertChild; the copied
    // list does not contain it.
    _transitionFinished = true;
    if (_children.empty()) return;
    for (const RefPtr<Node>& child : snapshot(_children))
        if (child->_parent == this && child->_running) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    if (_children.empty()) return;
    // No flag changes here: the nodes still count as running until onExit.
    for (const RefPtr<Node>& child : snapshot(_children))
        if (child->_parent == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added by one of their callbacks is not entered.
    _running = false;
    _transitionFinished = false;
    if (_children.empty()) return;
    for (const RefPtr<Node>& child : snapshot(_children))
        if (child->_parent == this && child->_running) child->onExit();
}

void Node::cleanup() {
    // Removal without cleanup skips all this: actions and timers stay registered, paused by
    // onExit, and go on when the node is entered again.
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForNode(this);
    if (_children.empty()) return;
    for (const RefPtr<Node>& child : snapshot(_children))
        if (child->_parent == this) child->cleanup();
}

// --- Actions ------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        Log::error("Node::runAction: a null action on '%s'", _name.c_str());
        return nullptr;
    }
    // The last argument registers the action as paused while the node is not running; resume() in
    // onEnter starts it.
    actions().addAction(action, this, !_running);
    return action;
}

void Node::stopAction(Action* action) {
    // An action that runs on another node is left alone.
    if (action && action->getTarget() == this) actions().removeAction(action);
}

void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actions().removeAllActionsByTag(tag, this); }

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }

Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

void Node::pause() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

// --- Scheduling ---------------------------------------------------------------------------

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a bare `this`, so the registration must not outlive the node; cleanup and
    // the destructor both remove it.
    scheduler().scheduleUpdate(this, priority, !_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(const TimerCallback& callback, float interval, const std::string& key) {
    scheduler().schedule(callback, this, interval, !_running, key);
}

void Node::schedule(const TimerCallback& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    scheduler().schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const TimerCallback& callback, float delay, const std::string& key) {
    // Zero repeats means a single firing, so the interval of 0 has no effect.
    scheduler().schedule(callback, this, 0.0f, 0, delay, !_running, key);
}

// Timers are looked up by key together with this node, so different nodes can use the same key.
void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

// --- Drawing ------------------------------------------------------------------------------

void Node::draw(DrawList&, const AffineTransform&, uint8_t) const {}

}  // namespace engine
