/*
 * Turns a port name into a link address. A "modbus-tcp:" or "tcp:" prefix marks a network host and
 * port, and any other name is taken whole as a serial device.
 */
#include "simulator/online/link_address.h"

#include <string_view>

namespace sim {

namespace {

constexpr std::string_view kTcp = "tcp:";
constexpr std::string_view kModbusTcp = "modbus-tcp:";

}  // namespace

std::optional<LinkAddress> ParseLinkAddress(const std::string& name) {
    LinkAddress address;
    std::string_view rest;
    if (name.starts_with(kModbusTcp)) {
        address.kind = LinkKind::ModbusTcp;
        rest = std::string_view(name).substr(kModbusTcp.size());
    } else if (name.starts_with(kTcp)) {
        address.kind = LinkKind::Tcp;
        rest = std::string_view(name).substr(kTcp.size());
    } else {
        address.device = name;
        return address;
    }
    // The last colon is taken as the split so colons inside an IPv6 host stay in the host. For
    // example, "[::1]:502" gives the host "[::1]" and the port "502".
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view host = rest.substr(0, colon), port = rest.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    // Rejects an empty part and any bracket left after stripping one pair, such as the host
    // "[::1".
    if (host.empty() || port.empty() || host.find_first_of("[]") != std::string_view::npos)
        return std::nullopt;
    address.host = host;
    address.port = port;
    return address;
}

}  // namespace sim
