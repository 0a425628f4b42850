/*
 * Writes a text log of the frames exchanged with the PLC. Sent and Received turn the bytes into
 * hex and, depending on the chosen decoding, a short Modbus RTU or TCP description. Line stamps
 * each entry with the local time, appends it under the mutex, and rotates the file once the byte
 * limit is reached. Open and SetLimit take the same mutex, so they can be called while logging
 * runs.
 */
#include "simulator/online/comm_log.h"

#include <chrono>
#include <ctime>
#include <vector>

#include "simulator/project/modbus_codes.h"

namespace sim {

CommLog::~CommLog() {
    if (m_file) std::fclose(m_file);
}

bool CommLog::Open(const std::string& path, Decoding decoding) {
    std::lock_guard lock(m_mutex);
    // A failed open leaves m_file null, so Sent, Received and Dropped write nothing until a later
    // Open succeeds.
    if (m_file) std::fclose(m_file);
    m_file = std::fopen(path.c_str(), "w");
    m_path = path;
    m_written = 0;
    m_decoding = decoding;
    return m_file != nullptr;
}

void CommLog::SetLimit(long bytes) {
    std::lock_guard lock(m_mutex);
    m_limit = bytes;
}

void CommLog::Rotate() {
    // Called from Line with the mutex held; if the reopen fails, the check in Line skips every
    // later entry.
    std::fclose(m_file);
    std::rename(m_path.c_str(), (m_path + ".1").c_str());
    m_file = std::fopen(m_path.c_str(), "w");
    m_written = 0;
}

namespace {

std::string HexOf(const std::uint8_t* bytes, int length) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < length; ++i) {
        // High nibble first, so 0x3F becomes "3F".
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

std::vector<std::uint8_t> BytesOf(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    // Decodes the uppercase digits HexOf produces.
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    // A trailing odd digit is dropped: "ABC" gives the single byte 0xAB.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(digit(hex[i]) << 4 | digit(hex[i + 1])));
    return bytes;
}

}  // namespace

namespace {

// What a PDU says; `pdu` starts at the function code, `length` counts from there.
std::string DescribePdu(const std::uint8_t* pdu, int length, bool request) {
    char text[80];
    int function = pdu[0];
    // Reads a big-endian word, so bytes 00 0A give 10; past the end it gives -1 rather than
    // reading beyond the PDU, and byte does the same.
    auto word = [&](int at) { return at + 1 < length ? pdu[at] << 8 | pdu[at + 1] : -1; };
    auto byte = [&](int at) { return at < length ? pdu[at] : -1; };
    using namespace modbus;
    const bool single = function == kWriteSingleCoil || function == kWriteSingleRegister;
    // In an exception response the byte after the function code is the exception code.
    if (function & kExceptionBit) {
        std::snprintf(text, sizeof text, "fc=%02X exception=%d", function, byte(1));
    } else if (request || single || function == kWriteMultipleCoils || function == kWriteMultipleRegisters ||
               function == kMaskWriteRegister) {
        std::snprintf(text, sizeof text, "fc=%02X addr=%d %s=%d", function, word(1),
                      single                            ? "value"
                      : function == kMaskWriteRegister ? "and"
                                                        : "count",
                      word(3));
    } else {
        std::snprintf(text, sizeof text, "fc=%02X bytes=%d", function, byte(1));
    }
    return text;
}

}  // namespace

std::string DescribeModbusFrame(const std::uint8_t* bytes, int length, bool request) {
    // Fewer than 4 bytes cannot hold a station, a function code and the CRC.
    if (length < 4) return length == 0 ? "" : "short frame";
    // Station, PDU, two bytes of CRC.
    return "station=" + std::to_string(bytes[0]) + " " + DescribePdu(bytes + 1, length - 3, request);
}

std::string DescribeModbusTcpFrame(const std::uint8_t* bytes, int length, bool request) {
    if (length < 8) return length == 0 ? "" : "short frame";
    // Transaction id, protocol id, length, unit id, PDU.
    return "tid=" + std::to_string(bytes[0] << 8 | bytes[1]) + " unit=" + std::to_string(bytes[6]) + " " +
           DescribePdu(bytes + 7, length - 7, request);
}

std::string DescribeFrame(CommLog::Decoding decoding, const std::uint8_t* bytes, int length, bool request) {
    switch (decoding) {
        case CommLog::Decoding::ModbusRtu:
            return DescribeModbusFrame(bytes, length, request);
        case CommLog::Decoding::ModbusTcp:
            return DescribeModbusTcpFrame(bytes, length, request);
        // Any other decoding gives no description, so the line shows the hex only.
        default:
            return "";
    }
}

void CommLog::Sent(const std::uint8_t* bytes, int length) {
    // This check is made without the lock; Line checks again under it.
    if (!m_file) return;
    Line("TX", HexOf(bytes, length), DescribeFrame(m_decoding, bytes, length, true));
}

void CommLog::Received(const std::string& hex, const char* note) {
    if (!m_file) return;
    auto bytes = BytesOf(hex);
    std::string decoded = DescribeFrame(m_decoding, bytes.data(), static_cast<int>(bytes.size()), false);
    // The note is separated by a space only when a description precedes it.
    if (note && *note) decoded += decoded.empty() ? note : std::string(" ") + note;
    Line("RX", hex, decoded);
}

void CommLog::Dropped(const std::string& what) {
    if (m_file) Line("--", "", what);
}

void CommLog::Line(const char* direction, const std::string& hex, const std::string& decoded) {
    // The timestamp is taken before locking, so the mutex is held only for the write itself.
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::lock_guard lock(m_mutex);
    if (!m_file) return;
    const int written =
        std::fprintf(m_file, "%02d:%02d:%02d.%03d %s %s%s%s\n", local.tm_hour, local.tm_min, local.tm_sec, ms,
                     direction, hex.empty() ? "-" : hex.c_str(), decoded.empty() ? "" : " ", decoded.c_str());
    std::fflush(m_file);
    // fprintf returns a negative count on error, which adds nothing to the total.
    m_written += written > 0 ? written : 0;
    // A limit of 0 or less disables rotation; the check runs after the line that crosses the
    // limit, so a file can exceed it by one line.
    if (m_limit > 0 && m_written >= m_limit) Rotate();
}

}  // namespace sim
