// ActionManager: runs every action of the director, keyed by target, once per frame.
//
// Rules:
// - The manager retains each action until it finishes or is removed; it does not retain the
//   targets (a node removes its actions in its cleanup and its destructor) except while one of
//   the target's actions steps, so an action may remove its own node.
// - An action added during a frame step first steps in the next one; one added between steps
//   steps in the next one. Targets step in the order their first action arrived, a target's
//   actions in the order they were run.
// - A paused target's actions do not advance. Adding with `paused` pauses the target (a node
//   passes whether it is off the stage, so its actions wait for its onEnter).
// - A callback may run, stop and remove anything, itself included: removal mid-step marks the
//   slot and the step skips it; the slots are swept after the step. Steady frames allocate
//   nothing.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` (restarting it if it already runs somewhere).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // Removes the first action of `target` tagged `tag`.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    // Removes every action of `target` and forgets its paused state.
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Running actions over every target.
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action of every unpaused target by `dt` and removes those that finished.
    void update(float dt);

private:
    struct Slot {
        Action* action;       // retained; null once removed
        uint64_t firstFrame;  // the first update that steps it
    };
    struct TargetEntry {
        Node* target;  // non-owning
        std::vector<Slot> slots;
        bool paused = false;
        bool dead = false;   // all actions removed; swept after the step
        bool holes = false;  // some slot is null
    };

    TargetEntry* findEntry(const Node* target) const;
    TargetEntry& entryFor(Node* target);
    void clearSlot(TargetEntry& entry, std::size_t index);
    void stepTarget(TargetEntry& entry, float dt);
    void sweep();

    std::unordered_map<const Node*, TargetEntry*> _byTarget;  // live entries
    std::vector<std::unique_ptr<TargetEntry>> _entries;       // in arrival order, owning
    uint64_t _frame = 0;
    bool _updating = false;
    bool _needsSweep = false;
};

}  // namespace engine
