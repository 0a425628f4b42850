/*
 * Runs data-transfer records: RunDataTransfers picks each active record that is due on this tick,
 * by period or by a trigger bit, and hands it to PerformTransfer. PerformTransfer resolves both
 * ends through ValueAccess, copies the items into panel memory where the destination is an area of
 * the right kind, and queues the same values as PLC writes while the queue is online.
 */
#include "simulator/online/data_transfer_run.h"

#include <algorithm>
#include <array>

#include "converters/include/panel_areas.h"

namespace sim {

namespace {

constexpr int kBitFormat = 7;
constexpr int kWordFormat = 0;
constexpr int kDWordFormat = 1;

// An end whose name resolves to no area counts as not a bit area.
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
    // A negative item count becomes 0. For example, with 4-byte items, 40 request bytes and room
    // for 100 items in scratch, a record of 25 double words is cut to 10.
    return std::clamp(record.itemCount, 0, std::min(byScratch, byRequest));
}

}  // namespace

void PerformTransfer(const DataTransfer& record, ValueAccess& access) {
    const TransferAddress& from = record.source;
    const TransferAddress& to = record.destination;
    PanelMemory& memory = access.Memory();
    std::optional<Area> source = AreaFromName(access.ResolveArea(from.areaName, from.plcNumber));
    std::int32_t sourceStart = access.ResolveIndex(from.areaName, from.addressText, from.plcNumber);
    std::optional<Area> destination = AreaFromName(access.ResolveArea(to.areaName, to.plcNumber));
    std::int32_t destinationStart = access.ResolveIndex(to.areaName, to.addressText, to.plcNumber);

    WriteRequest request;
    request.SetArea(to.areaName);
    request.address = destinationStart;
    // The destination's own station. A record that names none (0, which would be broadcast) keeps
    // the PLC number there, as records written before stations were filled in expect.
    request.station = to.station > 0 ? to.station : to.plcNumber;
    request.plcNumber = to.plcNumber;
    WriteQueue& queue = access.Queue();

    if (record.itemType == DataTransfer::kBits) {
        // An unreadable source, or one that is not a bit area, gives 0. A destination that is not
        // a bit area gets no memory write, but it still gets its queued request.
        for (int k = 0; k < std::max(record.itemCount, 0); ++k) {
            std::uint8_t bit = 0;
            if (IsBitArea(source)) {
                auto read = memory.ReadBit(*source, sourceStart + k);
                bit = read ? read.value : 0;
            }
            if (IsBitArea(destination)) memory.WriteBit(*destination, destinationStart + k, bit != 0);
            // There is one single-bit request per item. Once the queue holds
            // kTransferBitPendingLimit entries, later bits go to panel memory only.
            if (queue.IsOnline() && queue.Count() < kTransferBitPendingLimit) {
                request.address = destinationStart + k;
                request.count = 1;
                request.data[0] = bit;
                queue.Append(request);
            }
        }
        return;
    }
    const bool words = record.itemType == DataTransfer::kWords;
    if (!words && record.itemType != DataTransfer::kDoubleWords) return;
    const int width = words ? 2 : 4;
    const int count = RunLength(record, width);
    // A double word spans two source registers, so item k starts at sourceStart + 2k. The values
    // are laid side by side in ValueScratch.
    for (int k = 0; k < count; ++k)
        access.ReadRegister(from.areaName, sourceStart + (words ? k : 2 * k),
                            kTransferScratchOffset + width * k, words ? kWordFormat : kDWordFormat,
                            from.plcNumber);
    for (int k = 0; k < count; ++k) {
        std::array<std::uint8_t, 4> value{};
        memory.CopyOut(Area::ValueScratch, kTransferScratchOffset + width * k,
                       std::span<std::uint8_t>(value.data(), static_cast<std::size_t>(width)));
        // The request is filled before the destination check, so the queued write carries every
        // value even when no panel word area receives them.
        std::copy(value.begin(), value.begin() + width, request.data.begin() + width * k);
        if (!destination || Info(*destination).kind != AreaKind::Word) continue;
        // Bytes are taken low first: 0x34, 0x12 give 0x1234.
        if (words)
            memory.WriteWord(*destination, destinationStart + k,
                             static_cast<std::uint16_t>(value[0] | value[1] << 8));
        else
            memory.WriteDWord(*destination, destinationStart + 2 * k,
                              static_cast<std::uint32_t>(value[0] | value[1] << 8 | value[2] << 16) |
                                  static_cast<std::uint32_t>(value[3]) << 24);
    }
    if (queue.IsOnline() && count > 0) {
        request.address = destinationStart;
        // The count is in registers: 3 double words send count 6.
        request.count = words ? count : 2 * count;
        queue.Append(request);
    }
}

void RunDataTransfers(const DataTransferTable& table, int tick, ValueAccess& access) {
    for (const DataTransfer& record : table.records) {
        if (!record.Active()) continue;
        if (record.mode == DataTransfer::kPeriodic) {
            // For example, period 5 runs on ticks 0, 5, 10.
            if (tick % record.period == 0) PerformTransfer(record, access);
            continue;
        }
        const TransferAddress& trigger = record.trigger;
        std::optional<Area> area = AreaFromName(access.ResolveArea(trigger.areaName, trigger.plcNumber));
        // A trigger bit that stays 1 repeats the transfer on every call.
        if (!IsBitArea(area)) continue;
        auto bit = access.Memory().ReadBit(
            *area, access.ResolveIndex(trigger.areaName, trigger.addressText, trigger.plcNumber));
        if (bit && bit.value == 1) PerformTransfer(record, access);
    }
}

}  // namespace sim
