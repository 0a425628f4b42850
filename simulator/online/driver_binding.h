#pragma once
// The first phase of the exchange: the driver of the project's PLC 1, bound by file name and entry
// point names, and its serial settings turned into port parameters.

#include <string>

#include "drivers/include/plc_driver.h"
#include "simulator/project/plc_family.h"
#include "simulator/project/plc_link.h"

namespace sim {

// The path the library is loaded from: FOLDER/plcdrv//FILE.
std::string DriverPath(const std::string& folder, const DriverRow& row);

// A loaded driver library and its four entry points. Released with the object.
class PlcDriver {
  public:
    PlcDriver() = default;
    ~PlcDriver();
    PlcDriver(const PlcDriver&) = delete;
    PlcDriver& operator=(const PlcDriver&) = delete;

    // Loads `path` and binds ReadPLC, RRecFromComm, WriteToPLC, WRecFromComm in that order, then the
    // optional ReplyState (null when the library has none). On failure nothing stays loaded and
    // `error` names the file and the missing piece.
    bool Load(const std::string& path, std::string* error);
    void Release();

    PlcReadRequestFn readPLC = nullptr;
    PlcReadReplyFn rRecFromComm = nullptr;
    PlcWriteRequestFn writeToPLC = nullptr;
    PlcWriteReplyFn wRecFromComm = nullptr;
    PlcReplyStateFn replyState = nullptr;  // optional

  private:
    void* m_module = nullptr;
};

// Serial parameters of a PLC link.
struct PortSettings {
    unsigned port = 1;  // 1 COM1, 2 COM2
    int baud = 9600;
    char parity = 'N';
    int dataBits = 8;
    int stopBits = 1;
};

// Translates the link's settings in the documented order. Returns nullptr, or the message of the
// first value out of range (`out` is then partly filled).
const char* TranslatePortSettings(const PlcLink& link, PortSettings& out);

namespace online_text {
inline constexpr const char* kUnsupportedPlc = "On-line simulation has not yet added to this models of PLC!";
inline constexpr const char* kPortError = "Serial port error, please re-check!";
inline constexpr const char* kBaudError = "Bit rate error, please re-check!";
inline constexpr const char* kParityError = "Check error, please re-check!";
inline constexpr const char* kDataBitsError = "Data Bits error, please re-check!";
inline constexpr const char* kStopBitsError = "Stop Bits error, please re-check!";
inline constexpr const char* kPortMissing = "Did not find the serial port or the serial port is occupied!";
inline constexpr const char* kRegisterNameError = "Register name is error, please re-check!";
}  // namespace online_text

}  // namespace sim
