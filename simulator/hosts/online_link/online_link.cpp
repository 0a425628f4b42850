#include "simulator/hosts/online_link/online_link.h"

#include "simulator/panel/panel.h"
#include "simulator/parts/common/poll_collection.h"

namespace sim {

OnlineLink::OnlineLink(Panel& panel, Host& host, OnlineLinkOptions options)
    : m_panel(panel),
      m_project(panel.Registers()),
      m_inbox(panel.Runtime().Inbox()),
      m_panelOptions(panel.Options()),
      m_host(host),
      m_options(std::move(options)),
      // Called from the exchange thread: the box is posted, not waited for, so a stop never waits on it.
      m_converters(
          [this](const std::string& message) {
              m_host.Post([this, message] { m_host.MessageBox(message); });
          },
          m_options.converterFolder),
      m_built(std::make_unique<PollList>()),
      m_exchange(std::make_unique<ExchangeThread>(static_cast<ExchangeEnvironment&>(*this),
                                                  m_project.access.Queue())) {}

OnlineLink::~OnlineLink() {
    Stop();
}

void OnlineLink::Start() {
    if (!m_panelOptions.online) return;
    const PlcLink& plc1 = m_project.tables.settings.ports[0];
    m_protocol = plc1.protocol;
    m_model = plc1.model;
    RebuildPollList();
    m_panel.AddActivity(*this);
    m_following = true;
    ExchangeOptions options;
    options.link = m_project.tables.settings.ports[0];
    options.driverFolder = m_options.driverFolder;
    options.commLogPath = m_options.commLogPath;
    options.pollPeriod = std::chrono::milliseconds(m_options.pollPeriodMs);
    m_exchange->Start(options);
}

void OnlineLink::Stop() {
    if (m_following) m_panel.RemoveActivity(*this);
    m_following = false;
    m_exchange->Stop();
}

void OnlineLink::RebuildPollList() {
    m_built->Clear();
    const EvaluationTables tables = EvaluationOf(m_project.tables);
    if (const engine::Page* page = m_project.view.CurrentPage())
        CollectPollEntries(*page, m_project.access, tables, *m_built);
    if (PopupWindow* popup = m_panel.OpenPopup())
        if (const engine::Page* page = popup->View().CurrentPage())
            CollectPollEntries(*page, m_project.access, tables, *m_built);
    // A row on station 0 (broadcast) is never answered: it is shown, not polled.
    for (const WatchedRegister& watched : m_panel.WatchedRegisters())
        if (watched.address.station != 0) AddPollRegister(*m_built, watched.address, watched.format);
    auto bits = std::make_shared<const StationBits>(
        *m_built, [this](const std::string& plcArea) { return AreaFromName(ImageAreaName(plcArea)); });
    {
        std::lock_guard lock(m_stationBitsMutex);
        m_stationBits = std::move(bits);
    }
    const PlcLink& plc1 = m_project.tables.settings.ports[0];
    GroupPollList(*m_built, plc1.protocol, plc1.model);
    m_exchange->InstallPollList(*m_built);
}

void OnlineLink::ShownChanged(int) {
    RebuildPollList();
}

void OnlineLink::Post(std::function<void()> work) {
    m_host.Post(std::move(work));
}

void OnlineLink::MessageBox(const std::string& text) {
    m_host.MessageBox(text);
}

void OnlineLink::CreateOnlineStatus(const PortSettings& settings) {
    m_port = settings;
    m_status.Create(0, 0);
    StatusChanged();
}

void OnlineLink::ShowLinkFailure(const PortSettings& settings) {
    m_status.ShowLinkFailure(settings, m_options.screenWidth);
    StatusChanged();
}

void OnlineLink::HideLinkFailure() {
    m_status.HideLinkFailure();
    StatusChanged();
}

std::string OnlineLink::StateText() const {
    if (m_exchange->LinkDown()) return "link down";
    return m_exchange->Exchanging() ? "exchanging" : "starting";
}

std::string OnlineLink::PortText() const {
    if (!m_port) return "";
    const std::string com = "COM" + std::to_string(m_port->port);
    // A network link has no line settings: its address says where it goes.
    const std::string device = PortDeviceName(m_port->port);
    if (const auto link = ParseLinkAddress(device); link && link->Network()) return com + " " + device;
    // The device COM1 stands for on this machine is named beside it: it is what a user looks for.
    return com + " " + device + " " + std::to_string(m_port->baud) + " " + std::to_string(m_port->dataBits) +
           m_port->parity + std::to_string(m_port->stopBits);
}

std::string OnlineLink::NetworkAddress() const {
    if (!m_port) return "";
    const std::string device = PortDeviceName(m_port->port);
    const auto link = ParseLinkAddress(device);
    return link && link->Network() ? device : "";
}

std::string OnlineLink::DroppedText() const {
    const DroppedWrites dropped = m_exchange->GetDroppedWrites();
    std::string text;
    if (dropped.count > 0 && !dropped.last.empty())
        text = std::to_string(dropped.count) + (dropped.count == 1 ? " write" : " writes") +
               " dropped, the last " + dropped.last.back();
    // What the exchange learned of the stations follows, so a user sees why a block is read in parts.
    for (const std::string& line : m_exchange->GetLearned()) text += (text.empty() ? "" : "; ") + line;
    return text;
}

std::string OnlineLink::ImageAreaName(const std::string& plcArea) {
    // The exchange serves PLC 1 whatever the port; its area names are PLC 1's family.
    return m_converters.ConverStr(plcArea, m_protocol, m_model);
}

void OnlineLink::StoreReply(ReplyStore store) {
    std::shared_ptr<const StationBits> bits;
    {
        std::lock_guard lock(m_stationBitsMutex);
        bits = m_stationBits;
    }
    if (!bits) {
        m_inbox.Post(std::move(store));
        return;
    }
    for (ReplyStore& run : bits->Filter(std::move(store))) m_inbox.Post(std::move(run));
}

void OnlineLink::WriteNotSent(UnsentWrite write, const std::string& text) {
    // In the inbox, in order with the replies: the cells go back before a later reply lands.
    if (write.count > 0) m_inbox.PostUnsent(write);
    m_host.Post([this, text] {
        m_status.WriteNotSent(text);
        StatusChanged();
    });
}

void OnlineLink::StationsDown(const std::vector<int>& stations) {
    m_status.StationsDown(stations);
    StatusChanged();
}

void OnlineLink::StatusChanged() {
    if (m_statusObserver) m_statusObserver(m_status);
}

}  // namespace sim
