#include "simulator/online/exchange.h"

#include <algorithm>
#include <cstring>

#include "converters/include/panel_areas.h"

namespace sim {

namespace {

// The line events the exchange asks of the port, and its send buffer.
constexpr std::uint32_t kExchangeEventMask = kEventRxChar | kEventRxFlag;
constexpr int kSendBufferBytes = 1024;

bool IsBitImage(Area area) {
    switch (area) {
        case Area::X:
        case Area::Y:
        case Area::M:
        case Area::C:
        case Area::T:
        case Area::L:
        case Area::LB:
            return true;
        default:
            return false;
    }
}

bool IsWordImage(Area area) {
    switch (area) {
        case Area::D:
        case Area::CC:
        case Area::LW:
        case Area::RWI:
        case Area::EM:
        case Area::N:
        case Area::TT:
            return true;
        default:
            return false;
    }
}

}  // namespace

ExchangeThread::ExchangeThread(ExchangeEnvironment& environment, WriteQueue& queue)
    : m_environment(environment),
      m_queue(queue),
      m_lock(queue.Lock()),
      m_port(std::make_unique<SerialPort>()),
      m_pollList(std::make_unique<PollList>()),
      m_head(std::make_unique<WriteRequest>()) {}

ExchangeThread::~ExchangeThread() {
    Stop();
}

void ExchangeThread::Start(ExchangeOptions options) {
    if (m_thread.joinable()) return;
    m_options = std::move(options);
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
    m_port->m_replyEvent.Interrupt();
    if (m_thread.joinable()) m_thread.join();
    m_port->Close();
}

void ExchangeThread::InstallPollList(const PollList& list) {
    std::lock_guard lock(m_lock);
    m_pollList->entries = list.entries;
    m_pollList->count = list.count;
}

int ExchangeThread::PollCount() const {
    std::lock_guard lock(m_lock);
    return m_pollList->count;
}

ExchangeThread::Counters ExchangeThread::GetCounters() const {
    std::lock_guard lock(m_countersMutex);
    return m_counters;
}

std::string ExchangeThread::ReplyTextCopy() const {
    std::lock_guard lock(m_replyMutex);
    return m_replyText;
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
}

bool ExchangeThread::Bind() {
    const PlcLink& link = m_options.link;
    m_row = FindDriverRow(link.protocol, link.model);
    if (!m_row) {
        Message(online_text::kUnsupportedPlc);
        return false;
    }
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
    if (!m_options.commLogPath.empty())
        m_log.Open(m_options.commLogPath, link.protocol == 19 || link.protocol == 18);

    bool usable = m_port->Open(this, m_settings.port, m_settings.baud, m_settings.parity, m_settings.dataBits,
                               m_settings.stopBits, kExchangeEventMask, kSendBufferBytes);
    if (usable)
        usable = m_port->StartWatching();
    else
        Message(online_text::kPortMissing);
    if (Stopping()) m_port->m_replyEvent.Interrupt();

    PortSettings settings = m_settings;
    OnWindowThread([&environment = m_environment, settings] { environment.CreateOnlineStatus(settings); });
    return usable;
}

void ExchangeThread::Loop() {
    while (!Stopping()) {
        for (int i = 0; !Stopping();) {
            int count;
            {
                std::lock_guard lock(m_lock);
                count = m_pollList->count;
            }
            if (i >= count && m_queue.Count() == 0) break;
            bool advance = ReadStep(i);
            WriteStep();
            if (advance) ++i;
        }
        {
            std::lock_guard lock(m_countersMutex);
            ++m_counters.passes;
        }
        Pause(kPassSleep);
    }
}

bool ExchangeThread::Exchange(const std::uint8_t* request, int length, bool* timedOut) {
    ClearReplyText();
    m_log.Sent(request, length);
    m_port->Send(request, length);
    std::chrono::milliseconds timeout(100 * std::max(1, m_options.link.replyTimeout));
    if (!m_port->m_replyEvent.Wait(timeout)) {
        *timedOut = !Stopping();
        if (*timedOut) m_log.Received(ReplyTextCopy(), "timeout");
        return false;
    }
    *timedOut = false;
    // The rest of the reply arrives within the driver's reply delay.
    return Pause(std::chrono::milliseconds(m_row->replyDelayMs));
}

bool ExchangeThread::ReadStep(int i) {
    std::string area;
    int address, station, count;
    {
        std::lock_guard lock(m_lock);
        if (i >= m_pollList->count) return true;
        const PollEntry& entry = m_pollList->entries[static_cast<std::size_t>(i)];
        area = entry.area;
        address = entry.address;
        station = entry.station;
        count = entry.count;
    }
    if (IsInternalArea(area)) return true;

    const int retries = m_options.link.retryCount;
    for (int turn = 1; turn <= m_row->turnsPerRequest && !Stopping(); ++turn) {
        m_port->m_replyEvent.Reset();
        std::uint8_t request[kRequestBytes];
        int length = m_driver.readPLC(area.c_str(), &address, station, count, request);
        if (length <= 0) {
            if (++m_readFailures > retries + 2) {
                m_readFailures = 0;
                ClearReplyText();
                RaiseLinkFailure();
            }
            return true;
        }
        bool timedOut = false;
        if (!Exchange(request, std::min(length, kRequestBytes), &timedOut)) {
            if (!timedOut) return true;  // stopping
            {
                std::lock_guard lock(m_countersMutex);
                ++m_counters.timeouts;
            }
            ClearReplyText();
            if (++m_timeouts > retries) {
                m_timeouts = 0;
                RaiseLinkFailure();
                return true;
            }
            return false;
        }
        std::string reply = TakeReplyText();
        std::uint8_t values[PLC_DRIVER_VALUE_BYTES] = {};
        int n = m_driver.rRecFromComm(area.c_str(), address, count, reply.c_str(), values);
        m_log.Received(reply, n > 0 ? "" : "refused");
        if (n <= 0) {
            {
                std::lock_guard lock(m_countersMutex);
                ++m_counters.badReplies;
            }
            if (++m_readFailures > retries + 2) {
                m_readFailures = 0;
                RaiseLinkFailure();
                return true;
            }
            return false;
        }
        if (turn == m_row->turnsPerRequest) {
            ClearLinkFailure();
            Store(area, address, values, std::min(n, PLC_DRIVER_VALUE_BYTES));
            std::lock_guard lock(m_countersMutex);
            ++m_counters.readsDecoded;
        }
        m_readFailures = 0;
        m_timeouts = 0;
    }
    return true;
}

void ExchangeThread::WriteStep() {
    const int retries = m_options.link.retryCount;
    while (!Stopping() && m_queue.Count() > 0) {
        if (m_linkDown) {
            m_queue.DiscardAll();
            return;
        }
        if (!m_queue.CopyHead(*m_head)) return;
        const std::string area(m_head->AreaName());
        if (IsInternalArea(area)) {
            m_queue.RemoveHead();
            continue;
        }
        bool acknowledged = true;
        for (int turn = 1; turn <= m_row->turnsPerRequest && !Stopping(); ++turn) {
            m_port->m_replyEvent.Reset();
            std::uint8_t request[kRequestBytes];
            int length = m_driver.writeToPLC(area.c_str(), m_head->address, m_head->station, m_head->count,
                                             m_head->data.data(), request);
            if (length <= 0) {
                // The driver refuses the request itself (a station or area it does not serve): it is
                // dropped, and the log says so rather than let it vanish.
                m_log.Dropped("write " + area + " " + std::to_string(m_head->address) + " at station " +
                              std::to_string(m_head->station) + ": the driver built no request");
                acknowledged = false;
                break;
            }
            bool timedOut = false;
            if (!Exchange(request, std::min(length, kRequestBytes), &timedOut)) {
                if (!timedOut) return;  // stopping
                {
                    std::lock_guard lock(m_countersMutex);
                    ++m_counters.timeouts;
                }
                ClearReplyText();
                if (++m_timeouts > retries) {
                    m_timeouts = 0;
                    m_writeFailures = 0;
                    RaiseLinkFailure();
                    acknowledged = false;
                    break;
                }
                turn = 0;  // the head again from turn 1
                continue;
            }
            std::string reply = TakeReplyText();
            int ok = m_driver.wRecFromComm(reply.c_str());
            m_log.Received(reply, ok ? "" : "refused");
            if (!ok) {
                {
                    std::lock_guard lock(m_countersMutex);
                    ++m_counters.badReplies;
                }
                if (++m_writeFailures > retries + 1) {
                    m_writeFailures = 0;
                    m_timeouts = 0;
                    RaiseLinkFailure();
                    acknowledged = false;
                    break;
                }
                turn = 0;
                continue;
            }
        }
        if (Stopping()) return;
        m_queue.RemoveHead();
        if (acknowledged) {
            m_timeouts = 0;
            m_writeFailures = 0;
            std::lock_guard lock(m_countersMutex);
            ++m_counters.writesAcknowledged;
        }
    }
}

void ExchangeThread::Store(const std::string& plcArea, std::int32_t address, const std::uint8_t* values,
                           int count) {
    std::optional<Area> area = AreaFromName(m_environment.ImageAreaName(plcArea));
    ReplyStore store;
    store.first = address;
    if (area && IsBitImage(*area)) {
        store.area = *area;
        store.bytes.resize(static_cast<std::size_t>(count) * 8);
        for (int k = 0; k < count; ++k)
            for (int j = 0; j < 8; ++j)
                store.bytes[static_cast<std::size_t>(8 * k + j)] = (values[k] >> j) & 1;
    } else if (area && IsWordImage(*area)) {
        store.area = *area;
        store.bytes.assign(values, values + count);
    } else {
        Message(online_text::kRegisterNameError);
        return;
    }
    m_environment.StoreReply(std::move(store));
}

void ExchangeThread::RaiseLinkFailure() {
    {
        std::lock_guard lock(m_countersMutex);
        ++m_counters.linkFailures;
    }
    if (m_linkDown.exchange(true)) return;
    PortSettings settings = m_settings;
    m_environment.Post([&environment = m_environment, settings] { environment.ShowLinkFailure(settings); });
}

void ExchangeThread::ClearLinkFailure() {
    if (!m_linkDown.exchange(false)) return;
    m_environment.Post([&environment = m_environment] { environment.HideLinkFailure(); });
}

void ExchangeThread::AppendReply(const std::uint8_t* bytes, int length) {
    static const char digits[] = "0123456789ABCDEF";
    std::lock_guard lock(m_replyMutex);
    for (int i = 0; i < length && m_replyText.size() + 2 <= kReplyTextLimit; ++i) {
        m_replyText += digits[bytes[i] >> 4];
        m_replyText += digits[bytes[i] & 15];
    }
}

std::string ExchangeThread::TakeReplyText() {
    std::lock_guard lock(m_replyMutex);
    std::string text;
    text.swap(m_replyText);
    return text;
}

void ExchangeThread::ClearReplyText() {
    std::lock_guard lock(m_replyMutex);
    m_replyText.clear();
}

void ExchangeThread::OnPortMessage(PortMessage message, const std::uint8_t* bytes, int length, unsigned) {
    if (message == PortMessage::RxData && bytes && length > 0) AppendReply(bytes, length);
}

void ExchangeThread::OnPortError(const std::string& text) {
    // A port error box does not stop the watch thread; it must not wait for the window thread either.
    m_environment.Post([&environment = m_environment, text] { environment.MessageBox(text); });
}

}  // namespace sim
