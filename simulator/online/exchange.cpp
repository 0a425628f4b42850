#include "simulator/online/exchange.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "converters/include/panel_areas.h"

namespace sim {

namespace {

// The line events the exchange asks of the port, and its send buffer.
constexpr std::uint32_t kExchangeEventMask = kEventRxChar | kEventRxFlag;
constexpr int kSendBufferBytes = 1024;

// The kind of image a PLC area's replies are stored into, from the area table.
bool IsBitImage(Area area) {
    return Info(area).kind == AreaKind::Bit;
}

bool IsWordImage(Area area) {
    return Info(area).kind == AreaKind::Word;
}

// Modbus exception codes by name, for the comm log.
std::string ExceptionText(int code) {
    static const char* const kNames[] = {"",
                                         "illegal function",
                                         "illegal data address",
                                         "illegal data value",
                                         "slave device failure",
                                         "acknowledge",
                                         "slave device busy"};
    std::string text = "exception " + std::to_string(code);
    if (code > 0 && code < static_cast<int>(std::size(kNames)))
        text += std::string(" (") + kNames[code] + ")";
    return text;
}

// Why a request was given up after its retries.
const char* GiveUpReason(Outcome outcome) {
    return outcome == Outcome::Timeout ? "no answer after the retries" : "no valid reply after the retries";
}

std::string Operand(const std::string& area, std::int32_t address, int station) {
    return area + " " + std::to_string(address) + " at station " + std::to_string(station);
}

// What a write would have set, for a user to know it again: " = 7", " = 1" (a bit), " = 7, 8, ..."
// (its first words of several).
std::string WrittenValue(const WriteRequest& write, bool words) {
    if (!words) return " = " + std::to_string(write.data[0] & 1);
    constexpr int kShown = 4;
    std::string text = " =";
    for (int k = 0; k < std::min(std::max(write.count, 1), kShown); ++k) {
        const auto at = static_cast<std::size_t>(2 * k);
        text += (k ? ", " : " ") + std::to_string(write.data[at] | write.data[at + 1] << 8);
    }
    return write.count > kShown ? text + ", ..." : text;
}

// The families whose frames are Modbus RTU: the Modbus master and its kin.
bool SpeaksModbus(int protocol) {
    return protocol == 19 || protocol == 18;
}

}  // namespace

ExchangeThread::ExchangeThread(ExchangeEnvironment& environment, WriteQueue& queue,
                               const ExchangeClock& clock)
    : m_environment(environment),
      m_queue(queue),
      m_lock(queue.Lock()),
      m_clock(clock),
      m_transport(clock, m_log, [this](const std::string& text) { OnPortError(text); }),
      m_step(m_transport, clock, m_log),
      m_pollList(std::make_unique<PollList>()),
      m_head(std::make_unique<WriteRequest>()) {}

ExchangeThread::~ExchangeThread() {
    Stop();
}

void ExchangeThread::Start(ExchangeOptions options) {
    if (m_thread.joinable()) return;
    m_options = std::move(options);
    m_policy = LinkPolicy(m_options.link.retryCount);
    m_queue.SetReader(this);
    m_thread = std::thread([this] { Run(); });
}

void ExchangeThread::Stop() {
    {
        std::lock_guard lock(m_stopMutex);
        m_stop = true;
        if (m_windowWait) {
            std::lock_guard waitLock(m_windowWait->mutex);
            m_windowWait->cancelled = true;
            m_windowWait->changed.notify_all();
        }
    }
    m_stopped.notify_all();
    m_transport.StopWaiting();
    if (m_thread.joinable()) {
        m_thread.join();
        if (m_queue.Reader() == this) m_queue.SetReader(nullptr);
    }
    m_transport.Close();
    FailOneOffReads("the exchange has stopped");
}

void ExchangeThread::InstallPollList(const PollList& list) {
    std::lock_guard lock(m_lock);
    m_pollList->entries = list.entries;
    m_pollList->count = list.count;
    ++m_listGeneration;
}

int ExchangeThread::PollCount() const {
    std::lock_guard lock(m_lock);
    return m_pollList->count;
}

ExchangeThread::Counters ExchangeThread::GetCounters() const {
    Counters c;
    c.passes = m_counters.passes;
    c.readsDecoded = m_counters.readsDecoded;
    c.writesAcknowledged = m_counters.writesAcknowledged;
    const RequestStep::Counts& step = m_step.GetCounts();
    c.timeouts = step.timeouts;
    c.badReplies = step.badReplies;
    c.exceptions = step.exceptions;
    c.linkFailures = m_counters.linkFailures;
    c.portReopens = m_counters.portReopens;
    c.requests = step.requests;
    c.discarded = m_transport.Discarded();
    c.lateReplies = step.lateReplies;
    return c;
}

DroppedWrites ExchangeThread::GetDroppedWrites() const {
    std::lock_guard lock(m_droppedMutex);
    return m_dropped;
}

std::vector<std::string> ExchangeThread::GetLearned() const {
    std::lock_guard lock(m_droppedMutex);
    return m_learned;
}

void ExchangeThread::SayLearned() {
    std::vector<std::string> learned = m_adaptation.Learned();
    bool changed = false;
    for (const std::string& line : learned)
        if (m_learnedSaid.insert(line).second) {
            m_log.Dropped(line);
            changed = true;
        }
    if (!changed) return;
    std::lock_guard lock(m_droppedMutex);
    m_learned = std::move(learned);
}

std::string ExchangeThread::ReplyTextCopy() const {
    return m_transport.ReplyText();
}

std::future<OneOffResult> ExchangeThread::RequestRead(const OneOffRead& read) {
    PendingRead pending{read, {}};
    std::future<OneOffResult> future = pending.done.get_future();
    {
        std::lock_guard lock(m_oneOffMutex);
        if (m_oneOffClosed || !m_thread.joinable()) {
            OneOffResult result;
            result.error = "the PLC exchange is not running";
            pending.done.set_value(std::move(result));
            return future;
        }
        m_oneOffReads.push_back(std::move(pending));
    }
    Wake();
    return future;
}

void ExchangeThread::Wake() {
    {
        std::lock_guard lock(m_stopMutex);
        m_wake = true;
    }
    m_stopped.notify_all();
}

void ExchangeThread::AwaitNextPass(ExchangeTime passStart) {
    const ExchangeTime next = passStart + m_options.pollPeriod;
    std::unique_lock lock(m_stopMutex);
    for (;;) {
        const auto left = next - m_clock.Now();
        if (m_stop || m_wake || left.count() <= 0) break;
        m_stopped.wait_for(lock, left);
    }
    m_wake = false;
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

void ExchangeThread::FailOneOffReads(const std::string& why) {
    std::deque<PendingRead> failed;
    {
        std::lock_guard lock(m_oneOffMutex);
        failed.swap(m_oneOffReads);
        if (m_stop || m_finished) m_oneOffClosed = true;
    }
    for (PendingRead& pending : failed) {
        OneOffResult result;
        result.error = why;
        pending.done.set_value(std::move(result));
    }
}

bool ExchangeThread::Pause(std::chrono::milliseconds time) {
    std::unique_lock lock(m_stopMutex);
    return !m_stopped.wait_for(lock, time, [this] { return m_stop.load(); });
}

void ExchangeThread::OnWindowThread(std::function<void()> work) {
    // The wait record outlives this call: a stop may end the wait before the window thread runs the
    // work, which then touches only the record and the environment.
    auto wait = std::make_shared<WindowWait>();
    {
        std::lock_guard lock(m_stopMutex);
        if (m_stop) return;
        m_windowWait = wait;
    }
    m_environment.Post([work = std::move(work), wait] {
        work();
        std::lock_guard lock(wait->mutex);
        wait->done = true;
        wait->changed.notify_all();
    });
    {
        std::unique_lock lock(wait->mutex);
        wait->changed.wait(lock, [&] { return wait->done || wait->cancelled; });
    }
    std::lock_guard lock(m_stopMutex);
    m_windowWait.reset();
}

void ExchangeThread::Message(const std::string& text) {
    OnWindowThread([&environment = m_environment, text] { environment.MessageBox(text); });
}

void ExchangeThread::Run() {
    if (Bind() && !Stopping()) {
        m_exchanging = true;
        Loop();
    }
    m_finished = true;
    FailOneOffReads("the exchange has stopped");
}

bool ExchangeThread::Bind() {
    const PlcLink& link = m_options.link;
    m_row = FindDriverRow(link.protocol, link.model);
    if (!m_row) {
        Message(online_text::kUnsupportedPlc);
        return false;
    }
    m_rules = &RulesFor(link.protocol);
    m_adaptation = StationAdaptation(m_rules);
    std::string error;
    if (!m_driver.Load(DriverPath(m_options.driverFolder, *m_row), &error)) {
        // Not covered by the documented messages: a clear one naming the file, and the thread ends.
        Message(error);
        return false;
    }
    if (const char* message = TranslatePortSettings(link, m_settings)) {
        Message(message);
        m_driver.Release();
        return false;
    }
    const std::string device = PortDeviceName(m_settings.port);
    const std::optional<LinkAddress> address = ParseLinkAddress(device);
    const bool modbusTcp = address && address->kind == LinkKind::ModbusTcp;
    if (modbusTcp && !SpeaksModbus(link.protocol)) {
        // The MBAP header carries a Modbus PDU: another family's frames have no place in it.
        Message("COM" + std::to_string(m_settings.port) + " names a Modbus TCP link (" + device +
                "), which serves Modbus PLCs only; use tcp:HOST:PORT to carry this PLC's frames over TCP.");
        m_driver.Release();
        return false;
    }
    if (modbusTcp) m_transport.UseModbusTcp();
    if (!m_options.commLogPath.empty())
        m_log.Open(m_options.commLogPath, modbusTcp                     ? CommLog::Decoding::ModbusTcp
                                          : SpeaksModbus(link.protocol) ? CommLog::Decoding::ModbusRtu
                                                                        : CommLog::Decoding::None);

    m_portOpen = OpenPort();
    if (!m_portOpen) ReportPortMissing(device);
    if (Stopping()) m_transport.StopWaiting();

    PortSettings settings = m_settings;
    OnWindowThread([&environment = m_environment, settings] { environment.CreateOnlineStatus(settings); });
    if (!m_portOpen) Apply(m_policy.PortLost());
    return true;
}

// Names the device that did not open, with where the name came from, on the window and on stderr; the
// exchange then tries the device again every second, so an adapter plugged in later is used.
void ExchangeThread::ReportPortMissing(const std::string& device) {
    const std::string variable = PortDeviceVariable(m_settings.port);
    std::string text =
        std::string(online_text::kPortMissing) + "\nDevice: " + device +
        (variable.empty() ? " (COM" + std::to_string(m_settings.port) + " by default; set COM" +
                                std::to_string(m_settings.port) + " to choose another)"
                          : " (from " + variable + ")") +
        (m_transport.OpenError().empty() ? "" : ": " + m_transport.OpenError());
    std::fprintf(stderr, "hmisim: %s\n", text.c_str());
    m_log.Dropped("port " + device + " cannot be opened; trying again every second");
    Message(text);
    m_nextOpen = m_clock.Now() + kReopenPeriod;
}

bool ExchangeThread::OpenPort() {
    if (!m_transport.Open(m_settings, kExchangeEventMask, kSendBufferBytes)) return false;
    m_step.SetTiming(TimingOfLink());
    return true;
}

LineTiming ExchangeThread::TimingOfLink() const {
    LineTiming timing;
    timing.replyTimeout = std::chrono::milliseconds(100 * std::max(1, m_options.link.replyTimeout));
    // Start, data, parity and stop bits at the declared speed; a network link keeps the declared
    // speed for the byte time-out (a device server passes on the gaps of its serial line).
    const int bits = 1 + m_settings.dataBits + (m_settings.parity == 'N' ? 0 : 1) + m_settings.stopBits;
    timing.character = std::chrono::microseconds(1'000'000L * bits / std::max(m_settings.baud, 1));
    timing.frameGap = m_transport.Kind() == LinkKind::Serial;
    timing.listenForLateReply = !m_transport.ModbusTcp();
    timing.fixedDelay = std::chrono::milliseconds(m_row ? m_row->replyDelayMs : 0);
    return timing;
}

void ExchangeThread::PortLost() {
    m_transport.Close();
    m_portOpen = false;
    m_nextOpen = m_clock.Now() + kReopenPeriod;
    m_log.Dropped("port " + PortDeviceName(m_settings.port) + " lost; trying again every second");
    Apply(m_policy.PortLost());
}

bool ExchangeThread::PortReady() {
    if (m_portOpen) {
        if (!m_transport.Failed()) return true;
        PortLost();
        return false;
    }
    if (m_clock.Now() < m_nextOpen) return false;
    m_nextOpen = m_clock.Now() + kReopenPeriod;
    m_portOpen = OpenPort();
    if (m_portOpen) {
        ++m_counters.portReopens;
        m_log.Dropped("port " + PortDeviceName(m_settings.port) + " open again");
    }
    return m_portOpen;
}

void ExchangeThread::Loop() {
    while (!Stopping()) {
        if (!PortReady()) {
            // Nothing can go out: writes made now are dropped (never sent later), one-off reads fail.
            WriteStep();
            FailOneOffReads("the PLC link is down");
            Pause(std::chrono::milliseconds(50));
            continue;
        }
        const long sent = m_step.GetCounts().requests;
        const ExchangeTime passStart = m_clock.Now();
        for (std::size_t k = 0; !Stopping() && m_portOpen && !m_transport.Failed();) {
            RefreshPlan(false);
            if (k >= m_plan.size() && m_queue.Count() == 0) {
                ServeOneOffReads();
                break;
            }
            ReadStep(k++);
            ServeOneOffReads();
            WriteStep();
        }
        ++m_counters.passes;
        if (m_planStale) {
            m_planStale = false;
            RefreshPlan(true);
        }
        // Over a network link the next pass waits for the poll period (a write does not); on a serial
        // line a pass that sent something goes straight on, the line being the limit.
        if (m_transport.Kind() != LinkKind::Serial && m_options.pollPeriod.count() > 0)
            AwaitNextPass(passStart);
        else if (m_step.GetCounts().requests == sent)
            Pause(kPassSleep);
    }
}

void ExchangeThread::RefreshPlan(bool force) {
    std::vector<PollEntry> entries;
    {
        std::lock_guard lock(m_lock);
        if (!force && m_listGeneration == m_planGeneration) return;
        m_planGeneration = m_listGeneration;
        const int count = std::clamp(m_pollList->count, 0, PollList::kCapacity);
        entries.assign(m_pollList->entries.begin(), m_pollList->entries.begin() + count);
    }
    m_plan = PlanReads(entries, *m_rules, m_adaptation.Limits());
}

std::optional<RequestStep::Result> ExchangeThread::Transact(
    const std::uint8_t* request, int length, const std::function<bool(const std::string&)>& decode,
    StepEnd* why) {
    RequestStep::StateFn state;
    if (m_driver.replyState)
        state = [this](const std::string& reply, int* exception) {
            return m_driver.replyState(reply.c_str(), exception);
        };
    const RequestStep::Result result =
        m_step.Run(request, std::clamp(length, 0, kRequestBytes), state, decode);
    if (result.end == RequestStep::End::Judged) return result;
    *why = result.end == RequestStep::End::Stopped ? StepEnd::Stopped : StepEnd::PortLost;
    return std::nullopt;
}

Verdict ExchangeThread::Judge(Outcome outcome) {
    Verdict verdict = m_policy.After(outcome);
    Apply(verdict.link);
    return verdict;
}

void ExchangeThread::Apply(LinkChange change) {
    if (change == LinkChange::Down) RaiseLinkFailure();
    if (change == LinkChange::Up) ClearLinkFailure();
}

void ExchangeThread::LogOnce(const std::string& key, const std::string& what) {
    if (m_loggedOnce.insert(key).second) m_log.Dropped(what);
}

ExchangeThread::ReadResult ExchangeThread::ReadOnce(const std::string& area, std::int32_t address,
                                                    int station, int count, Judging judging) {
    ReadResult result;
    for (;;) {
        bool retry = false;
        for (int turn = 1; turn <= m_row->turnsPerRequest; ++turn) {
            std::uint8_t request[kRequestBytes];
            result.address = address;
            int length = m_driver.readPLC(area.c_str(), &result.address, station, count, request);
            if (length <= 0) {
                // A register the driver cannot read (an area or range it does not serve): the line is
                // not to blame, so it is skipped without a failure, and said once.
                LogOnce("read " + Operand(area, address, station),
                        "read " + Operand(area, address, station) + " skipped: the driver built no request");
                result.end = StepEnd::Skipped;
                return result;
            }
            StepEnd why = StepEnd::Skipped;
            const bool last = turn == m_row->turnsPerRequest;
            // What the reply can know of the panel's writes: those that left the queue before it went out.
            result.readAt = m_queue.SentSequence();
            auto done = Transact(
                request, length,
                [&](const std::string& reply) {
                    int n = m_driver.rRecFromComm(area.c_str(), result.address, count, reply.c_str(),
                                                  result.values);
                    if (n > 0 && last) result.bytes = std::min(n, PLC_DRIVER_VALUE_BYTES);
                    return n > 0;
                },
                &why);
            if (!done) {
                result.end = why;
                return result;
            }
            if (judging == Judging::AnswersOnly && done->outcome != Outcome::Answer) {
                result.exception = done->outcome == Outcome::Exception ? done->exception : 0;
                result.end = StepEnd::Skipped;
                return result;
            }
            Verdict verdict = Judge(done->outcome);
            if (done->outcome == Outcome::Exception) {
                result.exception = done->exception;
                m_log.Dropped("read " + Operand(area, result.address, station) +
                              " refused by the PLC: " + ExceptionText(done->exception));
            }
            if (verdict.action == Action::Retry) {
                retry = true;
                break;
            }
            if (verdict.action == Action::Skip) {
                if (done->outcome != Outcome::Exception)
                    m_log.Dropped("read " + Operand(area, result.address, station) +
                                  " skipped: " + GiveUpReason(done->outcome));
                result.end = StepEnd::Skipped;
                return result;
            }
        }
        if (!retry) break;
    }
    result.end = StepEnd::Done;
    ++m_counters.readsDecoded;
    return result;
}

void ExchangeThread::ReadStep(std::size_t k) {
    if (k >= m_plan.size()) return;
    const ReadBlock block = m_plan[k];
    ReadBlockOrSplit(block);
    SayLearned();
}

bool ExchangeThread::ReadBlockOrSplit(const ReadBlock& block) {
    if (block.Single()) return ReadEntry(block.entries.front());
    ReadResult result = ReadOnce(block.area, block.address, block.station, block.count, Judging::AnswersOnly);
    if (result.end == StepEnd::Done) {
        m_adaptation.BlockRead(block);
        // Stored where the entries would have stored their own replies; a bridged gap is not written.
        ReplyStore whole;
        if (!Store(block.area, result, block.station, &whole)) {
            Message(online_text::kRegisterNameError);
            return false;
        }
        for (ReplyStore& part : SliceStore(whole, block.runs)) m_environment.StoreReply(std::move(part));
        return true;
    }
    if (result.end == StepEnd::PortLost) PortLost();
    if (result.end != StepEnd::Skipped) return false;
    // Refused in some way: the halves are read at once, in this pass, and planned for the run from
    // what they show. Writes made meanwhile go out between the halves, as between two entries.
    m_adaptation.BlockRefused(block, result.exception);
    m_planStale = true;
    const auto [first, second] = HalveBlock(block, *m_rules);
    const bool firstRead = ReadBlockOrSplit(first);
    if (!ServeBetween()) return false;
    const bool secondRead = ReadBlockOrSplit(second);
    if (firstRead && secondRead) m_adaptation.HalvesRead(first, second, result.exception);
    return firstRead && secondRead;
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
    if (m_adaptation.BitsOneByOne(station, area)) {
        ReadBlockOneByOne(area, address, station);
        return true;
    }
    ReadResult result = ReadOnce(area, address, station, count);
    if (result.end == StepEnd::Done) {
        Store(area, result, station, nullptr);
        return true;
    }
    if (result.end == StepEnd::Skipped && result.exception != 0 && m_rules->IsBlockArea(area) &&
        result.exception == m_rules->blockRefused) {
        // The station has fewer bits than a block: its bits of this area are read one at a time from
        // now on, this block at once.
        m_adaptation.BitBlockRefused(station, area);
        m_planStale = true;
        SayLearned();
        ReadBlockOneByOne(area, address, station);
        return true;
    }
    if (result.end == StepEnd::PortLost) PortLost();
    return false;
}

void ExchangeThread::ReadBlockOneByOne(const std::string& area, std::int32_t address, int station) {
    const std::int32_t first = address / m_rules->blockSize * m_rules->blockSize;
    for (int k = 0; k < m_rules->blockSize && !Stopping(); ++k) {
        ReadResult result = ReadOnce(area, first + k, station, 1);
        if (result.end == StepEnd::Done) {
            // Store only the bit asked for: the rest of the byte is not the PLC's.
            std::optional<Area> image = AreaFromName(m_environment.ImageAreaName(area));
            if (image && IsBitImage(*image) && result.bytes > 0) {
                ReplyStore store;
                store.area = *image;
                store.first = result.address;
                store.bytes = {static_cast<std::uint8_t>(result.values[0] & 1)};
                store.station = station;
                store.readAt = result.readAt;
                m_environment.StoreReply(std::move(store));
            } else {
                Store(area, result, station, nullptr);
            }
        } else if (result.end == StepEnd::PortLost) {
            PortLost();
            return;
        } else if (result.end == StepEnd::Stopped) {
            return;
        }
    }
}

void ExchangeThread::ServeOneOffReads() {
    for (;;) {
        PendingRead pending;
        {
            std::lock_guard lock(m_oneOffMutex);
            if (m_oneOffReads.empty()) return;
            pending = std::move(m_oneOffReads.front());
            m_oneOffReads.pop_front();
        }
        OneOffResult answer;
        const OneOffRead& read = pending.read;
        if (read.station == 0) {
            answer.error = "station 0 is broadcast, which no PLC answers";
        } else {
            ReadResult result = ReadOnce(read.area, read.address, read.station, read.count);
            if (result.end == StepEnd::Done) {
                answer.ok = Store(read.area, result, read.station, &answer.store);
                if (!answer.ok) answer.error = "the PLC area " + read.area + " has no place in the panel";
            } else if (result.exception) {
                answer.error = "the PLC refused the read: " + ExceptionText(result.exception);
            } else if (result.end == StepEnd::PortLost) {
                answer.error = "the serial port went away";
            } else if (result.end == StepEnd::Stopped) {
                answer.error = "the exchange has stopped";
            } else {
                answer.error = "the PLC did not answer";
            }
            if (result.end == StepEnd::PortLost) PortLost();
        }
        pending.done.set_value(std::move(answer));
        if (!m_portOpen || Stopping()) return;
    }
}

void ExchangeThread::DropWrite(const WriteRequest& write, const std::string& why) {
    const std::string area(write.AreaName());
    const std::string what = Operand(area, write.address, write.station);
    m_log.Dropped("write " + what + " dropped: " + why);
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
    if (image) unsent = {*image, write.address, std::max(write.count, 1), write.station, 1, write.sequence};
    m_environment.WriteNotSent(
        unsent, "write " + what + WrittenValue(write, image && IsWordImage(*image)) + " not sent: " + why);
}

void ExchangeThread::WriteStep() {
    while (!Stopping() && m_queue.Count() > 0) {
        if (!m_queue.CopyHead(*m_head)) return;
        const std::string area(m_head->AreaName());
        if (IsPanelOwnArea(area)) {
            m_queue.RemoveHead();
            continue;
        }
        if (!m_portOpen || m_transport.Failed() || m_policy.Down()) {
            // Never kept for later: a stale command reaching a machine after a reconnect is worse
            // than a lost one. Each is named and counted.
            DropWrite(*m_head,
                      m_portOpen && !m_transport.Failed() ? "the link is down" : "the port is closed");
            m_queue.RemoveHead();
            continue;
        }
        StepEnd end = WriteHead();
        if (end == StepEnd::Stopped) return;
        m_queue.RemoveHead();
        if (end == StepEnd::PortLost) {
            PortLost();
            continue;  // what follows is dropped, named, above
        }
    }
}

ExchangeThread::StepEnd ExchangeThread::WriteHead() {
    const std::string area(m_head->AreaName());
    const int station = m_head->station;
    const std::int32_t address = m_head->address;
    const FamilyRules& rules = *m_rules;
    const bool bitOfRegister = rules.bitOfRegisterArea && area == rules.bitOfRegisterArea;
    if (bitOfRegister && m_adaptation.BitWritesByRegister(station)) {
        WriteResult result = WriteBitByRegister(area, address, station, m_head->data[0]);
        if (result.end == StepEnd::Done) ++m_counters.writesAcknowledged;
        return result.end;
    }
    // A long write goes out in parts the family's requests can carry, each its own request.
    std::optional<Area> image = AreaFromName(m_environment.ImageAreaName(area));
    const bool words = image && IsWordImage(*image);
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
    WriteResult result;
    for (;;) {
        bool retry = false;
        for (int turn = 1; turn <= m_row->turnsPerRequest; ++turn) {
            std::uint8_t request[kRequestBytes];
            int length = m_driver.writeToPLC(area.c_str(), address, station, count, data, request);
            if (length <= 0) {
                // The driver refuses the request itself (a station or area it does not serve): it is
                // dropped, and the log says so rather than let it vanish.
                m_log.Dropped("write " + Operand(area, address, station) + ": the driver built no request");
                result.end = StepEnd::Skipped;
                return result;
            }
            StepEnd why = StepEnd::Skipped;
            auto done = Transact(
                request, length,
                [&](const std::string& reply) { return m_driver.wRecFromComm(reply.c_str()) != 0; }, &why);
            if (!done) {
                result.end = why;
                return result;
            }
            Verdict verdict = Judge(done->outcome);
            if (done->outcome == Outcome::Exception) {
                result.exception = done->exception;
                m_log.Dropped("write " + Operand(area, address, station) +
                              " refused by the PLC: " + ExceptionText(done->exception));
            }
            if (verdict.action == Action::Retry) {
                retry = true;
                break;
            }
            if (verdict.action == Action::Skip) {
                if (done->outcome != Outcome::Exception)
                    m_log.Dropped("write " + Operand(area, address, station) +
                                  " dropped: " + GiveUpReason(done->outcome));
                result.end = StepEnd::Skipped;
                return result;
            }
        }
        if (!retry) break;
    }
    result.end = StepEnd::Done;
    return result;
}

bool ExchangeThread::Store(const std::string& plcArea, const ReadResult& read, std::int32_t station,
                           ReplyStore* out) {
    std::optional<Area> area = AreaFromName(m_environment.ImageAreaName(plcArea));
    ReplyStore store;
    store.first = read.address;
    store.station = station;
    store.readAt = read.readAt;
    const int count = read.bytes;
    if (area && IsBitImage(*area)) {
        store.area = *area;
        store.bytes.resize(static_cast<std::size_t>(count) * 8);
        for (int k = 0; k < count; ++k)
            for (int j = 0; j < 8; ++j)
                store.bytes[static_cast<std::size_t>(8 * k + j)] = (read.values[k] >> j) & 1;
    } else if (area && IsWordImage(*area)) {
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

void ExchangeThread::RaiseLinkFailure() {
    ++m_counters.linkFailures;
    if (m_linkDown.exchange(true)) return;
    PortSettings settings = m_settings;
    m_environment.Post([&environment = m_environment, settings] { environment.ShowLinkFailure(settings); });
}

void ExchangeThread::ClearLinkFailure() {
    if (!m_linkDown.exchange(false)) return;
    m_environment.Post([&environment = m_environment] { environment.HideLinkFailure(); });
}

void ExchangeThread::OnPortError(const std::string& text) {
    // A port error box does not stop the watch thread; it must not wait for the window thread either.
    // A recurring error (a device that keeps failing while it is opened again) is shown once.
    {
        std::lock_guard lock(m_portErrorMutex);
        if (!m_portErrorsShown.insert(text).second) return;
    }
    m_environment.Post([&environment = m_environment, text] { environment.MessageBox(text); });
}

}  // namespace sim
