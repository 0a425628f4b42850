#include <algorithm>

#include "converters/include/panel_areas.h"
#include "simulator/online/exchange.h"
#include "simulator/online/exchange_text.h"

// The exchange's writes: the queue's head sent between two reads (in parts a request can carry, a bit
// of a register by its whole register where a station lacks the single-bit write), or dropped unsent
// while the link is down.

namespace sim {

void ExchangeThread::WriteStep() {
    while (!Stopping() && m_queue.Count() > 0) {
        if (!m_queue.CopyHead(*m_head)) return;
        const std::string area(m_head->AreaName());
        if (IsPanelOwnArea(area)) {
            m_queue.RemoveHead();
            continue;
        }
        if (m_head->station != 0) m_links.Know(m_head->station);
        if (const std::string down = WriteDownReason(m_head->station); !down.empty()) {
            // Never kept for later: a stale command reaching a machine after a reconnect is worse
            // than a lost one. Each is named and counted.
            DropWrite(*m_head, down);
            m_queue.RemoveHead();
            continue;
        }
        StepEnd end = WriteHead();
        if (end == StepEnd::Stopped) return;
        m_queue.RemoveHead();
        if (end == StepEnd::PortLost) {
            PortLost();
            DropWrite(*m_head, "the port went away before it was answered");
            continue;  // what follows is dropped, named, above
        }
    }
}

std::string ExchangeThread::WriteDownReason(int station) const {
    if (!m_portOpen || m_transport.Failed()) return "the port is closed";
    if (m_links.PortDown() || (!m_links.MultiDrop() && m_links.Down(station))) return "the link is down";
    if (m_links.Down(station)) return "station " + std::to_string(station) + " does not answer";
    return "";
}

namespace {

// The part of `write` from unit `from` on, `count` units of `unitBytes` each.
WriteRequest PartOf(const WriteRequest& write, int from, int count, int unitBytes) {
    if (from == 0 && count == write.count) return write;
    WriteRequest part = write;
    part.address += from;
    part.count = count;
    const std::size_t offset = static_cast<std::size_t>(from * unitBytes);
    std::fill(part.data.begin(), part.data.end(), std::uint8_t{0});
    std::copy(write.data.begin() + static_cast<long>(offset), write.data.end(), part.data.begin());
    return part;
}

}  // namespace

// A write given up after its retries is dropped like one never sent: the PLC may not have it, and the
// panel must not show it as if it had (DropWrite takes its cells back). Of a write in parts, only the
// parts given up. A write the PLC refused is dropped alone and logged, as it was.
ExchangeThread::StepEnd ExchangeThread::WriteHead() {
    const std::string area(m_head->AreaName());
    const int station = m_head->station;
    const std::int32_t address = m_head->address;
    const FamilyRules& rules = *m_rules;
    const bool bitOfRegister = rules.bitOfRegisterArea && area == rules.bitOfRegisterArea;
    if (bitOfRegister && m_adaptation.BitWritesByRegister(station)) {
        WriteResult result = WriteBitByRegister(area, address, station, m_head->data[0]);
        if (result.end == StepEnd::Done) ++m_counters.writesAcknowledged;
        if (!result.why.empty()) DropWrite(*m_head, result.why, true);
        return result.end;
    }
    // A long write goes out in parts the family's requests can carry, each its own request.
    std::optional<Area> image = AreaFromName(m_environment.ImageAreaName(area));
    const bool words = image && Info(*image).kind == AreaKind::Word;
    const int limit = words ? rules.maxWriteWords : rules.maxWriteBits;
    const int total = std::max(m_head->count, 1);
    const int part = limit > 0 ? limit : total;
    const int unitBytes = words ? 2 : 1;
    bool all = true;
    for (int from = 0; from < total; from += part) {
        const int count = std::min(part, total - from);
        const std::size_t offset = static_cast<std::size_t>(from * unitBytes);
        if (offset >= m_head->data.size()) break;
        WriteResult result = WriteOnce(area, address + from, station, count, m_head->data.data() + offset);
        if (result.end == StepEnd::Stopped || result.end == StepEnd::PortLost) return result.end;
        if (result.end != StepEnd::Done && bitOfRegister && result.exception == rules.bitWriteRefused) {
            // The station has no single-bit write: the whole register from now on.
            m_adaptation.BitWriteRefused(station);
            SayLearned();
            result = WriteBitByRegister(area, address, station, m_head->data[0]);
            if (result.end == StepEnd::Stopped || result.end == StepEnd::PortLost) return result.end;
        }
        if (result.end != StepEnd::Done) all = false;
        if (!result.why.empty()) DropWrite(PartOf(*m_head, from, count, unitBytes), result.why, true);
    }
    if (all) ++m_counters.writesAcknowledged;
    return StepEnd::Done;
}

ExchangeThread::WriteResult ExchangeThread::WriteBitByRegister(const std::string& area, std::int32_t address,
                                                               int station, std::uint8_t bit) {
    const FamilyRules& rules = *m_rules;
    const std::string registerArea = rules.registerArea;
    const std::int32_t word = address / rules.bitsPerRegister;
    const int shift = address % rules.bitsPerRegister;
    WriteResult result;
    ReadResult read = ReadOnce(registerArea, word, station, 1);
    if (read.end != StepEnd::Done || read.bytes < 2) {
        if (read.end == StepEnd::Stopped || read.end == StepEnd::PortLost) result.end = read.end;
        m_log.Dropped("write " + Operand(area, address, station) +
                      " dropped: the register that holds the bit could not be read");
        result.why = "the register that holds the bit could not be read";
        return result;
    }
    std::uint16_t value = static_cast<std::uint16_t>(read.values[0] | read.values[1] << 8);
    value = bit ? static_cast<std::uint16_t>(value | 1u << shift)
                : static_cast<std::uint16_t>(value & ~(1u << shift));
    const std::uint8_t data[2] = {static_cast<std::uint8_t>(value & 0xFF),
                                  static_cast<std::uint8_t>(value >> 8)};
    return WriteOnce(registerArea, word, station, 1, data);
}

ExchangeThread::WriteResult ExchangeThread::WriteOnce(const std::string& area, std::int32_t address,
                                                      int station, int count, const std::uint8_t* data) {
    RequestKind kind;
    kind.verb = "write";
    kind.station = station;
    kind.givenUp = "dropped";
    kind.build = [&](std::uint8_t* request) {
        return m_driver.writeToPLC(area.c_str(), address, station, count, data, request);
    };
    kind.decode = [&](const std::string& reply, bool) { return m_driver.wRecFromComm(reply.c_str()) != 0; };
    // The driver refuses the request itself (a station or area it does not serve): it is dropped, and
    // the log says so rather than let it vanish.
    kind.noRequest = [&] {
        m_log.Dropped("write " + Operand(area, address, station) + ": the driver built no request");
    };
    kind.named = [&] { return Operand(area, address, station); };
    const RequestEnd end = Request(kind, Judging::ByPolicy);
    WriteResult result{end.end, end.exception, end.outcome, ""};
    // Given up after the retries (no answer, spoiled, busy); not refused, and not unbuilt.
    if (end.end == StepEnd::Skipped && end.outcome != Outcome::Answer && end.outcome != Outcome::Exception)
        result.why = GiveUpReason(end.outcome);
    return result;
}

void ExchangeThread::DropWrite(const WriteRequest& write, const std::string& why, bool logged) {
    const std::string area(write.AreaName());
    const std::string what = Operand(area, write.address, write.station);
    if (!logged) m_log.Dropped("write " + what + " dropped: " + why);
    {
        std::lock_guard lock(m_droppedMutex);
        ++m_dropped.count;
        m_dropped.last.push_back(what + ": " + why);
        while (m_dropped.last.size() > DroppedWrites::kKept) m_dropped.last.pop_front();
    }
    // The panel shows the state it wrote: it goes back to the PLC's at once, and the status window
    // names the write that was not sent.
    const std::optional<Area> image = AreaFromName(m_environment.ImageAreaName(area));
    UnsentWrite unsent;
    unsent.count = 0;  // no cells of the panel's for an area it has no place for
    if (image)
        unsent = {*image, write.address, std::max(write.count, 1), write.station, LinkOf(write.plcNumber),
                  write.sequence};
    m_environment.WriteNotSent(unsent, "write " + what +
                                           WrittenValue(write, image && Info(*image).kind == AreaKind::Word) +
                                           " not sent: " + why);
}

}  // namespace sim
