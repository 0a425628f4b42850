#include "simulator/online/driver_binding.h"

#include <dlfcn.h>

#include <array>

namespace sim {

namespace {

constexpr int kAny = DriverRow::kAnyModel;

// Specific models come before a family's any-model row.
constexpr DriverRow kDrivers[] = {
    {0, 0, "p00a.dll", 1, 30},     {0, 1, "p00b.dll", 1, 30},  {0, 2, "p00c.dll", 1, 30},
    {1, 0, "p01a.dll", 1, 50},     {2, 0, "p02a.dll", 1, 80},  {2, 1, "p02b.dll", 1, 80},
    {4, 0, "p04a.dll", 2, 100},    {6, 0, "p06a.dll", 1, 50},  {11, 0, "p11a.dll", 2, 50},
    {11, kAny, "p11b.dll", 1, 50}, {12, 0, "p12a.dll", 1, 50}, {13, 0, "p13a.dll", 1, 50},
    {13, 1, "p13b.dll", 1, 50},    {17, 0, "p17a.dll", 1, 50}, {17, 1, "p17b.dll", 1, 50},
    {18, 0, "p18a.dll", 1, 50},    {19, 0, "p19a.dll", 1, 50},
};

constexpr std::array<int, 8> kBaudRates = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

}  // namespace

const DriverRow* FindDriverRow(int protocol, int model) {
    for (const DriverRow& row : kDrivers)
        if (row.protocol == protocol && (row.model == model || row.model == kAny)) return &row;
    return nullptr;
}

std::string DriverPath(const std::string& folder, const DriverRow& row) {
    return folder + "/plcdrv//" + row.file;
}

PlcDriver::~PlcDriver() {
    Release();
}

void PlcDriver::Release() {
    readPLC = nullptr;
    rRecFromComm = nullptr;
    writeToPLC = nullptr;
    wRecFromComm = nullptr;
    replyState = nullptr;
    if (m_module) dlclose(m_module);
    m_module = nullptr;
}

bool PlcDriver::Load(const std::string& path, std::string* error) {
    Release();
    m_module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_module) {
        const char* reason = dlerror();
        if (error)
            *error =
                "Cannot load the PLC driver " + path + (reason ? std::string(": ") + reason : std::string());
        return false;
    }
    const char* const names[] = {PLC_DRIVER_READ_REQUEST, PLC_DRIVER_READ_REPLY, PLC_DRIVER_WRITE_REQUEST,
                                 PLC_DRIVER_WRITE_REPLY};
    void* entries[4] = {};
    for (int i = 0; i < 4; ++i) {
        entries[i] = dlsym(m_module, names[i]);
        if (!entries[i]) {
            if (error) *error = "The PLC driver " + path + " has no entry point " + names[i] + ".";
            Release();
            return false;
        }
    }
    readPLC = reinterpret_cast<PlcReadRequestFn>(entries[0]);
    rRecFromComm = reinterpret_cast<PlcReadReplyFn>(entries[1]);
    writeToPLC = reinterpret_cast<PlcWriteRequestFn>(entries[2]);
    wRecFromComm = reinterpret_cast<PlcWriteReplyFn>(entries[3]);
    replyState = reinterpret_cast<PlcReplyStateFn>(dlsym(m_module, PLC_DRIVER_REPLY_STATE));
    return true;
}

const char* TranslatePortSettings(const PlcLink& link, PortSettings& out) {
    if (link.portIndex < 0 || link.portIndex > 1) return online_text::kPortError;
    out.port = static_cast<unsigned>(link.portIndex) + 1;
    if (link.baudIndex < 0 || link.baudIndex >= static_cast<int>(kBaudRates.size()))
        return online_text::kBaudError;
    out.baud = kBaudRates[static_cast<std::size_t>(link.baudIndex)];
    if (link.parityIndex < 0 || link.parityIndex > 2) return online_text::kParityError;
    out.parity = "NEO"[link.parityIndex];
    if (link.dataBitsIndex < 0 || link.dataBitsIndex > 1) return online_text::kDataBitsError;
    out.dataBits = link.dataBitsIndex == 0 ? 7 : 8;
    if (link.stopBitsIndex < 0 || link.stopBitsIndex > 1) return online_text::kStopBitsError;
    out.stopBits = link.stopBitsIndex == 0 ? 1 : 2;
    return nullptr;
}

}  // namespace sim
