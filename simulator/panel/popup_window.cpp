#include "simulator/panel/popup_window.h"

#include "engine/model/drawing.h"
#include "simulator/panel/panel.h"
#include "simulator/parts/common/part_preparation.h"

namespace sim {

PopupPlacement PlacePopup(const ScreenRecord& record, int offsetX, int offsetY, int areaWidth, int areaHeight) {
    PopupPlacement place;
    const int w = record.popupWidth, h = record.popupHeight;
    place.width = w + kPopupFrameWidth;
    place.height = h + (record.showTitle == 1 ? kPopupCaptionHeight : kPopupBareHeight);
    if (record.positionMode == 0) {
        place.moved = true;
        place.x = offsetX + (areaWidth - w) / 2;
        place.y = offsetY + (areaHeight - h) / 2 - 10;
    } else if (record.positionMode == 1) {
        place.moved = true;
        place.x = offsetX + record.popupX;
        place.y = offsetY + record.popupY;
    }
    return place;
}

PopupWindow::PopupWindow(Panel& panel, int screen, int timerBase)
    : m_panel(panel), m_runtime(panel.Runtime()), m_screen(screen), m_timerBase(timerBase) {
    const ScreenTable& screens = m_runtime.Tables().screens;
    if (screen >= 0 && screen < screens.count) m_record = screens.records[static_cast<std::size_t>(screen)];
}

PopupWindow::~PopupWindow() {
    Shut();
}

bool PopupWindow::Open(const std::string& projectPath, std::string* error) {
    m_view->RunScript("SystemParams.ShowGrid = false");
    m_view->RunScript("Refresh()");
    m_view->SetViewArea(0, 0, m_record.popupWidth, m_record.popupHeight);
    // The popup reads its own copy of its page through the index the main window's drawing was opened
    // with (a drawing built in memory has none: the file is opened afresh).
    if (engine::PagedFile* file = m_runtime.View().GetDrawing().File()) {
        std::unique_ptr<engine::Drawing> copy = file->Reopen();
        if (!copy) {
            if (error) *error = "the drawing cannot be read again";
            return false;
        }
        copy->File()->onPageError = [](const std::string&) {};  // the panel says why the popup did not open
        m_view->SetDrawing(std::move(copy));
    } else if (!m_view->OpenDrawing(projectPath, error)) {
        return false;
    }
    engine::Page* page = m_view->PageAt(m_screen);
    if (!page || !m_view->SetCurrentPageIndex(m_screen)) {
        if (error) *error = "the drawing has no page " + std::to_string(m_screen);
        return false;
    }
    if (!page->ReadObjects(error)) return false;
    m_view->SetRunMode(true);
    m_view->SetViewScale(1.0);
    m_view->SetViewOrigin(0, 0);
    m_view->SetViewOption(0);
    m_view->SetScreenAttribute(m_record.attribute);
    m_window = std::make_unique<ScreenWindow>(m_runtime, *m_view, m_timerBase, true);

    // The popup's copy of the page was never prepared: its objects are locked and shown here, and each
    // type prepares it as its popup preparation row says (an alarm display gets text cells of its own,
    // the timer part's child is hidden as at start-up).
    PreparePopupPage(*m_view, m_runtime.Tables().screens, m_screen, m_runtime.RunState(), m_window->State());
    m_window->ArmTimers();
    return true;
}

PopupPlacement PopupWindow::Placement() const {
    return m_panel.PopupPlace(*this);
}

void PopupWindow::Touch(int x, int y) {
    if (!m_closed) m_panel.TouchPopup(x, y);
}

void PopupWindow::Release() {
    m_panel.Release();
}

void PopupWindow::OnEscape() {
    if (!m_closed) m_panel.ClosePopup();
}

void PopupWindow::Shut() {
    if (m_window) m_window->KillTimers();
    m_closed = true;
}

}  // namespace sim
