// The second half of every engine `create()` factory.
//
// A factory constructs the object, runs its `init...` step and passes both here: a failed init
// drops the object and yields null; a good one is handed to the autorelease pool, so the
// caller owns nothing until it retains.
#pragma once

namespace engine {

// `object` autoreleased when `initialised`, else released and null.
template <class T>
T* finishCreate(T* object, bool initialised) {
    if (!initialised) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
