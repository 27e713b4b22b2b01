// Node: the element of the scene graph.
//
// Geometry:
// - Transform node -> parent: translate(position) · rotate · scale · translate(-anchor × size).
// - A child's position is in its parent's content space: origin at the parent's bottom-left
//   corner, not at its anchor. A node without size can hold children at absolute offsets.
// - `getBoundingBox()` is the content rect (0,0,w,h) through the node -> parent transform, as
//   the min/max of its corners, so an x-scale of -1 mirrors the box about the anchor.
//
// Children:
// - Retained by the parent; kept sorted by local z-order, ties by insertion order (stable).
// - `getChildByTag`/`getChildByName` return the first match in that order.
// - Changing the tree while a frame step walks it is allowed: the engine walks copies.
//
// Lifecycle:
// - `onEnter` runs (recursively) when the node joins a running scene: the node is marked
//   running and resumed (`resume()`) before its children enter. `onExit` pauses it
//   (`pause()`) and marks it stopped before its children exit; `cleanup` stops its actions,
//   unschedules its timers and removes its listeners, recursively. A node added to a running
//   parent is entered at once. Subclasses override these and call the base.
// - Actions and timers of a node that is not running are held until it is entered.
// - `pause()`/`resume()` freeze and thaw this node's own actions and timers, not its children's.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class DrawList;
class Touch;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A plain node (construct, init, autorelease).
    static Node* create();
    ~Node() override;

    // Second construction stage; false makes `create` return null.
    virtual bool init();

    // --- Geometry -------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    // Anchor as a fraction (0..1) of the content size.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    // Anchor in points: anchor × content size.
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    // Uniform scale (sets both axes).
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    // The x scale (the uniform scale when both axes agree).
    float getScale() const { return _scaleX; }
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Clockwise rotation in degrees.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    // Mirrors the node's drawing about its anchor; a plain node has nothing to mirror.
    virtual void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }

    // --- Appearance -----------------------------------------------------------------------
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    // Opacity 0-255; it cascades to the children's displayed opacity for drawing.
    virtual void setOpacity(uint8_t opacity) { _opacity = opacity; }
    uint8_t getOpacity() const { return _opacity; }
    // On by default. Off, the node's own opacity stops at the node: its children draw with
    // what it received from its ancestors, as if it were not there (an invisible frame of
    // reference whose children show).
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    // This node's opacity times every cascading ancestor's, as drawn.
    uint8_t getDisplayedOpacity() const;
    // What this node hands its children: its displayed opacity, or, when it does not
    // cascade, what it received.
    uint8_t getOpacityForChildren() const;
    // One step of the cascade: `own` scaled by the parent's displayed opacity (rounded).
    static uint8_t combineOpacity(uint8_t own, uint8_t parentDisplayed);
    virtual void setColor(const Color3B& color) { _color = color; }
    const Color3B& getColor() const { return _color; }
    // A shift of the node and its subtree as drawn (a screen shake): positions, bounding
    // boxes, world transforms and touch order ignore it. Zero by default.
    void setDrawOffset(const Vec2& offset) { _drawOffset = offset; }
    const Vec2& getDrawOffset() const { return _drawOffset; }

    // --- Identity -------------------------------------------------------------------------
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }

    // --- Ordering -------------------------------------------------------------------------
    // Local z-order; re-sorts the parent's children.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    // Global z-order: drawing (and touch priority) sorts by it before the tree walk.
    void setGlobalZOrder(float z) { _globalZOrder = z; }
    float getGlobalZOrder() const { return _globalZOrder; }

    // --- Tree -----------------------------------------------------------------------------
    Node* getParent() const { return _parent; }
    const std::vector<Node*>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }

    // Adds and retains `child` (with its own z-order, tag and name unless given here).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Typed lookups for game code; null when absent or of another class.
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }

    // Removes `child` (exiting it when running, cleaning it up when asked) and releases it.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // Changes `child`'s local z-order and re-sorts.
    void reorderChild(Node* child, int localZOrder);

    // --- Transforms and spaces ------------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // The content rect in the parent's space.
    Rect getBoundingBox() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // As above, with node coordinates measured from the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // A touch's location in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- Lifecycle ------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // --- Actions --------------------------------------------------------------------------
    // Starts `action` on this node (held until the node runs) and returns it.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Freezes / thaws this node's own actions and timers.
    virtual void pause();
    virtual void resume();

    // --- Scheduling -----------------------------------------------------------------------
    // Calls `update(dt)` every frame after the actions, in registration order.
    void scheduleUpdate();
    // As scheduleUpdate; lower priorities run first, ties in registration order.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    using TimerCallback = std::function<void(float)>;
    // Every `interval` seconds (0 = every frame); replaces a timer of the same key.
    void schedule(const TimerCallback& callback, float interval, const std::string& key);
    // `repeat` extra firings after the first (kRepeatForever for no end), first after `delay`.
    void schedule(const TimerCallback& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    // Once, after `delay` seconds.
    void scheduleOnce(const TimerCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    static constexpr unsigned int kRepeatForever = 0xffffffffu;

    // --- Drawing --------------------------------------------------------------------------
    // Appends this node's own draw commands (not its children's); `transform` is
    // node -> world and `opacity` the displayed opacity. A plain node draws nothing.
    virtual void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const;

    // True when the children are drawn and touched only inside this node's content rect (in
    // world space, as an axis-aligned box); the node itself is not clipped by it.
    virtual bool clipsChildren() const { return false; }

    // Sorts the children when an add or a z-order change left them unsorted.
    void sortAllChildren();

protected:
    Node();

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    bool _flippedX = false;
    bool _visible = true;
    uint8_t _opacity = 255;
    bool _cascadeOpacity = true;
    Color3B _color;
    Vec2 _drawOffset;
    int _tag = kInvalidTag;
    std::string _name;
    int _localZOrder = 0;
    float _globalZOrder = 0.0f;
    uint64_t _orderOfArrival = 0;  // insertion counter: breaks local z-order ties stably
    bool _childrenNeedSort = false;
    bool _running = false;
    bool _transitionFinished = false;  // onEnterTransitionDidFinish ran since the last onEnter
    Node* _parent = nullptr;           // non-owning: the parent owns this node
    std::vector<Node*> _children;      // retained
};

}  // namespace engine
