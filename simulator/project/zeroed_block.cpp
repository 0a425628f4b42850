#include "simulator/project/zeroed_block.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace sim {
namespace {

// Smaller blocks come from the allocator's own free lists cheaply; only large ones are kept.
constexpr std::size_t kSmallestKept = 64 * 1024;
// At most this much is kept (a panel's memory and recipe words twice over).
constexpr std::size_t kMostKept = 16 * 1024 * 1024;

struct KeptBlock {
    void* block;
    std::size_t bytes;
};

struct KeptBlocks {
    std::mutex lock;
    std::vector<KeptBlock> blocks;
    std::size_t bytes = 0;
};

// Made once and never destroyed: a table may be freed by a static's destructor after this file's
// statics are gone.
KeptBlocks& Kept() {
    static KeptBlocks* kept = new KeptBlocks;
    return *kept;
}

void* TakeKept(std::size_t bytes) {
    KeptBlocks& kept = Kept();
    std::lock_guard<std::mutex> guard(kept.lock);
    auto it = std::find_if(kept.blocks.begin(), kept.blocks.end(),
                           [bytes](const KeptBlock& b) { return b.bytes == bytes; });
    if (it == kept.blocks.end()) return nullptr;
    void* block = it->block;
    kept.blocks.erase(it);
    kept.bytes -= bytes;
    return block;
}

}  // namespace

void* TakeZeroedBytes(std::size_t bytes) {
    bytes = std::max<std::size_t>(bytes, 1);
    if (bytes >= kSmallestKept) {
        if (void* block = TakeKept(bytes)) {
            ASAN_UNPOISON_MEMORY_REGION(block, bytes);
            return std::memset(block, 0, bytes);
        }
    }
    void* block = std::calloc(bytes, 1);
    if (!block) throw std::bad_alloc();
    return block;
}

void GiveBackZeroedBytes(void* block, std::size_t bytes) {
    if (!block) return;
    bytes = std::max<std::size_t>(bytes, 1);
    if (bytes >= kSmallestKept) {
        KeptBlocks& kept = Kept();
        std::lock_guard<std::mutex> guard(kept.lock);
        if (kept.bytes + bytes <= kMostKept) {
            ASAN_POISON_MEMORY_REGION(block, bytes);
            kept.blocks.push_back({block, bytes});
            kept.bytes += bytes;
            return;
        }
    }
    std::free(block);
}

}  // namespace sim
