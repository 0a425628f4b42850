#pragma once
// Large zeroed tables taken fresh from the allocator instead of zeroed in place. The allocator hands a
// large block over as untouched zero pages, so making or clearing a table costs nothing until its cells
// are used; zeroing in place wrote every page of it (the panel's memory and the recipe words, 3.3 MB,
// several times each start), which was most of the cost of a short run.

#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace sim {

struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};

template <typename T>
using ZeroedBlock = std::unique_ptr<T, FreeBlock>;

// `count` values of T, all bits zero. T must be a type whose all-zero bytes are its zero value.
template <typename T>
ZeroedBlock<T> NewZeroedBlock(std::size_t count = 1) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>);
    void* block = std::calloc(count, sizeof(T));
    if (!block) throw std::bad_alloc();
    return ZeroedBlock<T>(static_cast<T*>(block));
}

}  // namespace sim
