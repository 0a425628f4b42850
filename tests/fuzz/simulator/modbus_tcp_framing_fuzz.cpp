// Feeds arbitrary bytes from a Modbus TCP connection to the framing, cut into the chunks a socket may
// deliver. Whatever arrives, a reply handed on is a whole RTU frame (station, PDU, a CRC that checks)
// of the request in flight, nothing pending outgrows one ADU, and a request wrapped and answered with
// its own ADU comes back as the same RTU frame.
//
// Input: a length byte and that many bytes of a request (station and PDU, its CRC added here), then the
// stream: chunks, each a size byte followed by up to size + 1 bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "drivers/p19a/protocol.h"
#include "simulator/online/modbus_tcp_framing.h"

namespace {

void CheckReply(const std::vector<std::uint8_t>& rtu, const std::vector<std::uint8_t>& adu,
                std::uint16_t inFlight) {
    if (rtu.size() < 4 || rtu.size() > 256) std::abort();
    if (((adu[0] << 8) | adu[1]) != inFlight) std::abort();
    const std::uint16_t crc = p19a_crc16(rtu.data(), rtu.size() - 2);
    if (rtu[rtu.size() - 2] != (crc & 0xFF) || rtu[rtu.size() - 1] != (crc >> 8)) std::abort();
}

// A request wrapped and answered with its own ADU gives the RTU frame back unchanged.
void CheckRoundTrip(sim::ModbusTcpFraming& framing, const std::uint8_t* pdu, std::size_t length) {
    std::vector<std::uint8_t> rtu(pdu, pdu + length);
    const std::uint16_t crc = p19a_crc16(rtu.data(), rtu.size());
    rtu.push_back(crc & 0xFF);
    rtu.push_back(crc >> 8);
    framing.Reset();
    const std::vector<std::uint8_t> adu = framing.Wrap(rtu.data(), static_cast<int>(rtu.size()));
    if (adu.empty()) return;
    int replies = 0;
    framing.Feed(
        adu.data(), static_cast<int>(adu.size()),
        [&](const std::vector<std::uint8_t>& back, const std::vector<std::uint8_t>&) {
            if (back != rtu) std::abort();
            ++replies;
        },
        nullptr);
    if (replies != 1 || !framing.Pending().empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || data[0] + 1u > size) return 0;
    const std::size_t requestLength = data[0];
    const std::uint8_t* request = data + 1;
    // Station and the longest PDU (253 bytes): the most an RTU frame carries.
    if (requestLength >= 2 && requestLength <= 254) {
        sim::ModbusTcpFraming framing;
        CheckRoundTrip(framing, request, requestLength);
    }
    const std::uint8_t* stream = request + requestLength;
    const std::size_t streamLength = size - 1 - requestLength;

    sim::ModbusTcpFraming framing;
    std::vector<std::uint8_t> inFlight(request, request + requestLength);
    inFlight.resize(std::max<std::size_t>(inFlight.size() + 2, 4));
    framing.Wrap(inFlight.data(), static_cast<int>(inFlight.size()));
    for (std::size_t at = 0; at < streamLength;) {
        const std::size_t chunk = std::min<std::size_t>(stream[at] + 1u, streamLength - at - 1);
        ++at;
        framing.Feed(
            stream + at, static_cast<int>(chunk),
            [&](const std::vector<std::uint8_t>& rtu, const std::vector<std::uint8_t>& adu) {
                CheckReply(rtu, adu, framing.InFlight());
            },
            [&](const std::vector<std::uint8_t>& adu, int transaction) {
                if (transaction == framing.InFlight() || adu.size() < 8) std::abort();
            });
        if (framing.Pending().size() >= 6 + sim::ModbusTcpFraming::kMaxLength) std::abort();
        at += chunk;
    }
    return 0;
}
