/*
 * Loads a PLC driver library with dlopen, binds its entry points to PlcDriver's pointers, and
 * turns a link's indexed serial choices into port parameters. Load always begins with Release, so
 * one object holds at most one library.
 */
#include "simulator/online/driver_binding.h"

#include <dlfcn.h>

#include <array>

namespace sim {

namespace {

constexpr std::array<int, 8> kBaudRates = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

}  // namespace

std::string DriverPath(const std::string& folder, const DriverRow& row) {
    return folder + "/plcdrv//" + row.file;
}

PlcDriver::~PlcDriver() {
    Release();
}

void PlcDriver::Release() {
    // The pointers are cleared before dlclose, so none points into an unloaded library.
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
    // RTLD_NOW resolves every symbol now, so unresolved dependencies fail here rather than on a
    // later call.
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
    // The first entry point that is missing releases the library and is named in the error.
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
    // The library loads without ReplyState, and the pointer then stays null.
    replyState = reinterpret_cast<PlcReplyStateFn>(dlsym(m_module, PLC_DRIVER_REPLY_STATE));
    return true;
}

const char* TranslatePortSettings(const PlcLink& link, PortSettings& out) {
    if (link.portIndex < 0 || link.portIndex > 1) return online_text::kPortError;
    // Index 0 or 1 becomes COM1 or COM2; baud index 3, for example, gives 9600.
    out.port = static_cast<unsigned>(link.portIndex) + 1;
    if (link.baudIndex < 0 || link.baudIndex >= static_cast<int>(kBaudRates.size()))
        return online_text::kBaudError;
    out.baud = kBaudRates[static_cast<std::size_t>(link.baudIndex)];
    if (link.parityIndex < 0 || link.parityIndex > 2) return online_text::kParityError;
    // Index 0, 1 or 2 picks N, E or O.
    out.parity = "NEO"[link.parityIndex];
    if (link.dataBitsIndex < 0 || link.dataBitsIndex > 1) return online_text::kDataBitsError;
    out.dataBits = link.dataBitsIndex == 0 ? 7 : 8;
    if (link.stopBitsIndex < 0 || link.stopBitsIndex > 1) return online_text::kStopBitsError;
    out.stopBits = link.stopBitsIndex == 0 ? 1 : 2;
    return nullptr;
}

}  // namespace sim
