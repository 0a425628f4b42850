#pragma once
// Large zeroed tables taken fresh from the allocator instead of zeroed in place. The allocator hands a
// large block over as untouched zero pages, so making or clearing a table costs nothing until its cells
// are used; zeroing in place wrote every page of it (the panel's memory and the recipe words, 3.3 MB,
// several times each start), which was most of the cost of a short run.
//
// A large block given back is kept for the next table of the same size (a table cleared again, a panel
// made after another in the same process) and zeroed when taken: its pages are already there, so that
// costs less than a fresh block, whose pages are faulted in one by one, and far less than a fresh block
// under AddressSanitizer, which maps and clears shadow for every large allocation. A kept block is
// poisoned for AddressSanitizer, so a pointer left into a freed table is still reported.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

namespace sim {

// `bytes` zero bytes (at least one), from the kept blocks or the allocator; throws std::bad_alloc.
void* TakeZeroedBytes(std::size_t bytes);
// Gives a block of TakeZeroedBytes back: kept for reuse when it is large, freed otherwise.
void GiveBackZeroedBytes(void* block, std::size_t bytes);

struct FreeBlock {
    std::size_t bytes = 0;
    void operator()(void* block) const { GiveBackZeroedBytes(block, bytes); }
};

template <typename T>
using ZeroedBlock = std::unique_ptr<T, FreeBlock>;

// `count` values of T, all bits zero. T must be a type whose all-zero bytes are the value it starts
// with (its members' initializers, if any, give zero, false and null); being trivially copyable and
// destructible, it is there as soon as its bytes are.
template <typename T>
ZeroedBlock<T> NewZeroedBlock(std::size_t count = 1) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    const std::size_t bytes = count * sizeof(T);
    return ZeroedBlock<T>(static_cast<T*>(TakeZeroedBytes(bytes)), FreeBlock{bytes});
}

}  // namespace sim
