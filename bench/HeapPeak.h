// HeapPeak: the most heap the program held at once, beyond what it held when this was made,
// while this object lives. The bench program replaces the global operator new and delete to
// keep the count (glibc's malloc_usable_size gives each block's size); outside a HeapPeak's
// life they only forward to malloc and free. One HeapPeak at a time, on one thread.
#pragma once

#include <cstddef>

namespace bench {

class HeapPeak {
public:
    HeapPeak();
    ~HeapPeak();
    HeapPeak(const HeapPeak&) = delete;
    HeapPeak& operator=(const HeapPeak&) = delete;

    // Bytes above the starting level at the highest point so far.
    std::size_t peakBytes() const;
};

}  // namespace bench
