#pragma once
// What the exchange tests give the exchange thread: the window thread's side (posted work, message
// boxes, the status window, the inbox and the memory it fills), run by the test's own thread when it
// pumps; and the Modbus link, options, poll entries and writes they start it with.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "simulator/hosts/posted_work.h"
#include "simulator/memory/panel_memory.h"
#include "simulator/online/exchange.h"
#include "tests/support/wait.h"

namespace sim::test {

using namespace std::chrono_literals;

// The window thread's side, kept by the test's own thread: posted work runs when the test pumps.
class FakeEnvironment : public ExchangeEnvironment {
  public:
    void Post(std::function<void()> work) override { m_work.Post(std::move(work)); }
    void MessageBox(const std::string& text) override { messages.push_back(text); }
    void CreateOnlineStatus(const PortSettings& settings) override {
        statusCreated = true;
        shownSettings = settings;
    }
    void ShowLinkFailure(const PortSettings&) override { statusShown = true; }
    void HideLinkFailure() override { statusShown = false; }
    std::string ImageAreaName(const std::string& plcArea) override {
        if (plcArea == "4x") return "D";
        if (plcArea == "0x") return "M";
        if (plcArea == "4x_Bit") return "L";
        return plcArea == "3x" ? "XX" : "";  // 3x: an area the panel does not have
    }
    void StoreReply(ReplyStore store) override { inbox.Post(std::move(store)); }
    void WriteNotSent(UnsentWrite write, const std::string& text) override {
        if (write.count > 0) inbox.PostUnsent(write);
        Post([this, text] { notSent.push_back(text); });
    }
    void StationsDown(const std::vector<int>& stations) override { stationsDown = stations; }
    // What value access does for the panel: each request appended to `queue` notes its cells (plain
    // ones, with their values now) in the inbox with its write sequence number.
    void NoteWritesOf(WriteQueue& queue) {
        queue.SetAppendObserver([this](const WriteRequest& request, std::uint64_t sequence) {
            const std::optional<Area> area = AreaFromName(ImageAreaName(std::string(request.AreaName())));
            if (!area) return;
            std::vector<std::uint16_t> now(static_cast<std::size_t>(std::max(request.count, 1)));
            for (std::size_t k = 0; k < now.size(); ++k) {
                const auto at = request.address + static_cast<std::int32_t>(k);
                now[k] = Info(*area).kind == AreaKind::Bit ? memory.ReadBit(*area, at).value
                                                           : memory.ReadWord(*area, at).value;
            }
            inbox.Written(*area, request.address, now, std::nullopt, sequence);
        });
    }

    // Runs posted work and applies replies, as the window thread's tick does.
    void Pump() {
        m_work.RunAll();
        inbox.ApplyTo(memory);
    }
    // Pumps until `done` holds; false after a generous deadline (fails, never hangs).
    bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds deadline = 20s) {
        return WaitFor(
            [&] {
                Pump();
                return done();
            },
            deadline, Sleep(5ms));
    }

    std::vector<std::string> messages;
    std::vector<std::string> notSent;  // the status window's texts of writes not sent
    std::vector<int> stationsDown;     // as the status window names them
    bool statusCreated = false;
    bool statusShown = false;
    PortSettings shownSettings;
    ReplyInbox inbox;
    PanelMemory memory;

  private:
    PostedWork m_work;
};

inline PlcLink ModbusLink() {
    PlcLink link;
    link.protocol = 19;
    link.model = 0;
    link.baudIndex = 7;      // 115200
    link.dataBitsIndex = 1;  // 8
    link.replyTimeout = 3;   // 300 ms
    link.retryCount = 0;
    return link;
}

inline ExchangeOptions Options(std::string driverFolder, std::string logPath = "") {
    ExchangeOptions options;
    options.link = ModbusLink();
    options.driverFolder = std::move(driverFolder);
    options.commLogPath = std::move(logPath);
    return options;
}

// A poll entry of PLC 1, station 1 unless named.
inline PollEntry Entry(const char* area, int address, int count = 1, int station = 1) {
    PollEntry e;
    e.area = area;
    e.address = address;
    e.station = station;
    e.count = count;
    e.plcNumber = 1;
    return e;
}

// A write of PLC 1 to `area` from `address`: `data` holds the value bytes, low byte first.
inline WriteRequest Write(const char* area, int address, const std::vector<std::uint8_t>& data, int count = 1,
                          int station = 1) {
    WriteRequest request;
    request.SetArea(area);
    request.address = address;
    request.station = station;
    request.count = count;
    request.plcNumber = 1;
    std::copy(data.begin(), data.end(), request.data.begin());
    return request;
}

}  // namespace sim::test
