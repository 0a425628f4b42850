#include "simulator/panel/panel_runtime.h"

#include <filesystem>
#include <future>

namespace sim {

PanelRuntime::PanelRuntime(Host& host)
    : m_host(host),
      m_windowThread(std::this_thread::get_id()),
      m_converters([this](const std::string& message) { ShowMessage(message); }, m_options.converterFolder,
                   ConverterBinding::Loading::Cached, m_options.moreConverterFolders),
      m_tables(std::make_unique<ProjectTables>()) {
    m_access.SetReplyInbox(&m_inbox);
    // The alarm records cannot see the panel: their own hook hands each event to the observers.
    Alarms().SetListener(
        [this](const AlarmEvent& event) { TellActivity([&](PanelActivity& a) { a.AlarmChanged(event); }); });
}

void PanelRuntime::Bind(const PanelOptions& options) {
    m_windowThread = std::this_thread::get_id();
    m_options = options;
    // A new start looks for the converters afresh (in the new folders) and says a missing one again.
    m_converters.Rebind(options.converterFolder, options.moreConverterFolders);
    m_access.ResetForStart();
    m_queue.Reset();
    m_queue.SetOnline(options.online);
}

void PanelRuntime::LoadSkin(int orientation) {
    m_skin = SkinFor(m_options.model, orientation);
    if (!m_skin) return;
    if (!m_options.skinFolder.empty())
        m_skin->bitmap = (std::filesystem::path(m_options.skinFolder) / m_skin->bitmap).string();
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(m_skin->bitmap, ignored)) m_host.MessageBox("File Error");
    m_view.SetViewArea(0, 0, m_skin->width, m_skin->height);
}

EvaluationTables PanelRuntime::Evaluation() const {
    return EvaluationOf(*m_tables);
}

void PanelRuntime::ShowMessage(const std::string& text) {
    if (std::this_thread::get_id() == m_windowThread) {
        m_host.MessageBox(text);
        return;
    }
    // The box is the window thread's; this thread waits until it has been answered.
    auto answered = std::make_shared<std::promise<void>>();
    std::future<void> done = answered->get_future();
    m_host.Post([this, text, answered] {
        m_host.MessageBox(text);
        answered->set_value();
    });
    done.wait();
}

void PanelRuntime::AddActivity(PanelActivity& panel, RegisterActivity* registers) {
    m_activities.push_back(&panel);
    if (registers) m_access.AddActivity(*registers);
}

void PanelRuntime::RemoveActivity(PanelActivity& panel, RegisterActivity* registers) {
    std::erase(m_activities, &panel);
    if (registers) m_access.RemoveActivity(*registers);
}

namespace {

// A window that tells the panel's observers each key clicked on it, then hands the click on.
class KeyTeller : public ModalWindow {
  public:
    KeyTeller(PanelRuntime& runtime, ModalWindow& window) : m_runtime(runtime), m_window(window) {}
    engine::View& View() override { return m_window.View(); }
    int Width() const override { return m_window.Width(); }
    int Height() const override { return m_window.Height(); }
    void OnClick() override {
        const engine::Page* page = m_window.View().CurrentPage();
        const engine::DrawObject* key = page ? page->GetSelection().Item(0) : nullptr;
        // Asked before the click: what a key says may depend on how it was pressed (a typed character).
        if (key) {
            const std::string says = m_window.KeySays(key->Name());
            m_runtime.TellActivity([&](PanelActivity& a) { a.KeyPressed(key->Name(), says); });
        }
        m_window.OnClick();
    }
    void OnEscape() override {
        m_runtime.TellActivity([](PanelActivity& a) { a.KeyPressed("Escape", "Escape"); });
        m_window.OnEscape();
    }
    std::string KeySays(const std::string& key) const override { return m_window.KeySays(key); }
    bool Closed() const override { return m_window.Closed(); }
    std::string KeyForTyped(const std::string& editingKey, const std::string& typed) override {
        return m_window.KeyForTyped(editingKey, typed);
    }

  private:
    PanelRuntime& m_runtime;
    ModalWindow& m_window;
};

}  // namespace

void PanelRuntime::ActivityModal::RunModal(ModalWindow& window) {
    std::vector<ModalWindow*>& open = m_runtime.m_openKeyboards;
    open.push_back(&window);
    struct Closed {
        std::vector<ModalWindow*>& open;
        ~Closed() { open.pop_back(); }
    } closed{open};
    if (m_runtime.m_activities.empty()) return m_runtime.m_host.RunModal(window);
    KeyTeller teller(m_runtime, window);
    m_runtime.m_host.RunModal(teller);
}

}  // namespace sim
