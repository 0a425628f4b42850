#pragma once
// The communication log (--comm-log FILE): every frame sent and received, one per line, with a
// timestamp, the direction, the bytes in hexadecimal and, for Modbus RTU, what the frame says, so a
// user can see why a PLC does not answer.

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace sim {

class CommLog {
  public:
    ~CommLog();
    // False when the file cannot be written.
    bool Open(const std::string& path, bool modbus);
    bool IsOpen() const { return m_file != nullptr; }
    void Sent(const std::uint8_t* bytes, int length);
    // `hex` is the reply text; `note` says what became of it ("timeout", "refused").
    void Received(const std::string& hex, const char* note);
    // A request that never went out, and why ("-- - write 0x 5 at station 0: ...").
    void Dropped(const std::string& what);

  private:
    void Line(const char* direction, const std::string& hex, const std::string& decoded);

    std::mutex m_mutex;
    std::FILE* m_file = nullptr;
    bool m_modbus = false;
};

// What a Modbus RTU frame says: "fc=03 addr=100 count=2", "fc=03 bytes=4", "fc=83 exception=2".
std::string DescribeModbusFrame(const std::uint8_t* bytes, int length, bool request);

}  // namespace sim
