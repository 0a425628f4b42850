/*
 * Reads and decodes the consecutive shape values kept in ValueScratch. It also switches an object
 * between the run-time locked state and a hidden, unlocked state the program can move.
 */
#include "simulator/parts/common/shape_values.h"

#include <array>
#include <cstring>


namespace sim {

// Any width line other than 0 or 1 reads nothing.
void ReadShapeValues(RegisterReads& reads, int group, int widthLine, int count) {
    const int width = reads.Line(widthLine);
    if (width != 0 && width != 1) return;
    const DataFormat format = width == 0 ? DataFormat::Unsigned16 : DataFormat::Signed32;
    reads.Consecutive(group, CodeOf(format), kScratchValue, count);
}

std::int32_t ShapeValue(DisplayContext& context, int width, int index) {
    if (width != 0 && width != 1) return 0;
    const std::int32_t size = width == 0 ? 2 : 4;
    std::array<std::uint8_t, 4> bytes{};
    // Value `index` starts at kScratchValue + index * size. For example, index 3 at width 0 starts
    // 6 bytes past kScratchValue.
    context.access.Memory().CopyOut(Area::ValueScratch, kScratchValue + index * size,
                                    std::span<std::uint8_t>(bytes.data(), static_cast<std::size_t>(size)));
    // 16-bit values are little-endian and unsigned, so bytes 0xFF 0xFF give 65535, not -1.
    if (width == 0) return bytes[0] | (bytes[1] << 8);
    const std::uint32_t word =
        bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    std::int32_t value;
    // The unsigned word is copied bit for bit into the signed result, so a set top bit gives a
    // negative value.
    std::memcpy(&value, &word, sizeof value);
    return value;
}

void UnlockShape(engine::DrawObject& object) {
    object.SetVisible(false);
    object.SetLockMask(0);
    object.SetLockLevel(0);
}

void LockShape(engine::DrawObject& object) {
    object.SetVisible(true);
    // These are the same lock values the start-up preparation gives every object (kLockMask,
    // kLockLevel).
    object.SetLockMask(1023);
    object.SetLockLevel(1);
}

}  // namespace sim
