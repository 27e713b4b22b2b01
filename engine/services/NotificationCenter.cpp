/*
 * Keeps one list of observers in the order they were added and calls the matching ones directly
 * from postNotification. Entries are shared pointers, so a post and the list can hold the same
 * one, and the removed flag set by either removal method reaches a post already under way.
 */
#include "engine/services/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter instance;
    return instance;
}

void NotificationCenter::addObserver(const void* target, Callback callback, const std::string& name) {
    // The first callback stays; to change it, remove the observer before adding it again.
    for (const auto& observer : _observers)
        if (observer->target == target && observer->name == name) return;
    _observers.push_back(std::make_shared<Observer>(Observer{target, std::move(callback), name}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    auto it = std::find_if(_observers.begin(), _observers.end(), [&](const auto& observer) {
        return observer->target == target && observer->name == name;
    });
    if (it == _observers.end()) return;
    (*it)->removed = true;  // a post running now skips it
    _observers.erase(it);
}

int NotificationCenter::removeAllObservers(const void* target) {
    int removed = 0;
    // erase_if keeps the order of the remaining observers, and so the order of later calls.
    std::erase_if(_observers, [&](const auto& observer) {
        if (observer->target != target) return false;
        observer->removed = true;
        ++removed;
        return true;
    });
    return removed;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // The copy keeps every observer (and its callback) alive while the calls may change the list.
    std::vector<std::shared_ptr<Observer>> called;
    // An observer added by a callback is not in this copy, so it first hears the next post.
    for (const auto& observer : _observers)
        if (observer->name == name) called.push_back(observer);
    for (const auto& observer : called)
        if (!observer->removed) observer->callback(object);
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<std::size_t>(std::count_if(
        _observers.begin(), _observers.end(), [&](const auto& observer) { return observer->name == name; }));
}

}  // namespace engine
