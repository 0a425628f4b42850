#include "simulator/panel/panel.h"

#include <filesystem>
#include <future>

#include "simulator/parts/common/part_preparation.h"

namespace sim {

// The panel is made on the window thread; Start confirms it.
Panel::Panel(Host& host)
    : m_host(host), m_windowThread(std::this_thread::get_id()), m_tables(std::make_unique<ProjectTables>()) {}

Panel::~Panel() {
    Stop();
}

EvaluationTables Panel::Evaluation() const {
    return {&m_tables->discreteAlarms, &m_tables->analogAlarms, &m_tables->settings};
}

void Panel::ShowMessage(const std::string& text) {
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

bool Panel::Start(const PanelOptions& options, std::string* error) {
    m_windowThread = std::this_thread::get_id();
    m_online = options.online;
    m_model = options.model;
    m_programFolder = options.programFolder;
    m_projectPath = options.projectPath;
    m_converters = std::make_unique<ConverterBinding>(
        [this](const std::string& message) { ShowMessage(message); }, options.converterFolder);
    m_access = std::make_unique<ValueAccess>(m_memory, *m_converters, m_queue);
    m_main = std::make_unique<ScreenWindow>(*this, m_view);
    m_queue.Reset();
    m_queue.SetOnline(m_online);

    if (!m_view.OpenDrawing(options.projectPath, error)) return false;
    // A drawing without pages has no start screen; running it would show nothing and say nothing.
    if (m_view.PageCount() == 0) {
        if (error) *error = options.projectPath + ": the drawing has no pages";
        return false;
    }
    m_view.SetViewScale(1.0);
    m_view.SetViewOrigin(0, 0);

    LoadProjectTables(m_view, *m_tables);
    const ProjectSettings& settings = m_tables->settings;
    for (int link = 1; link <= 2; ++link)
        m_access->SetPlcType(link, settings.ports[link - 1].protocol, settings.ports[link - 1].model);
    m_access->SetRecipes(&m_tables->recipes);

    m_view.SetRunMode(true);
    m_view.RunScript("SystemParams.ShowGrid = false");
    m_view.RunScript("Refresh()");
    m_view.SetViewOption(0);

    PrepareParts(m_view, m_tables->screens, m_runState, m_main->State());
    m_view.SetCurrentPageIndex(settings.startScreen);
    m_currentScreen = m_view.CurrentPageIndex();
    m_previousScreen = m_currentScreen;

    // The memory is cleared before recipe group 0 is copied in, so the copy survives start-up.
    m_memory.Clear();
    m_access->LoadRecipe(0);
    m_memory.SetUserLevel(settings.initialUserLevel);

    m_main->ArmTimers();
    m_host.SetTimer(kTimerSystem, 1000, [this] { OnTimer(kTimerSystem); });
    m_view.SetScreenAttribute(m_tables->screens.count > m_currentScreen
                                  ? m_tables->screens.records[static_cast<size_t>(m_currentScreen)].attribute
                                  : 0);
    m_beepOnTouch = settings.beepOff == 0;

    m_skin = SkinFor(m_model, settings.orientation);
    if (m_skin && !options.skinFolder.empty())
        m_skin->bitmap = (std::filesystem::path(options.skinFolder) / m_skin->bitmap).string();
    if (m_skin) {
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(m_skin->bitmap, ignored)) m_host.MessageBox("File Error");
        m_view.SetViewArea(0, 0, m_skin->width, m_skin->height);
    }
    m_started = true;
    return true;
}

void Panel::Stop() {
    if (!m_started) return;
    // Nothing waits for the popup any more: it closes without giving the main window its timers back.
    m_afterPopup.clear();
    m_mainHeld = false;
    m_previousWhenClosed.reset();
    if (m_popup) ClosePopup(false);
    m_closedPopup.reset();
    m_main->KillTimers();
    m_host.KillTimer(kTimerSystem);
    m_touched = nullptr;
    m_main->Current() = PartRecord{};
    m_runState.Stop();
    m_started = false;
}

void Panel::ShowScreen(int page) {
    if (!m_view.SetCurrentPageIndex(page)) return;
    m_currentScreen = page;
    TellActivity([&](PanelActivity& a) { a.ScreenShown(page, false); });
    const ScreenTable& screens = m_tables->screens;
    m_view.SetScreenAttribute(page < screens.count ? screens.records[static_cast<size_t>(page)].attribute
                                                   : 0);
    m_view.SetViewOption(0);
    // A screen change restarts the display timers with the same periods.
    m_main->ArmTimers();
    if (m_screenObserver) m_screenObserver(page);
}

}  // namespace sim
