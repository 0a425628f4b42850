#include "simulator/online/link_transport.h"

#include <algorithm>

namespace sim {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

std::string Hex(const std::uint8_t* bytes, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

// Appends the hexadecimal text of `bytes` to `text`, never past `limit`.
void AppendHex(std::string& text, const std::uint8_t* bytes, std::size_t length, std::size_t limit) {
    for (std::size_t i = 0; i < length && text.size() + 2 <= limit; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
}

}  // namespace

LinkTransport::LinkTransport(const ExchangeClock& clock, CommLog& log,
                             std::function<void(const std::string&)> portError)
    : m_clock(clock), m_log(log), m_portError(std::move(portError)) {}

LinkTransport::~LinkTransport() {
    m_port.StopWaiting();
    m_port.Close();
}

void LinkTransport::UseModbusTcp() {
    std::lock_guard lock(m_replyMutex);
    m_modbusTcp = std::make_unique<ModbusTcpFraming>();
}

bool LinkTransport::Open(const PortSettings& settings, std::uint32_t eventMask, int sendBufferBytes) {
    if (!m_port.Open(this, settings.port, settings.baud, settings.parity, settings.dataBits,
                     settings.stopBits, eventMask, sendBufferBytes))
        return false;
    {
        // A new connection starts a new stream: nothing half-read from the last one.
        std::lock_guard lock(m_replyMutex);
        if (m_modbusTcp) m_modbusTcp->Reset();
    }
    if (!m_port.StartWatching()) {
        m_port.Close();
        return false;
    }
    return true;
}

void LinkTransport::Close() {
    m_port.Close();
}

std::vector<std::uint8_t> LinkTransport::Send(const std::uint8_t* request, int length) {
    m_port.ExpectReply();
    std::vector<std::uint8_t> wire;
    {
        std::lock_guard lock(m_replyMutex);
        m_replyText.clear();
        m_wireText.clear();
        length = std::max(length, 0);
        if (m_modbusTcp)
            wire = m_modbusTcp->Wrap(request, length);
        else
            wire.assign(request, request + length);
    }
    m_port.Send(wire.data(), static_cast<int>(wire.size()));
    return wire;
}

bool LinkTransport::WaitForInput(ExchangeTime until) {
    // The port waits on the steady clock; `until` is on the exchange's.
    const auto left = until - m_clock.Now();
    if (left.count() <= 0) return false;
    return m_port.WaitForInputUntil(std::chrono::steady_clock::now() + left);
}

std::string LinkTransport::ReplyText() const {
    std::lock_guard lock(m_replyMutex);
    return m_replyText;
}

ExchangeTime LinkTransport::LastByte() const {
    return ExchangeTime(ExchangeTime::duration(m_lastByte.load()));
}

std::pair<std::string, std::string> LinkTransport::TakeReply() {
    std::lock_guard lock(m_replyMutex);
    std::pair<std::string, std::string> reply;
    reply.first.swap(m_replyText);
    if (!m_modbusTcp) {
        reply.second = reply.first;
        return reply;
    }
    // The ADU of the reply, or what came of one that is not whole.
    reply.second.swap(m_wireText);
    const std::vector<std::uint8_t>& pending = m_modbusTcp->Pending();
    if (reply.second.empty()) reply.second = Hex(pending.data(), pending.size());
    return reply;
}

void LinkTransport::AppendReply(const std::uint8_t* bytes, int length) {
    // The byte time-out counts from when the bytes arrived, on the exchange's clock: the port's wait
    // and the hand-over to here are not silence on the line.
    const auto since = std::chrono::steady_clock::now() - m_port.Arrival();
    const ExchangeTime arrived = m_clock.Now() - std::max(since, std::chrono::steady_clock::duration::zero());
    m_lastByte = arrived.time_since_epoch().count();
    std::lock_guard lock(m_replyMutex);
    if (!m_modbusTcp) {
        AppendHex(m_replyText, bytes, static_cast<std::size_t>(length), kReplyTextLimit);
        return;
    }
    const auto fed = m_modbusTcp->Feed(
        bytes, length,
        [this](const std::vector<std::uint8_t>& rtu, const std::vector<std::uint8_t>& adu) {
            AppendHex(m_replyText, rtu.data(), rtu.size(), kReplyTextLimit);
            AppendHex(m_wireText, adu.data(), adu.size(), kReplyTextLimit);
        },
        [this](const std::vector<std::uint8_t>& adu, int transaction) {
            ++m_discarded;
            m_log.Received(Hex(adu.data(), adu.size()),
                           ("discarded: transaction " + std::to_string(transaction) +
                            ", the request in flight is " + std::to_string(m_modbusTcp->InFlight()))
                               .c_str());
        });
    if (fed == ModbusTcpFraming::Fed::NotModbusTcp) {
        // A stream that is not Modbus TCP cannot be followed from here on: connect again.
        m_log.Dropped("the link sends something that is not Modbus TCP; connecting again");
        m_port.GiveUp();
    }
}

void LinkTransport::OnPortMessage(PortMessage message, const std::uint8_t* bytes, int length, unsigned) {
    if (message == PortMessage::RxData && bytes && length > 0) AppendReply(bytes, length);
}

void LinkTransport::OnPortError(const std::string& text) {
    m_portError(text);
}

}  // namespace sim
