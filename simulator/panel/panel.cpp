#include "simulator/panel/panel.h"

#include "simulator/panel/station_registers.h"
#include "simulator/parts/common/part_preparation.h"

namespace sim {

Panel::Panel(Host& host) : m_runtime(host) {}

Panel::~Panel() {
    Stop();
}

bool Panel::Start(const PanelOptions& options, std::string* error) {
    m_runtime.Bind(options);
    engine::View& view = m_runtime.View();
    m_main = std::make_unique<ScreenWindow>(m_runtime, view);
    if (!OpenProject(options, error)) return false;

    // The drawing opened page by page: page 0 (the settings and the Lock tables) and the start screen are
    // read now, so that either being malformed stops the start as a malformed file does; every other
    // page is read when it is first shown.
    if (!view.PageAt(0)->ReadObjects(error)) return false;
    ProjectTables& tables = m_runtime.Tables();
    LoadProjectTables(view, tables);
    const ProjectSettings& settings = tables.settings;
    for (int link = 1; link <= 2; ++link)
        m_runtime.Access().SetPlcType(link, settings.ports[link - 1].protocol,
                                      settings.ports[link - 1].model);
    m_runtime.Access().SetRecipes(&tables.recipes);

    view.SetRunMode(true);
    view.RunScript("SystemParams.ShowGrid = false");
    view.RunScript("Refresh()");
    view.SetViewOption(0);

    PrepareParts(view, tables.screens, m_runtime.RunState(), m_main->State());
    view.SetCurrentPageIndex(settings.startScreen);
    if (!view.CurrentPage()->ReadObjects(error)) return false;
    m_currentScreen = view.CurrentPageIndex();
    m_previousScreen = m_currentScreen;
    StartRunning(settings);
    return true;
}

bool Panel::OpenProject(const PanelOptions& options, std::string* error) {
    engine::View& view = m_runtime.View();
    if (options.projectIndex) {
        std::unique_ptr<engine::Drawing> drawing = options.projectIndex->Reopen();
        if (!drawing) {
            if (error) *error = options.projectPath + ": the drawing cannot be read again";
            return false;
        }
        view.SetDrawing(std::move(drawing));
    } else if (!view.OpenDrawing(options.projectPath, error)) {
        return false;
    }
    // A drawing without pages has no start screen; running it would show nothing and say nothing.
    if (view.PageCount() == 0) {
        if (error) *error = options.projectPath + ": the drawing has no pages";
        return false;
    }
    view.SetViewScale(1.0);
    view.SetViewOrigin(0, 0);
    return true;
}

void Panel::StartRunning(const ProjectSettings& settings) {
    const ProjectTables& tables = m_runtime.Tables();
    // The registers several stations use get a value per station; then the memory is cleared, before
    // recipe group 0 is copied in, so the copy survives start-up.
    DeclareStationCells(m_runtime);
    m_runtime.Memory().Clear();
    m_runtime.Access().LoadRecipe(0);
    m_runtime.Memory().SetUserLevel(settings.initialUserLevel);

    m_main->ArmTimers();
    m_runtime.GetHost().SetTimer(kTimerSystem, 1000, [this] { OnTimer(kTimerSystem); });
    m_runtime.View().SetScreenAttribute(
        tables.screens.count > m_currentScreen
            ? tables.screens.records[static_cast<size_t>(m_currentScreen)].attribute
            : 0);
    m_beepOnTouch = settings.beepOff == 0;

    m_runtime.LoadSkin(settings.orientation);
    m_started = true;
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
    m_runtime.GetHost().KillTimer(kTimerSystem);
    m_touched = nullptr;
    m_holdWindow = nullptr;
    m_main->Current() = PartRecord{};
    m_runtime.RunState().Stop();
    m_started = false;
}

void Panel::ShowScreen(int page) {
    engine::View& view = m_runtime.View();
    if (page < 0 || page >= view.PageCount()) return;
    ShowBaseScreen(page);
    view.SetViewOption(0);
    // A screen change restarts the display timers with the same periods.
    m_main->ArmTimers();
    m_runtime.TellActivity([&](PanelActivity& a) { a.ShownChanged(page); });
}

}  // namespace sim
