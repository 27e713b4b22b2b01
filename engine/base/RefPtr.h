// RefPtr<T>: a retaining pointer to a Ref-counted object.
//
// Assigning retains the new object and releases the old one; destruction releases. Use it for
// every retained field so no class counts by hand. A raw T* stays a non-owning link.
#pragma once

#include <utility>

namespace engine {

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : _object(object) { retainObject(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& other) : _object(other._object) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(T* object) {
        if (object != _object) {
            T* old = _object;
            _object = object;
            retainObject();
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) { return *this = other._object; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = _object;
            _object = std::exchange(other._object, nullptr);
            if (old) old->release();
        }
        return *this;
    }

    // Drops the object (releasing it) and holds nothing.
    void reset() { *this = nullptr; }
    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    operator T*() const { return _object; }  // NOLINT: interoperates with raw engine calls

private:
    void retainObject() {
        if (_object) _object->retain();
    }
    void releaseObject() {
        if (_object) _object->release();
    }

    T* _object = nullptr;
};

}  // namespace engine
