#pragma once
// OnlineLink: wires the exchange thread to a running panel in online mode. It builds the poll list of
// what is shown: the main window's page, the open popup's page and the register window's PLC rows (at
// start and after every change of them, aside, then installed under ExchangeLock), starts
// ExchangeThread with PLC 1 of the project, routes what the exchange shows to the window thread and
// its replies into the panel's inbox (each into its station's cells), and keeps the online status
// window's state. The window thread owns it; Stop (or destruction) ends the exchange before the panel
// goes.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "simulator/hosts/online_link/station_bits.h"
#include "simulator/memory/converter_binding.h"
#include "simulator/online/exchange.h"
#include "simulator/online/online_warning.h"
#include "simulator/panel/panel_activity.h"
#include "simulator/panel/station_registers.h"

namespace sim {

class Panel;
class Host;
class ReplyInbox;
struct PanelOptions;

struct OnlineLinkOptions {
    std::string driverFolder = ".";     // holds plcdrv/
    std::string converterFolder = ".";  // holds the converter libraries
    std::string commLogPath;
    int screenWidth = 1024;  // of the work area, for the status window's place
    int pollPeriodMs = 50;   // the least time between two passes over a network link
};

class OnlineLink : private ExchangeEnvironment, private PanelActivity {
  public:
    OnlineLink(Panel& panel, Host& host, OnlineLinkOptions options);
    ~OnlineLink() override;

    // Window thread, after Panel::Start of an online run.
    void Start();
    void Stop();

    const OnlineWarningModel& Status() const { return m_status; }
    // Called on the window thread whenever the status window's state changed (the Qt window draws it).
    void SetStatusObserver(std::function<void(const OnlineWarningModel&)> observer) {
        m_statusObserver = std::move(observer);
    }
    ExchangeThread& Exchange() { return *m_exchange; }
    // The port settings the exchange opened its port with; nothing before it bound its driver.
    const std::optional<PortSettings>& Port() const { return m_port; }
    // The link's state for the register window's status line: "starting", "exchanging" or "link down";
    // and the port as
    // "COM1 /dev/ttyS0 9600 8N1" (the device COM1 stands for), or "COM1 modbus-tcp:10.0.0.5:502" for a network link (empty before the port is
    // known).
    std::string StateText() const;
    std::string PortText() const;
    // The network link COM names ("modbus-tcp:10.0.0.5:502"); empty for a serial line or before start.
    std::string NetworkAddress() const;
    // "3 writes dropped, the last 4x 10 at station 1: the link is down", then what the exchange learned
    // of the stations ("; station 1 reads at most 4 of 4x a request ..."); empty when neither.
    std::string DroppedText() const;

    // Window thread: rebuilds the poll list from the shown pages and the watched registers and installs it.
    void RebuildPollList();
    // The poll list last installed (window thread).
    const PollList& PollEntries() const { return *m_built; }

  private:
    void Post(std::function<void()> work) override;
    void MessageBox(const std::string& text) override;
    void CreateOnlineStatus(const PortSettings& settings) override;
    void ShowLinkFailure(const PortSettings& settings) override;
    void HideLinkFailure() override;
    std::string ImageAreaName(const std::string& plcArea) override;
    void StoreReply(ReplyStore store) override;
    void WriteNotSent(UnsentWrite write, const std::string& text) override;
    void StationsDown(const std::vector<int>& stations) override;
    void StatusChanged();
    // What is shown changed: the poll list follows it.
    void ShownChanged(int page) override;

    Panel& m_panel;
    // The shown pages' registers and PLC 1 of the project; the write queue the exchange drains (the
    // value access's); the inbox the replies go to; whether the panel runs online.
    ProjectRegisters m_project;
    ReplyInbox& m_inbox;
    const PanelOptions& m_panelOptions;
    Host& m_host;
    OnlineLinkOptions m_options;
    ConverterBinding m_converters;
    OnlineWarningModel m_status;
    std::function<void(const OnlineWarningModel&)> m_statusObserver;
    int m_protocol = 0;      // PLC 1's family, copied before the exchange starts
    int m_model = 0;
    std::unique_ptr<PollList> m_built;
    // The bits each station's entries ask for; the exchange thread filters its replies with them while
    // the window thread replaces them at every rebuild.
    std::mutex m_stationBitsMutex;
    std::shared_ptr<const StationBits> m_stationBits;
    std::unique_ptr<ExchangeThread> m_exchange;
    std::optional<PortSettings> m_port;
    bool m_following = false;  // an observer of the panel between Start and Stop
};

}  // namespace sim
