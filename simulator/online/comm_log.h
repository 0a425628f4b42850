#pragma once
// The communication log (--comm-log FILE): every frame sent and received, one per line, with a
// timestamp, the direction, the bytes in hexadecimal as they went over the wire and, for Modbus RTU and
// Modbus TCP, what the frame says, so a user can see why a PLC does not answer. A long run cannot fill
// the disk: once the file holds its limit it becomes FILE.1 (replacing the one before) and FILE starts
// again, so the log keeps the latest lines in at most twice the limit.

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace sim {

class CommLog {
  public:
    ~CommLog();
    // How frames are decoded: not at all, as Modbus RTU frames, as Modbus TCP ADUs (MBAP header first).
    enum class Decoding { None, ModbusRtu, ModbusTcp };
    // False when the file cannot be written.
    bool Open(const std::string& path, Decoding decoding);
    static constexpr long kDefaultLimit = 16L * 1024 * 1024;
    // The size at which the file is rotated; 0: never.
    void SetLimit(long bytes);
    bool IsOpen() const { return m_file != nullptr; }
    void Sent(const std::uint8_t* bytes, int length);
    // `hex` is the reply text; `note` says what became of it ("timeout", "refused").
    void Received(const std::string& hex, const char* note);
    // A request that never went out, and why ("-- - write 0x 5 at station 0: ...").
    void Dropped(const std::string& what);

  private:
    void Line(const char* direction, const std::string& hex, const std::string& decoded);

    std::mutex m_mutex;
    void Rotate();

    std::FILE* m_file = nullptr;
    Decoding m_decoding = Decoding::None;
    std::string m_path;
    long m_limit = kDefaultLimit;
    long m_written = 0;
};

// What a Modbus RTU frame says: "fc=03 addr=100 count=2", "fc=03 bytes=4", "fc=83 exception=2".
std::string DescribeModbusFrame(const std::uint8_t* bytes, int length, bool request);
// What a Modbus TCP ADU says: "tid=7 unit=1 fc=03 addr=0 count=10", "tid=7 unit=1 fc=03 bytes=20".
std::string DescribeModbusTcpFrame(const std::uint8_t* bytes, int length, bool request);
// The same for whichever way `decoding` names ("" for none).
std::string DescribeFrame(CommLog::Decoding decoding, const std::uint8_t* bytes, int length, bool request);

}  // namespace sim
