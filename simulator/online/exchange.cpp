#include "simulator/online/exchange.h"

#include <algorithm>
#include <cstdio>

#include "converters/include/panel_areas.h"

// The exchange's binding phase, its loop and its state for other threads; the reads, the writes and
// the request they share are in exchange_reads.cpp, exchange_writes.cpp and exchange_request.cpp.

namespace sim {

namespace {

// The line events the exchange asks of the port, and its send buffer.
constexpr std::uint32_t kExchangeEventMask = kEventRxChar | kEventRxFlag;
constexpr int kSendBufferBytes = 1024;

}  // namespace

ExchangeThread::ExchangeThread(ExchangeEnvironment& environment, WriteQueue& queue,
                               const ExchangeClock& clock)
    : m_environment(environment),
      m_queue(queue),
      m_lock(queue.Lock()),
      m_clock(clock),
      m_transport(clock, m_log, [this](const std::string& text) { OnPortError(text); }),
      m_step(m_transport, clock, m_log),
      m_waits(clock),
      m_pollList(std::make_unique<PollList>()),
      m_head(std::make_unique<WriteRequest>()) {}

ExchangeThread::~ExchangeThread() {
    Stop();
}

void ExchangeThread::Start(ExchangeOptions options) {
    if (m_thread.joinable()) return;
    m_options = std::move(options);
    m_links = StationLinks(m_options.link.retryCount,
                           std::chrono::milliseconds(100 * std::max(1, m_options.link.replyTimeout)));
    m_queue.SetReader(this);
    m_thread = std::thread([this] { Run(); });
}

void ExchangeThread::Stop() {
    m_waits.Stop();
    m_transport.StopWaiting();
    if (m_thread.joinable()) {
        m_thread.join();
        if (m_queue.Reader() == this) m_queue.SetReader(nullptr);
    }
    m_transport.Close();
    m_oneOff.FailAll("the exchange has stopped", true);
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

std::vector<int> ExchangeThread::DownStations() const {
    std::lock_guard lock(m_droppedMutex);
    return m_downStations;
}

std::vector<std::string> ExchangeThread::GetLearned() const {
    std::lock_guard lock(m_droppedMutex);
    return m_learned;
}

std::string ExchangeThread::ReplyTextCopy() const {
    return m_transport.ReplyText();
}

std::future<OneOffResult> ExchangeThread::RequestRead(const OneOffRead& read) {
    std::future<OneOffResult> future = m_oneOff.Add(read, m_thread.joinable());
    m_waits.Wake();
    return future;
}

void ExchangeThread::OnWindowThread(std::function<void()> work) {
    m_waits.OnWindowThread([this](std::function<void()> posted) { m_environment.Post(std::move(posted)); },
                           std::move(work));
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
    m_oneOff.FailAll("the exchange has stopped", true);
}

bool ExchangeThread::Bind() {
    const PlcLink& link = m_options.link;
    const PlcFamily* family = FindPlcFamily(link.protocol);
    m_row = family ? family->DriverOf(link.model) : nullptr;
    if (!m_row) {
        Message(online_text::kUnsupportedPlc);
        return false;
    }
    m_rules = &family->Rules();
    const bool modbusFrames = family->framing == Framing::ModbusRtu;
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
    if (modbusTcp && !modbusFrames) {
        // The MBAP header carries a Modbus PDU: another family's frames have no place in it.
        Message("COM" + std::to_string(m_settings.port) + " names a Modbus TCP link (" + device +
                "), which serves Modbus PLCs only; use tcp:HOST:PORT to carry this PLC's frames over TCP.");
        m_driver.Release();
        return false;
    }
    if (modbusTcp) m_transport.UseModbusTcp();
    if (!m_options.commLogPath.empty())
        m_log.Open(m_options.commLogPath, modbusTcp      ? CommLog::Decoding::ModbusTcp
                                          : modbusFrames ? CommLog::Decoding::ModbusRtu
                                                         : CommLog::Decoding::None);

    m_portOpen = OpenPort();
    if (!m_portOpen) ReportPortMissing(device);
    if (Stopping()) m_transport.StopWaiting();

    PortSettings settings = m_settings;
    OnWindowThread([&environment = m_environment, settings] { environment.CreateOnlineStatus(settings); });
    if (!m_portOpen) Apply(m_links.PortLost());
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
    Apply(m_links.PortLost());
    NoteStations();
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
            m_oneOff.FailAll("the PLC link is down", Stopping());
            m_waits.Pause(std::chrono::milliseconds(50));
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
        if (!Stopping() && m_portOpen && !m_transport.Failed()) ReprobeStep();
        ++m_counters.passes;
        if (m_planStale) {
            m_planStale = false;
            RefreshPlan(true);
        }
        // Over a network link the next pass waits for the poll period (a write does not); on a serial
        // line a pass that sent something goes straight on, the line being the limit.
        if (m_transport.Kind() != LinkKind::Serial && m_options.pollPeriod.count() > 0)
            m_waits.AwaitNextPass(passStart + m_options.pollPeriod);
        else if (m_step.GetCounts().requests == sent)
            m_waits.Pause(kPassSleep);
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
    // The stations of the plan make the line one of several stations (station_links.h).
    for (const ReadBlock& block : m_plan)
        if (block.station != 0 && !IsPanelOwnArea(block.area)) m_links.Know(block.station);
}

void ExchangeThread::Apply(LinkChange change) {
    if (change == LinkChange::Down) RaiseLinkFailure();
    if (change == LinkChange::Up) ClearLinkFailure();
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

void ExchangeThread::NoteStations() {
    const std::vector<int> down = m_links.MultiDrop() ? m_links.DownStations() : std::vector<int>{};
    std::vector<int> before;
    {
        std::lock_guard lock(m_droppedMutex);
        if (down == m_downStations) return;
        before = std::exchange(m_downStations, down);
    }
    auto in = [](const std::vector<int>& list, int station) {
        return std::find(list.begin(), list.end(), station) != list.end();
    };
    const long every = static_cast<long>(m_links.ReaskPeriod().count());
    for (int station : down)
        if (!in(before, station))
            m_log.Dropped("station " + std::to_string(station) +
                          " does not answer: its writes are dropped, and it is asked again every " +
                          std::to_string(every) + " ms");
    for (int station : before)
        if (!in(down, station)) m_log.Dropped("station " + std::to_string(station) + " answers again");
    m_environment.Post([&environment = m_environment, down] { environment.StationsDown(down); });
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
