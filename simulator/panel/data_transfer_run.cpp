/*
 * Copies runs of bits, words or double words between areas of the panel's memory image, as the
 * project's data transfer records describe. RunDataTransfers checks every active record on each
 * call and hands the due ones to PerformTransfer. PerformTransfer resolves both ends once and
 * fills in the write request, then branches on the item type. Bits move one at a time, and each
 * bit may get its own request. Word and double-word runs are read through ValueScratch into the
 * request's data, then go to the destination and out as a single request.
 */
#include "simulator/panel/data_transfer_run.h"

#include <algorithm>
#include <array>

#include "converters/include/panel_areas.h"

namespace sim {

namespace {

// Format codes that TransferWords hands to ReadRegister: the first for word runs, the second for
// double-word runs.
constexpr int kWordFormat = 0;
constexpr int kDWordFormat = 1;

// An area name that did not resolve, so the optional is empty, counts as not a bit area.
bool IsBitArea(const std::optional<Area>& area) {
    return area && Info(*area).kind == AreaKind::Bit;
}

// The longest run one write request carries, and that fits ValueScratch from the transfer's offset:
// a longer record is cut there rather than read or written past either.
int RunLength(const DataTransfer& record, int bytesPerItem) {
    std::size_t scratch = static_cast<std::size_t>(Info(Area::ValueScratch).units);
    int byScratch =
        static_cast<int>((scratch - kTransferScratchOffset) / static_cast<std::size_t>(bytesPerItem));
    int byRequest = static_cast<int>(WriteRequest::kDataBytes) / bytesPerItem;
    // A negative itemCount clamps to 0, so nothing is read, written or queued.
    return std::clamp(record.itemCount, 0, std::min(byScratch, byRequest));
}

// Where a transfer reads and writes, resolved once, and the write request its PLC half goes out in.
struct TransferEnds {
    std::optional<Area> source, destination;
    std::int32_t sourceStart = 0, destinationStart = 0;
    WriteRequest request;
};

// The request is filled in here with the destination's area name, station, PLC and start address,
// so the transfer functions set only its address, count and data.
TransferEnds ResolveEnds(const DataTransfer& record, ValueAccess& access) {
    const TransferAddress& from = record.source;
    const TransferAddress& to = record.destination;
    TransferEnds ends;
    ends.source = AreaFromName(access.ResolveArea(from.areaName, from.plcNumber));
    ends.sourceStart = access.ResolveIndex(from.areaName, from.addressText, from.plcNumber);
    ends.destination = AreaFromName(access.ResolveArea(to.areaName, to.plcNumber));
    ends.destinationStart = access.ResolveIndex(to.areaName, to.addressText, to.plcNumber);
    ends.request.SetArea(to.areaName);
    ends.request.address = ends.destinationStart;
    ends.request.station = to.Station();
    ends.request.plcNumber = to.plcNumber;
    return ends;
}

void TransferBits(const DataTransfer& record, TransferEnds& ends, ValueAccess& access) {
    PanelMemory& memory = access.Memory();
    WriteQueue& queue = access.Queue();
    const TransferAddress& from = record.source;
    const TransferAddress& to = record.destination;
    // Bits are not limited by RunLength, since each one travels alone in its own request. A
    // negative count loops zero times.
    for (int k = 0; k < std::max(record.itemCount, 0); ++k) {
        std::uint8_t bit = 0;
        // When the source is not a bit area, the bit stays 0, so the destination is still written
        // with 0.
        if (IsBitArea(ends.source)) {
            access.SelectStation(from.plcNumber, from.Station(), *ends.source, ends.sourceStart + k, 1);
            auto read = memory.ReadBit(*ends.source, ends.sourceStart + k);
            bit = read ? read.value : 0;
        }
        if (IsBitArea(ends.destination)) {
            access.SelectStation(to.plcNumber, to.Station(), *ends.destination, ends.destinationStart + k, 1);
            memory.WriteBit(*ends.destination, ends.destinationStart + k, bit != 0);
        }
        // A request is queued whatever the destination's kind. Once the pending count reaches the
        // limit, the remaining bits still change the image but are not queued.
        if (queue.IsOnline() && queue.Count() < kTransferBitPendingLimit) {
            ends.request.address = ends.destinationStart + k;
            ends.request.count = 1;
            ends.request.data[0] = bit;
            queue.Append(ends.request);
        }
    }
}

void TransferWords(const DataTransfer& record, bool words, TransferEnds& ends, ValueAccess& access) {
    const TransferAddress& from = record.source;
    PanelMemory& memory = access.Memory();
    const int width = words ? 2 : 4;
    const int count = RunLength(record, width);
    // This is the run's size in 16-bit cells. For example, 3 double words give 3*4/2 = 6 cells,
    // and 3 words give 3 cells.
    const int cells = count * width / 2;
    // Each end in its own station's cells: the source is read whole before the destination is selected.
    if (ends.source) access.SelectStation(from.plcNumber, from.Station(), *ends.source, ends.sourceStart, cells);
    // Item k lands in scratch at offset + width*k. A double word's source index steps two cells,
    // so for k = 2 it reads from sourceStart+4 into scratch offset 1008.
    for (int k = 0; k < count; ++k)
        access.ReadRegister(from.areaName, ends.sourceStart + (words ? k : 2 * k),
                            kTransferScratchOffset + width * k, words ? kWordFormat : kDWordFormat,
                            from.plcNumber);
    if (ends.destination)
        access.SelectStation(record.destination.plcNumber, record.destination.Station(), *ends.destination,
                             ends.destinationStart, cells);
    for (int k = 0; k < count; ++k) {
        std::array<std::uint8_t, 4> value{};
        // The bytes are taken low byte first, so value[0] is the least significant byte of the
        // word or double word.
        memory.CopyOut(Area::ValueScratch, kTransferScratchOffset + width * k,
                       std::span<std::uint8_t>(value.data(), static_cast<std::size_t>(width)));
        std::copy(value.begin(), value.begin() + width, ends.request.data.begin() + width * k);
        // The request's data is already filled before this check, so an unresolved or non-word
        // destination still reaches the PLC.
        if (!ends.destination || Info(*ends.destination).kind != AreaKind::Word) continue;
        if (words)
            memory.WriteWord(*ends.destination, ends.destinationStart + k,
                             static_cast<std::uint16_t>(value[0] | value[1] << 8));
        else
            memory.WriteDWord(*ends.destination, ends.destinationStart + 2 * k,
                              static_cast<std::uint32_t>(value[0] | value[1] << 8 | value[2] << 16) |
                                  static_cast<std::uint32_t>(value[3]) << 24);
    }
    // The whole run goes out as one request, with its count in 16-bit cells: count for words,
    // 2*count for double words.
    if (access.Queue().IsOnline() && count > 0) {
        ends.request.address = ends.destinationStart;
        ends.request.count = words ? count : 2 * count;
        access.Queue().Append(ends.request);
    }
}

}  // namespace

void PerformTransfer(const DataTransfer& record, ValueAccess& access) {
    TransferEnds ends = ResolveEnds(record, access);
    // Any other item type resolves both ends but transfers nothing.
    if (record.itemType == DataTransfer::kBits)
        TransferBits(record, ends, access);
    else if (record.itemType == DataTransfer::kWords || record.itemType == DataTransfer::kDoubleWords)
        TransferWords(record, record.itemType == DataTransfer::kWords, ends, access);
}

void RunDataTransfers(const DataTransferTable& table, int tick, ValueAccess& access) {
    for (const DataTransfer& record : table.records) {
        if (!record.Active()) continue;
        if (record.mode == DataTransfer::kPeriodic) {
            // For example, a period of 5 runs the record at ticks 0, 5, 10 and so on.
            if (tick % record.period == 0) PerformTransfer(record, access);
            continue;
        }
        // A triggered record runs on every call while its bit reads 1, not only when the bit turns
        // on. A trigger that is not a bit area never runs it.
        const TransferAddress& trigger = record.trigger;
        std::optional<Area> area = AreaFromName(access.ResolveArea(trigger.areaName, trigger.plcNumber));
        if (!IsBitArea(area)) continue;
        const std::int32_t index = access.ResolveIndex(trigger.areaName, trigger.addressText, trigger.plcNumber);
        access.SelectStation(trigger.plcNumber, trigger.Station(), *area, index, 1);
        auto bit = access.Memory().ReadBit(*area, index);
        if (bit && bit.value == 1) PerformTransfer(record, access);
    }
}

}  // namespace sim
