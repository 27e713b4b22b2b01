// The tail of every UI node's `create`: run the init step on a freshly constructed node, hand
// it to the autorelease pool, or delete it and return null when init fails.
#pragma once

namespace engine {

template <class T, class Init>
T* finishCreate(T* node, Init init) {
    if (!init(node)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

}  // namespace engine
