#include <algorithm>

#include "converters/include/panel_areas.h"
#include "simulator/online/exchange.h"
#include "simulator/online/exchange_text.h"

// The exchange's reads: a pass's blocks, split while a station refuses them, the entries read alone,
// and the one-off reads of the window thread; each stored in the panel image's layout for the inbox.

namespace sim {

void ExchangeThread::ReadStep(std::size_t k) {
    if (k >= m_plan.size()) return;
    const ReadBlock block = m_plan[k];
    // A down station of a multi-drop line is asked once in a while, not every pass.
    if (m_links.MultiDrop() && m_links.Down(block.station)) {
        ReadDownStation(block);
        return;
    }
    ReadBlockOrSplit(block);
    SayLearned();
}

void ExchangeThread::ReadDownStation(const ReadBlock& block) {
    if (IsPanelOwnArea(block.area) || block.station == 0 || !m_links.MayAsk(block.station, m_clock.Now()))
        return;
    m_links.Asked(block.station, m_clock.Now());
    // Bits read one at a time are asked for the first; their values come with the next pass.
    const bool alone = block.Single() && m_adaptation.BitsOneByOne(block.station, block.area);
    ReadResult result =
        ReadOnce(block.area, block.address, block.station, alone ? 1 : block.count, Judging::Probe);
    if (result.end == StepEnd::Done && !alone) StoreBlock(block, result);
    if (result.end == StepEnd::PortLost) PortLost();
}

bool ExchangeThread::StoreBlock(const ReadBlock& block, const ReadResult& result) {
    if (block.Single())
        return Store(block.area, result, block.station, nullptr, LinkOf(block.entries.front().plcNumber));
    // Stored where the entries would have stored their own replies; a bridged gap is not written.
    ReplyStore whole;
    if (!Store(block.area, result, block.station, &whole)) {
        Message(online_text::kRegisterNameError);
        return false;
    }
    for (ReplyStore& part : SliceStoreByLink(whole, block, *m_rules)) m_environment.StoreReply(std::move(part));
    return true;
}

bool ExchangeThread::ReadBlockOrSplit(const ReadBlock& block) {
    if (block.Single()) return ReadEntry(block.entries.front());
    ReadResult result = ReadOnce(block.area, block.address, block.station, block.count, Judging::AnswersOnly);
    if (result.end == StepEnd::Done) {
        m_adaptation.BlockRead(block);
        return StoreBlock(block, result);
    }
    if (result.end == StepEnd::PortLost) PortLost();
    if (result.end != StepEnd::Skipped) return false;
    // Spoiled or busy after the retries: the line's noise, not the station's map. Nothing is learned,
    // and the block is read again in the next pass.
    const BlockFailure failure{result.outcome, result.exception};
    if (!m_adaptation.BlockRefused(block, failure, m_clock.Now())) return false;
    // Refused or not answered: the halves are read at once, in this pass, and planned from what they
    // show. Writes made meanwhile go out between the halves, as between two entries.
    m_planStale = true;
    const auto [first, second] = HalveBlock(block, *m_rules);
    const bool firstRead = ReadBlockOrSplit(first);
    if (!ServeBetween()) return false;
    // A station that stopped answering meanwhile waits for its turn.
    if (m_links.MultiDrop() && m_links.Down(block.station)) return false;
    const bool secondRead = ReadBlockOrSplit(second);
    if (firstRead && secondRead) m_adaptation.HalvesRead(first, second, failure, m_clock.Now());
    return firstRead && secondRead;
}

void ExchangeThread::ReprobeStep() {
    const std::optional<ReadBlock> block = m_adaptation.ReprobeDue(m_clock.Now());
    if (!block) return;
    if (m_links.Down(block->station)) {
        m_adaptation.Reprobed(*block, false, m_clock.Now());
        return;
    }
    // One request of the block learned from; its values are left to the planned reads.
    const ReadResult result =
        ReadOnce(block->area, block->address, block->station, block->count, Judging::Once);
    if (result.end == StepEnd::PortLost) PortLost();
    if (result.end == StepEnd::Stopped || result.end == StepEnd::PortLost) return;
    const std::string text = m_adaptation.Reprobed(*block, result.end == StepEnd::Done, m_clock.Now());
    if (text.empty()) return;
    m_log.Dropped(text);
    m_planStale = true;
    SayLearned();
}

bool ExchangeThread::ServeBetween() {
    if (Stopping() || !m_portOpen) return false;
    ServeOneOffReads();
    WriteStep();
    return !Stopping() && m_portOpen;
}

bool ExchangeThread::ReadEntry(const PollEntry& entry) {
    const std::string& area = entry.area;
    const std::int32_t address = entry.address;
    const int station = entry.station, count = entry.count;
    if (IsPanelOwnArea(area)) return true;
    if (station == 0) {
        // Broadcast: every slave takes it and none answers, so it can never be read.
        LogOnce("read " + Operand(area, address, station),
                "read " + Operand(area, address, station) +
                    " skipped: station 0 is broadcast, which no PLC answers");
        return true;
    }
    const std::int32_t link = LinkOf(entry.plcNumber);
    if (m_adaptation.BitsOneByOne(station, area)) {
        ReadBlockOneByOne(area, address, station, link);
        return true;
    }
    ReadResult result = ReadOnce(area, address, station, count);
    if (result.end == StepEnd::Done) {
        Store(area, result, station, nullptr, link);
        return true;
    }
    if (result.end == StepEnd::Skipped && result.exception != 0 && m_rules->IsBlockArea(area) &&
        result.exception == m_rules->blockRefused) {
        // The station has fewer bits than a block: its bits of this area are read one at a time from
        // now on, this block at once.
        m_adaptation.BitBlockRefused(station, area);
        m_planStale = true;
        SayLearned();
        ReadBlockOneByOne(area, address, station, link);
        return true;
    }
    if (result.end == StepEnd::PortLost) PortLost();
    return false;
}

void ExchangeThread::ReadBlockOneByOne(const std::string& area, std::int32_t address, int station,
                                       std::int32_t link) {
    const std::int32_t first = address / m_rules->blockSize * m_rules->blockSize;
    for (int k = 0; k < m_rules->blockSize && !Stopping() && m_links.MayAsk(station, m_clock.Now()); ++k) {
        ReadResult result = ReadOnce(area, first + k, station, 1);
        if (result.end == StepEnd::Done) {
            // Store only the bit asked for: the rest of the byte is not the PLC's.
            std::optional<Area> image = AreaFromName(m_environment.ImageAreaName(area));
            if (image && Info(*image).kind == AreaKind::Bit && result.bytes > 0) {
                ReplyStore store;
                store.area = *image;
                store.first = result.address;
                store.bytes = {static_cast<std::uint8_t>(result.values[0] & 1)};
                store.station = station;
                store.link = link;
                store.readAt = result.readAt;
                m_environment.StoreReply(std::move(store));
            } else {
                Store(area, result, station, nullptr, link);
            }
        } else if (result.end == StepEnd::PortLost) {
            PortLost();
            return;
        } else if (result.end == StepEnd::Stopped) {
            return;
        }
    }
}

ExchangeThread::ReadResult ExchangeThread::ReadOnce(const std::string& area, std::int32_t address,
                                                    int station, int count, Judging judging) {
    ReadResult result;
    RequestKind kind;
    kind.verb = "read";
    kind.station = station;
    kind.givenUp = "skipped";
    kind.build = [&](std::uint8_t* request) {
        result.address = address;
        const int length = m_driver.readPLC(area.c_str(), &result.address, station, count, request);
        // What the reply can know of the panel's writes: those that left the queue before it went out.
        result.readAt = m_queue.SentSequence();
        return length;
    };
    kind.decode = [&](const std::string& reply, bool last) {
        const int n =
            m_driver.rRecFromComm(area.c_str(), result.address, count, reply.c_str(), result.values);
        if (n > 0 && last) result.bytes = std::min(n, PLC_DRIVER_VALUE_BYTES);
        return n > 0;
    };
    // A register the driver cannot read (an area or range it does not serve): the line is not to
    // blame, so it is skipped without a failure, and said once.
    kind.noRequest = [&] {
        LogOnce("read " + Operand(area, address, station),
                "read " + Operand(area, address, station) + " skipped: the driver built no request");
    };
    kind.named = [&] { return Operand(area, result.address, station); };
    const RequestEnd end = Request(kind, judging);
    result.end = end.end;
    result.exception = end.exception;
    result.outcome = end.outcome;
    if (result.end == StepEnd::Done) ++m_counters.readsDecoded;
    return result;
}

bool ExchangeThread::Store(const std::string& plcArea, const ReadResult& read, std::int32_t station,
                           ReplyStore* out, std::int32_t link) {
    std::optional<Area> area = AreaFromName(m_environment.ImageAreaName(plcArea));
    ReplyStore store;
    store.first = read.address;
    store.station = station;
    store.link = link;
    store.readAt = read.readAt;
    const int count = read.bytes;
    if (area && Info(*area).kind == AreaKind::Bit) {
        store.area = *area;
        store.bytes.resize(static_cast<std::size_t>(count) * 8);
        for (int k = 0; k < count; ++k)
            for (int j = 0; j < 8; ++j)
                store.bytes[static_cast<std::size_t>(8 * k + j)] = (read.values[k] >> j) & 1;
    } else if (area && Info(*area).kind == AreaKind::Word) {
        store.area = *area;
        store.bytes.assign(read.values, read.values + count);
    } else {
        if (!out) Message(online_text::kRegisterNameError);
        return false;
    }
    if (out)
        *out = std::move(store);
    else
        m_environment.StoreReply(std::move(store));
    return true;
}

void ExchangeThread::SayLearned() {
    std::vector<std::string> learned = m_adaptation.Learned();
    for (const std::string& line : learned)
        if (m_learnedSaid.insert(line).second) m_log.Dropped(line);
    // A thing forgotten is said again when it is learned again.
    std::erase_if(m_learnedSaid, [&](const std::string& line) {
        return std::find(learned.begin(), learned.end(), line) == learned.end();
    });
    std::lock_guard lock(m_droppedMutex);
    if (m_learned != learned) m_learned = std::move(learned);
}

void ExchangeThread::ServeOneOffReads() {
    for (;;) {
        std::optional<OneOffReads::Pending> taken = m_oneOff.Take();
        if (!taken) return;
        OneOffReads::Pending& pending = *taken;
        OneOffResult answer;
        const OneOffRead& read = pending.read;
        if (read.station == 0) {
            answer.error = "station 0 is broadcast, which no PLC answers";
        } else if (m_links.MultiDrop() && m_links.Down(read.station)) {
            answer.error = "station " + std::to_string(read.station) + " does not answer";
        } else {
            ReadOneOff(read, answer);
        }
        pending.done.set_value(std::move(answer));
        if (!m_portOpen || Stopping()) return;
    }
}

bool ExchangeThread::ReadNow(const std::string& area, std::int32_t address, std::int32_t station,
                             std::int32_t count, std::chrono::milliseconds wait, ReplyStore& out) {
    std::future<OneOffResult> future = RequestRead({area, address, station, count});
    std::string why;
    if (future.wait_for(wait) != std::future_status::ready) {
        why = "the PLC did not answer in time";
    } else {
        OneOffResult result = future.get();
        if (result.ok) {
            out = std::move(result.store);
            return true;
        }
        why = result.error;
    }
    const std::string text = "Cannot read " + Operand(area, address, station) + " from the PLC: " + why + ".";
    m_environment.Post([&environment = m_environment, text] { environment.MessageBox(text); });
    return false;
}

}  // namespace sim
