/*
 * Keeps every panel area in one zeroed block, laid out area after area in Area order, with a base
 * pointer for each area into it. Every read and write goes through Span, which checks the byte
 * range against the area's size, and through BitAt or WordsAt, which also refuse an area of the
 * other kind. An out-of-range access returns an empty Checked, false or zero instead of touching
 * memory. Clear replaces the block, repoints the areas, clears the stations' values and sets the
 * start-up bits.
 */
#include "simulator/memory/panel_memory.h"

#include <algorithm>
#include <cstring>

#include "simulator/memory/data_format.h"

namespace sim {

namespace {

// Panel bits that read 1 from start-up on (projects use them as constant "on" contacts).
constexpr std::int32_t kFirstStartupOnBit = 1000;
constexpr std::int32_t kLastStartupOnBit = 1010;

// Sum of all area sizes, computed at compile time, which sizes the single block.
constexpr std::size_t TotalBytes() {
    std::size_t total = 0;
    for (std::size_t i = 0; i < kAreaCount; ++i) total += AreaBytes(static_cast<Area>(i));
    return total;
}

}  // namespace

PanelMemory::PanelMemory() {
    Clear();
}

void PanelMemory::PointAreas() {
    std::uint8_t* next = m_storage.get();
    for (std::size_t i = 0; i < kAreaCount; ++i) {
        // Each base is the previous one plus that area's size; this must run again whenever
        // m_storage is replaced, or the bases would still point into the old block.
        m_base[i] = next;
        m_baseTable[i] = next;
        next += AreaBytes(static_cast<Area>(i));
    }
}

void PanelMemory::Clear() {
    // Fresh zeroed storage rather than the old one zeroed (see zeroed_block.h); nothing keeps a base
    // pointer past a call, as the converters are handed the table on each call.
    m_storage = NewZeroedBlock<std::uint8_t>(TotalBytes());
    PointAreas();
    m_stations.ClearValues();
    // Written after PointAreas so the bits land in the new block.
    for (std::int32_t bit = kFirstStartupOnBit; bit <= kLastStartupOnBit; ++bit)
        WriteBit(Area::LB, bit, true);
}

std::uint8_t* PanelMemory::Span(Area area, std::int64_t byteOffset, std::int64_t count) const {
    const auto size = static_cast<std::int64_t>(AreaBytes(area));
    // Written as count > size - byteOffset so no sum can overflow: in a 100-byte area, offset 99
    // with count 2 fails, while offset 100 with count 0 succeeds.
    if (byteOffset < 0 || count < 0 || byteOffset > size || count > size - byteOffset) return nullptr;
    return m_base[static_cast<std::size_t>(area)] + byteOffset;
}

std::uint8_t* PanelMemory::BitAt(Area area, std::int32_t index) const {
    // A bit area holds one byte per bit, so the bit index is the byte offset.
    return Info(area).kind == AreaKind::Bit ? Span(area, index, 1) : nullptr;
}

std::uint8_t* PanelMemory::WordsAt(Area area, std::int32_t index, std::int32_t words) const {
    // Word index and count are doubled in 64 bits so a large index cannot overflow before the
    // bounds check.
    return Info(area).kind == AreaKind::Word ? Span(area, 2 * std::int64_t{index}, 2 * std::int64_t{words})
                                             : nullptr;
}

Checked<std::uint8_t> PanelMemory::ReadBit(Area area, std::int32_t index) const {
    const std::uint8_t* p = BitAt(area, index);
    if (!p) return {};
    // Any nonzero byte reads as 1.
    return {static_cast<std::uint8_t>(*p != 0), true};
}

bool PanelMemory::WriteBit(Area area, std::int32_t index, bool value) {
    std::uint8_t* p = BitAt(area, index);
    if (!p) return false;
    *p = value ? 1 : 0;
    return true;
}

Checked<std::uint16_t> PanelMemory::ReadWord(Area area, std::int32_t index) const {
    const std::uint8_t* p = WordsAt(area, index, 1);
    if (!p) return {};
    return {static_cast<std::uint16_t>(p[0] | p[1] << 8), true};
}

bool PanelMemory::WriteWord(Area area, std::int32_t index, std::uint16_t value) {
    std::uint8_t* p = WordsAt(area, index, 1);
    if (!p) return false;
    EncodeU16(value, std::span<std::uint8_t, 2>(p, 2));
    return true;
}

Checked<std::uint32_t> PanelMemory::ReadDWord(Area area, std::int32_t index) const {
    const std::uint8_t* p = WordsAt(area, index, 2);
    if (!p) return {};
    std::uint32_t value = 0;
    // A double word spans words index and index+1, low word first: bytes {0x78, 0x56, 0x34, 0x12}
    // read as 0x12345678.
    for (int i = 3; i >= 0; --i) value = value << 8 | p[i];
    return {value, true};
}

bool PanelMemory::WriteDWord(Area area, std::int32_t index, std::uint32_t value) {
    std::uint8_t* p = WordsAt(area, index, 2);
    if (!p) return false;
    Encode32(value, std::span<std::uint8_t, 4>(p, 4));
    return true;
}

bool PanelMemory::WriteFloat(Area area, std::int32_t index, float value) {
    std::uint8_t* p = WordsAt(area, index, 2);
    if (!p) return false;
    EncodeFloat(value, std::span<std::uint8_t, 4>(p, 4));
    return true;
}

bool PanelMemory::CopyOut(Area area, std::int64_t byteOffset, std::span<std::uint8_t> out) const {
    const std::uint8_t* p = Span(area, byteOffset, static_cast<std::int64_t>(out.size()));
    if (!p) {
        // On a bad range the output is zero-filled, so the caller never keeps stale bytes.
        std::fill(out.begin(), out.end(), std::uint8_t{0});
        return false;
    }
    std::copy_n(p, out.size(), out.begin());
    return true;
}

bool PanelMemory::CopyIn(Area area, std::int64_t byteOffset, std::span<const std::uint8_t> in) {
    std::uint8_t* p = Span(area, byteOffset, static_cast<std::int64_t>(in.size()));
    if (!p) return false;
    std::copy(in.begin(), in.end(), p);
    return true;
}

double PanelMemory::ScratchValue(std::int32_t offset, int code) const {
    const int width = FormatWidth(code);
    const std::uint8_t* p = Span(Area::ValueScratch, offset, width);
    // A width-0 code gives 0 even though Span accepts the empty range.
    if (width == 0 || !p) return 0;
    return DecodeValue(code, std::span<const std::uint8_t>(p, static_cast<std::size_t>(width)));
}

}  // namespace sim
