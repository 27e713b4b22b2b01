// Ref: the intrusive reference count every engine and game object carries.
//
// Rules:
// - A new object starts with a count of one, owned by whoever constructed it.
// - `create()` factories call `autorelease()`, handing that first count to the
//   autorelease pool; the pool drops it when it is drained once per frame.
// - Whoever keeps an object past the current frame retains it and releases it in
//   its own destruction. RefPtr and RefList do that bookkeeping.
// - Reference counts are touched on the engine's main thread only.
#pragma once

#include <cstdint>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Adds one owner.
    void retain();
    // Drops one owner; deletes the object when the last owner goes.
    void release();
    // Hands one owner to the autorelease pool, which releases it at the next drain.
    Ref* autorelease();
    // Current number of owners (the pool counts as one while it holds the object).
    uint32_t getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    uint32_t _referenceCount = 1;
};

}  // namespace engine
