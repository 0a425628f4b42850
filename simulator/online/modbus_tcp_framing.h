#pragma once
// Modbus TCP framing beside the driver's Modbus RTU frames (Modbus Messaging on TCP/IP Implementation
// Guide v1.0b, 3.1.3). A request goes out as the MBAP header (transaction id, protocol 0, length, unit
// id = the RTU frame's station) and the frame's PDU, without the station byte and the CRC. A reply
// comes back whole (the header's length says where it ends); one with the transaction id of the
// request in flight is turned back into the RTU frame the driver checks (station, PDU, CRC), any
// other is discarded: the late answer to a request given up before. Not thread-safe; the exchange
// guards it with its reply lock.

#include <cstdint>
#include <functional>
#include <vector>

namespace sim {

class ModbusTcpFraming {
  public:
    static constexpr int kHeaderBytes = 7;
    // The most a length field may say: unit id and the longest PDU (253 bytes).
    static constexpr int kMaxLength = 254;

    // The ADU for `rtu` (station, PDU, CRC) under the next transaction id, which becomes the one in
    // flight. A frame too short to hold a function code goes out empty.
    std::vector<std::uint8_t> Wrap(const std::uint8_t* rtu, int length);

    enum class Fed { Ok, NotModbusTcp };
    // Takes received bytes. Each whole ADU of the request in flight is handed to `reply` as an RTU
    // frame; each other one to `discarded` with its transaction id. NotModbusTcp when the stream holds
    // something that is no MBAP header (protocol id not 0, a length out of range): the stream cannot
    // be followed any more, the connection should be made again.
    Fed Feed(const std::uint8_t* bytes, int length,
             const std::function<void(const std::vector<std::uint8_t>& rtu,
                                      const std::vector<std::uint8_t>& adu)>& reply,
             const std::function<void(const std::vector<std::uint8_t>& adu, int transaction)>& discarded);

    // Bytes of an ADU not whole yet.
    const std::vector<std::uint8_t>& Pending() const { return m_pending; }
    // A new connection: nothing pending, transaction ids from 1 again.
    void Reset();
    std::uint16_t InFlight() const { return m_inFlight; }

  private:
    std::vector<std::uint8_t> m_pending;
    std::uint16_t m_next = 1;
    std::uint16_t m_inFlight = 0;
};

}  // namespace sim
