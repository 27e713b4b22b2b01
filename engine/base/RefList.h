// RefList<T>: a vector that retains every object it holds.
//
// Game managers keep their live objects in these lists; the collision tick walks them while
// handlers erase entries. `snapshot()` gives a retained copy to walk safely: entries erased
// during the walk stay alive until the copy goes, and `contains()` tells whether an entry is
// still in the list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

template <class T>
class RefList {
public:
    RefList() = default;
    RefList(const RefList& other) : _items(other._items) { retainAll(); }
    RefList& operator=(const RefList& other) {
        if (this != &other) {
            RefList copy(other);
            swap(copy);
        }
        return *this;
    }
    RefList(RefList&& other) noexcept : _items(std::move(other._items)) { other._items.clear(); }
    RefList& operator=(RefList&& other) noexcept {
        if (this != &other) {
            clear();
            _items.swap(other._items);
        }
        return *this;
    }
    ~RefList() { clear(); }

    // Appends and retains.
    void pushBack(T* object) {
        object->retain();
        _items.push_back(object);
    }
    // Inserts at `index` (clamped to the end) and retains.
    void insert(std::size_t index, T* object) {
        object->retain();
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, _items.size())), object);
    }
    // Removes the first entry equal to `object` and releases it; false when absent.
    bool eraseObject(T* object) {
        auto it = std::find(_items.begin(), _items.end(), object);
        if (it == _items.end()) return false;
        _items.erase(it);
        object->release();
        return true;
    }
    // Removes the entry at `index` and releases it.
    void erase(std::size_t index) {
        T* object = _items[index];
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    // Releases every entry.
    void clear() {
        std::vector<T*> items;
        items.swap(_items);
        for (T* object : items) object->release();
    }
    bool contains(const T* object) const {
        return std::find(_items.begin(), _items.end(), object) != _items.end();
    }
    std::ptrdiff_t indexOf(const T* object) const {
        auto it = std::find(_items.begin(), _items.end(), object);
        return it == _items.end() ? -1 : it - _items.begin();
    }
    T* front() const { return _items.empty() ? nullptr : _items.front(); }
    T* back() const { return _items.empty() ? nullptr : _items.back(); }
    T* at(std::size_t index) const { return _items.at(index); }
    T* operator[](std::size_t index) const { return _items[index]; }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    void reserve(std::size_t n) { _items.reserve(n); }
    // A retained copy to iterate while the list itself may change.
    RefList snapshot() const { return *this; }

    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    const std::vector<T*>& items() const { return _items; }
    void swap(RefList& other) noexcept { _items.swap(other._items); }

private:
    void retainAll() {
        for (T* object : _items) object->retain();
    }

    std::vector<T*> _items;
};

}  // namespace engine
