#pragma once
// The exchange's transport: the port (a serial line, or a network link) and what came back on it. It
// owns the reply text, the time of the last byte (for the silences of the request step) and, on a
// Modbus TCP link, the framing: requests wrapped in an MBAP header on the way out, replies turned back
// into the driver's RTU frames, answers to an earlier request discarded by their transaction id.
//
// The port's watch thread appends to the reply text; the exchange thread sends, waits and takes it.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "simulator/online/comm_log.h"
#include "simulator/online/driver_binding.h"
#include "simulator/online/exchange_clock.h"
#include "simulator/online/modbus_tcp_framing.h"
#include "simulator/online/reply_line.h"
#include "simulator/online/serial_port.h"

namespace sim {

class LinkTransport final : public ReplyLine, private PortOwner {
  public:
    // The reply text never holds more than this many hexadecimal digits (two frames of the longest
    // Modbus RTU size); bytes beyond are dropped, so a flooding line cannot grow it.
    static constexpr std::size_t kReplyTextLimit = 1024;

    // `portError` shows a failed port operation (any thread of the port).
    LinkTransport(const ExchangeClock& clock, CommLog& log,
                  std::function<void(const std::string&)> portError);
    ~LinkTransport() override;

    // Frames requests and replies as Modbus TCP; set before the first Open.
    void UseModbusTcp();
    bool ModbusTcp() const { return m_modbusTcp != nullptr; }
    // Opens the port of `settings` and starts watching it; false when it is missing or in use.
    bool Open(const PortSettings& settings, std::uint32_t eventMask, int sendBufferBytes);
    void Close();
    LinkKind Kind() const { return m_port.Kind(); }
    const std::string& OpenError() const { return m_port.OpenError(); }
    // Ends every present and later wait (the exchange is stopping).
    void StopWaiting() { m_port.StopWaiting(); }
    // Replies to an earlier request the Modbus TCP framing discarded.
    long Discarded() const { return m_discarded; }

    std::vector<std::uint8_t> Send(const std::uint8_t* request, int length) override;
    bool WaitForInput(ExchangeTime until) override;
    std::string ReplyText() const override;
    std::pair<std::string, std::string> TakeReply() override;
    ExchangeTime LastByte() const override;
    bool Failed() const override { return m_port.Failed(); }
    bool Stopping() const override { return m_port.Interrupted(); }

  private:
    void OnPortMessage(PortMessage message, const std::uint8_t* bytes, int length, unsigned port) override;
    void OnPortError(const std::string& text) override;
    void AppendReply(const std::uint8_t* bytes, int length);

    const ExchangeClock& m_clock;
    CommLog& m_log;
    std::function<void(const std::string&)> m_portError;
    SerialPort m_port;

    mutable std::mutex m_replyMutex;
    std::string m_replyText;                        // guarded by m_replyMutex
    std::string m_wireText;                         // guarded by m_replyMutex: a framed link's bytes
    std::unique_ptr<ModbusTcpFraming> m_modbusTcp;  // guarded by m_replyMutex; a Modbus TCP link only
    std::atomic<ExchangeTime::rep> m_lastByte{0};
    std::atomic<long> m_discarded{0};
};

}  // namespace sim
