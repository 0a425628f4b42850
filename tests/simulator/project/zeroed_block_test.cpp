#include "simulator/project/zeroed_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace sim {
namespace {

// A large block given back is handed out again for the next table of its size: it must come back all
// zero, whatever the last table left in it, and a table of another size must not get it.
TEST(ZeroedBlock, AReusedBlockComesBackZeroedAndOnlyForItsOwnSize) {
    constexpr std::size_t kLarge = 256 * 1024;
    const std::uint8_t* given = nullptr;
    {
        ZeroedBlock<std::uint8_t> table = NewZeroedBlock<std::uint8_t>(kLarge);
        std::fill_n(table.get(), kLarge, std::uint8_t{0xA5});
        given = table.get();
    }
    ZeroedBlock<std::uint8_t> larger = NewZeroedBlock<std::uint8_t>(kLarge + 64);
    EXPECT_NE(larger.get(), given);
    larger.get()[kLarge + 63] = 1;  // the whole size is there (AddressSanitizer says so otherwise)

    ZeroedBlock<std::uint8_t> same = NewZeroedBlock<std::uint8_t>(kLarge);
    EXPECT_TRUE(std::all_of(same.get(), same.get() + kLarge, [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
}  // namespace sim
