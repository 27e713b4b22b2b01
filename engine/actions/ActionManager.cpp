/*
 * Steps actions grouped by target, using an owning list of entries and a map beside it for lookup
 * by node. Removal only nulls slots and marks entries dead, which keeps the indexes of update and
 * stepTarget valid; sweep erases the leftovers afterwards. The manager's reference to an action is
 * taken in addAction and given back in clearSlot, through which every removal goes.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::TargetEntry* ActionManager::findEntry(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

ActionManager::TargetEntry& ActionManager::entryFor(Node* target) {
    if (TargetEntry* entry = findEntry(target)) return *entry;
    // Each entry has its own heap block, so the map's pointers and the returned reference survive
    // growth of _entries.
    _entries.push_back(std::make_unique<TargetEntry>());
    TargetEntry* entry = _entries.back().get();
    entry->target = target;
    _byTarget.emplace(target, entry);
    return *entry;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        Log::error("ActionManager: cannot run %s", action ? "an action without a target" : "a null action");
        return;
    }
    action->retain();  // the manager's owner; taken first so a restart cannot free the action
    // Ends an earlier run first, so an action never fills two slots.
    removeAction(action);
    TargetEntry& entry = entryFor(target);
    // The flag is only ever set here: adding with paused false leaves a paused target paused.
    if (paused) entry.paused = true;
    // An action added while frame 7 is stepping gets 8 and is skipped until then; one added
    // between frames 7 and 8 also gets 8 and steps in that next update.
    entry.slots.push_back({action, _frame + 1});
    action->_managed = true;
    action->startWithTarget(target);
}

void ActionManager::clearSlot(TargetEntry& entry, std::size_t index) {
    Action* action = entry.slots[index].action;
    // The slot is nulled before stop and release, so a removal nested in either finds nothing to
    // clear twice. The release comes last because it may free the action.
    entry.slots[index].action = nullptr;
    entry.holes = true;
    _needsSweep = true;
    action->_managed = false;
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->_managed) return;
    auto removeFrom = [&](TargetEntry& entry) {
        for (std::size_t i = 0; i < entry.slots.size(); ++i)
            if (entry.slots[i].action == action) {
                clearSlot(entry, i);
                return true;
            }
        return false;
    };
    if (TargetEntry* entry = findEntry(action->getTarget())) {
        // The lookup can miss even with a target set: an action restarted by hand on another node
        // still sits in the entry it was added to, so the search goes on.
        if (removeFrom(*entry)) return;
    }
    // A stopped action has lost its target: look for it everywhere.
    for (auto& entry : _entries)
        if (!entry->dead && removeFrom(*entry)) return;
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->slots.size(); ++i)
        if (entry->slots[i].action && entry->slots[i].action->getTag() == tag) {
            clearSlot(*entry, i);
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->slots.size(); ++i)
        if (entry->slots[i].action && entry->slots[i].action->getTag() == tag) clearSlot(*entry, i);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    // Unlinked first, so an action added to the same node from now on gets a fresh, unpaused entry
    // while this one waits for the sweep.
    _byTarget.erase(target);
    entry->dead = true;
    _needsSweep = true;
    for (std::size_t i = 0; i < entry->slots.size(); ++i)
        if (entry->slots[i].action) clearSlot(*entry, i);
}

void ActionManager::removeAllActions() {
    _byTarget.clear();
    for (auto& entry : _entries) {
        entry->dead = true;
        for (std::size_t i = 0; i < entry->slots.size(); ++i)
            if (entry->slots[i].action) clearSlot(*entry, i);
    }
    _needsSweep = true;
    // During an update the entries must outlive the loop that walks them; update sweeps at its own
    // end.
    if (!_updating) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const TargetEntry* entry = findEntry(target))
        for (const Slot& slot : entry->slots)
            if (slot.action && slot.action->getTag() == tag) return slot.action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(std::count_if(entry->slots.begin(), entry->slots.end(),
                                                  [](const Slot& s) { return s.action != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const auto& [target, entry] : _byTarget) count += getNumberOfRunningActionsInTarget(target);
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    // Creates an entry if there is none, so the pause also holds for actions added later. The
    // sweep keeps an empty entry as long as it is paused.
    if (target) entryFor(target).paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* entry = findEntry(target)) {
        entry->paused = false;
        _needsSweep = true;  // an entry kept only for its paused state can go
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    ++_frame;
    _updating = true;
    // Index loops: new targets and actions may be appended while stepping; the entries
    // themselves never move, and removals only clear slots until the sweep.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        TargetEntry& entry = *_entries[i];
        if (!entry.dead && !entry.paused) stepTarget(entry, dt);
    }
    _updating = false;
    sweep();
}

void ActionManager::stepTarget(TargetEntry& entry, float dt) {
    Node* target = entry.target;
    target->retain();  // an action may remove its own node; it goes after the step
    for (std::size_t j = 0; j < entry.slots.size(); ++j) {
        Action* action = entry.slots[j].action;
        if (!action || entry.slots[j].firstFrame > _frame) continue;
        if (!action->getTarget()) {  // stopped by hand: drop it
            clearSlot(entry, j);
            continue;
        }
        // Keeps the action alive for the isDone call even when its own step removes it and the
        // manager's reference goes.
        action->retain();
        action->step(dt);
        // The slot is compared again because step may already have removed the action, and
        // clearSlot must not meet a null slot.
        if (action->isDone() && entry.slots[j].action == action) clearSlot(entry, j);
        action->release();
        // The step may have paused the target or removed all its actions, so the remaining slots
        // must not advance in this frame.
        if (entry.dead || entry.paused) break;
    }
    target->release();
}

// Works in two passes: null slots are squeezed out of entries with holes, then entries go that are
// dead, or both empty and unpaused. It must not run while entries are being stepped, since it
// shifts indexes and frees entries.
void ActionManager::sweep() {
    if (!_needsSweep) return;
    _needsSweep = false;
    for (auto& entry : _entries) {
        if (!entry->holes) continue;
        auto& slots = entry->slots;
        slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.action; }),
                    slots.end());
        entry->holes = false;
    }
    auto unused = [this](const std::unique_ptr<TargetEntry>& entry) {
        // A dead entry left the map when it was marked, and its node may have a new entry there by
        // now, so erasing by key here would unlink the wrong one.
        if (entry->dead) return true;
        if (!entry->slots.empty() || entry->paused) return false;
        _byTarget.erase(entry->target);
        return true;
    };
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), unused), _entries.end());
}

}  // namespace engine
