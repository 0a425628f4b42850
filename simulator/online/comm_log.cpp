#include "simulator/online/comm_log.h"

#include <chrono>
#include <ctime>
#include <vector>

namespace sim {

CommLog::~CommLog() {
    if (m_file) std::fclose(m_file);
}

bool CommLog::Open(const std::string& path, bool modbus) {
    std::lock_guard lock(m_mutex);
    if (m_file) std::fclose(m_file);
    m_file = std::fopen(path.c_str(), "w");
    m_modbus = modbus;
    return m_file != nullptr;
}

namespace {

std::string HexOf(const std::uint8_t* bytes, int length) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

std::vector<std::uint8_t> BytesOf(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(digit(hex[i]) << 4 | digit(hex[i + 1])));
    return bytes;
}

}  // namespace

std::string DescribeModbusFrame(const std::uint8_t* bytes, int length, bool request) {
    if (length < 4) return length == 0 ? "" : "short frame";
    char text[96];
    int function = bytes[1];
    auto word = [&](int at) { return at + 1 < length ? bytes[at] << 8 | bytes[at + 1] : -1; };
    if (function & 0x80) {
        std::snprintf(text, sizeof text, "station=%d fc=%02X exception=%d", bytes[0], function, bytes[2]);
    } else if (request || function == 0x05 || function == 0x06 || function == 0x0F || function == 0x10 ||
               function == 0x16) {
        std::snprintf(text, sizeof text, "station=%d fc=%02X addr=%d %s=%d", bytes[0], function, word(2),
                      function == 0x05 || function == 0x06 ? "value"
                      : function == 0x16                   ? "and"
                                                           : "count",
                      word(4));
    } else {
        std::snprintf(text, sizeof text, "station=%d fc=%02X bytes=%d", bytes[0], function, bytes[2]);
    }
    return text;
}

void CommLog::Sent(const std::uint8_t* bytes, int length) {
    if (!m_file) return;
    Line("TX", HexOf(bytes, length), m_modbus ? DescribeModbusFrame(bytes, length, true) : "");
}

void CommLog::Received(const std::string& hex, const char* note) {
    if (!m_file) return;
    std::string decoded;
    if (m_modbus) {
        auto bytes = BytesOf(hex);
        decoded = DescribeModbusFrame(bytes.data(), static_cast<int>(bytes.size()), false);
    }
    if (note && *note) decoded += decoded.empty() ? note : std::string(" ") + note;
    Line("RX", hex, decoded);
}

void CommLog::Dropped(const std::string& what) {
    if (m_file) Line("--", "", what);
}

void CommLog::Line(const char* direction, const std::string& hex, const std::string& decoded) {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::lock_guard lock(m_mutex);
    if (!m_file) return;
    std::fprintf(m_file, "%02d:%02d:%02d.%03d %s %s%s%s\n", local.tm_hour, local.tm_min, local.tm_sec, ms,
                 direction, hex.empty() ? "-" : hex.c_str(), decoded.empty() ? "" : " ", decoded.c_str());
    std::fflush(m_file);
}

}  // namespace sim
