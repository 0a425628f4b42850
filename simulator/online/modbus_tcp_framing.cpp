/*
 * Translates between the driver's Modbus RTU frames and Modbus TCP ADUs. Wrap makes each request's
 * transaction id the one in flight, and Feed matches replies against it, so a reply is handed back
 * only after the Wrap of its request. Reset clears the pending bytes and the counter for a new
 * connection.
 */
#include "simulator/online/modbus_tcp_framing.h"

namespace sim {

namespace {

// The Modbus RTU CRC (polynomial 0xA001 reflected, initial 0xFFFF), low byte first on the wire.
std::uint16_t Crc16(const std::uint8_t* bytes, std::size_t length) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                            : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

// A big-endian 16-bit field at `at`, as MBAP fields are sent; Feed reads these only after checking
// that the bytes are there.
int Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] << 8 | bytes[at + 1];
}

}  // namespace

std::vector<std::uint8_t> ModbusTcpFraming::Wrap(const std::uint8_t* rtu, int length) {
    // The id advances even for a frame rejected below, so replies to the previous request are then
    // discarded. After 65535 the next id is 1, skipping 0.
    m_inFlight = m_next++;
    if (m_next == 0) m_next = 1;
    // Station, function and CRC at least; the PDU is what lies between the station and the CRC.
    if (!rtu || length < 4) return {};
    // Example: an 8-byte read (station, function, four data bytes, CRC) gives a 5-byte PDU, a
    // length field of 6 (unit id included) and a 12-byte ADU.
    const int pdu = length - 3;
    std::vector<std::uint8_t> adu = {
        static_cast<std::uint8_t>(m_inFlight >> 8), static_cast<std::uint8_t>(m_inFlight & 0xFF), 0,     0,
        static_cast<std::uint8_t>((pdu + 1) >> 8),  static_cast<std::uint8_t>((pdu + 1) & 0xFF),  rtu[0]};
    adu.insert(adu.end(), rtu + 1, rtu + 1 + pdu);
    return adu;
}

ModbusTcpFraming::Fed ModbusTcpFraming::Feed(
    const std::uint8_t* bytes, int length,
    const std::function<void(const std::vector<std::uint8_t>&, const std::vector<std::uint8_t>&)>& reply,
    const std::function<void(const std::vector<std::uint8_t>&, int)>& discarded) {
    if (bytes && length > 0) m_pending.insert(m_pending.end(), bytes, bytes + length);
    for (;;) {
        if (m_pending.size() < static_cast<std::size_t>(kHeaderBytes)) return Fed::Ok;
        const int protocol = Word(m_pending, 2), size = Word(m_pending, 4);
        // A length below 2 cannot hold a unit id and a function code. Everything buffered is
        // dropped, because where the next header starts is unknown.
        if (protocol != 0 || size < 2 || size > kMaxLength) {
            m_pending.clear();
            return Fed::NotModbusTcp;
        }
        const std::size_t whole = 6 + static_cast<std::size_t>(size);
        if (m_pending.size() < whole) return Fed::Ok;
        std::vector<std::uint8_t> adu(m_pending.begin(), m_pending.begin() + static_cast<long>(whole));
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<long>(whole));
        const int transaction = Word(adu, 0);
        if (transaction != m_inFlight) {
            if (discarded) discarded(adu, transaction);
            continue;
        }
        // TCP carries no CRC, so one is computed here over the unit id and PDU, and the rebuilt
        // frame passes the driver's CRC check.
        std::vector<std::uint8_t> rtu(adu.begin() + 6, adu.end());  // unit id, then the PDU
        const std::uint16_t crc = Crc16(rtu.data(), rtu.size());
        rtu.push_back(static_cast<std::uint8_t>(crc & 0xFF));
        rtu.push_back(static_cast<std::uint8_t>(crc >> 8));
        if (reply) reply(rtu, adu);
    }
}

void ModbusTcpFraming::Reset() {
    m_pending.clear();
    m_next = 1;
    m_inFlight = 0;
}

}  // namespace sim
