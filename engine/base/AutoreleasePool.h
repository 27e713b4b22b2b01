// AutoreleasePool: holds one owner of every autoreleased object until drained.
//
// The director drains the pool once per frame step, after the scene change; tests drain it
// themselves. Objects autoreleased while a drain runs (from a destructor) are kept for the
// next drain, so a drain never walks a list that grows under it.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    // The one pool of the process.
    static AutoreleasePool& shared();

    // Takes over one owner of `object`.
    void add(Ref* object);
    // Releases every object added before the call.
    void drain();
    // Number of owners the pool holds now.
    std::size_t size() const { return _objects.size(); }
    // True when the pool holds `object`.
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> _objects;
    std::vector<Ref*> _draining;
};

}  // namespace engine
