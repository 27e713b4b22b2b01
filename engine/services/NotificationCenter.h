// NotificationCenter: synchronous named messages between objects that do not know each other.
//
// `postNotification` calls every observer of the name at once, in registration order, over a
// copy of the observer list: an observer may add or remove itself or others while a post runs;
// one removed during the post is not called afterwards. Observers are identified by their
// target pointer, which is not retained: remove it before the target goes.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& shared();

    // Calls `callback` for every post of `name` until removed. The same target may observe a
    // name once: a second add for the same pair is ignored.
    void addObserver(const void* target, Callback callback, const std::string& name);
    void removeObserver(const void* target, const std::string& name);
    // Removes every observation of `target`; returns how many were removed.
    int removeAllObservers(const void* target);
    // Calls the observers of `name` with `object` (may be null).
    void postNotification(const std::string& name, Ref* object = nullptr);
    // Number of observations of `name`.
    std::size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        const void* target;
        Callback callback;
        std::string name;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> _observers;
};

}  // namespace engine
