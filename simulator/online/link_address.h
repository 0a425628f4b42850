#pragma once
// What a port name ("COM1" = the value of $COM1, or /dev/ttyS0) reaches: a serial device, a TCP
// connection carrying the driver's frames unchanged ("tcp:HOST:PORT", a serial device server or a
// gateway in transparent mode), or a Modbus TCP server ("modbus-tcp:HOST:PORT": each frame sent with
// an MBAP header instead of the station byte and the CRC). HOST may be a name, an IPv4 address or an
// IPv6 address in brackets ("tcp:[::1]:502").

#include <optional>
#include <string>

namespace sim {

enum class LinkKind { Serial, Tcp, ModbusTcp };

struct LinkAddress {
    LinkKind kind = LinkKind::Serial;
    std::string device;  // a serial device's path
    std::string host;    // a network link's host and port
    std::string port;
    bool Network() const { return kind != LinkKind::Serial; }
};

// Reads a port name. Nothing for a network name without a host or a port ("tcp:plc", "tcp::502").
std::optional<LinkAddress> ParseLinkAddress(const std::string& name);

}  // namespace sim
