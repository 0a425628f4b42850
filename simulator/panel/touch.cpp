// Touches: a left-button press on the drawing finds the touchable part under it, checks whether it may
// be operated, runs the type's press handler on the handler's own copy of the part's lines and writes
// the part's notification bit; a release runs every type's release handler.

#include "simulator/panel/keyboard_launch.h"
#include "simulator/panel/panel.h"
#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/common/notification.h"
#include "simulator/parts/common/operator.h"
#include "simulator/parts/common/part_condition.h"

namespace sim {
namespace {

// What a press handler sees of the panel, for a touch on `window`.
class TouchOperator : public Operator {
  public:
    TouchOperator(Panel& panel, ScreenWindow& window)
        : m_panel(panel), m_runtime(panel.Runtime()), m_window(window) {}

    ValueAccess& Access() override { return m_runtime.Access(); }
    EntryState& Entry() override { return m_runtime.Entry(); }
    StateSlots& RunState() override { return m_runtime.RunState(); }
    bool Online() const override { return m_runtime.Online(); }
    DisplayContext& Display() override { return m_window.Display(); }

    bool EnterNumber() override {
        OpenNumericKeyboard(m_runtime);
        return m_runtime.Entry().EntryAccepted == 1;
    }
    bool EnterText() override {
        const bool ended = OpenAsciiKeyboard(m_runtime) || OpenAsciiSymbolPage(m_runtime);
        return ended && m_runtime.Entry().EntryAccepted == 1;
    }
    bool EnterPassword() override {
        m_runtime.Entry().login = {};
        OpenPasswordKeyboard(m_runtime);
        return m_runtime.Entry().EntryAccepted == 1;
    }

    void SwitchScreen(const PartConfig& lines) override { m_panel.SwitchScreen(lines); }
    bool JumpToScreen(int mode, int target) override { return m_panel.JumpToScreen(mode, target); }
    void AfterPopupCloses(std::function<void(Operator&)> work) override {
        m_panel.AfterPopupCloses([&panel = m_panel, work = std::move(work)] {
            TouchOperator later(panel, panel.MainWindow());
            work(later);
        });
    }

    RecipeTable* Recipes() override {
        RecipeTable& recipes = m_runtime.Tables().recipes;
        return recipes.Present() ? &recipes : nullptr;
    }
    int InitialUserLevel() const override { return m_runtime.Tables().settings.initialUserLevel; }
    void ToggleTouchSound() override { m_panel.ToggleTouchSound(); }
    // The window may have closed under the handler (a screen switch on a popup): its page is gone then.
    void ClearSelection() override {
        if (m_panel.OpenPopup() && &m_panel.OpenPopup()->Window() == &m_window)
            m_window.ClearSelection();
        else if (&m_panel.MainWindow() == &m_window)
            m_window.ClearSelection();
    }

  private:
    Panel& m_panel;
    PanelRuntime& m_runtime;
    ScreenWindow& m_window;
};

}  // namespace

int Panel::HitTest(int x, int y) const {
    // Without a skin the drawing area is 0 x 0: no touch reaches a part, not even at its corner.
    if (!m_runtime.PanelSkin() || !m_main) return -1;
    return m_main->HitTest(x, y, m_runtime.AreaWidth(), m_runtime.AreaHeight());
}

bool Panel::CheckTouchAllowed(int type, const PartConfig& lines) {
    const PartTypeRow* row = FindPartType(type);
    if (!row || !row->touch) return false;
    const TouchLines& touch = *row->touch;
    if (lines.Number(touch.interlock) == 1)
        return m_runtime.Memory().ScratchValue(kScratchControlA, CodeOf(DataFormat::Bit)) ==
               lines.Number(touch.requiredBit);
    if (lines.Number(touch.byLevel) == 1) return m_runtime.Memory().UserLevel() >= lines.Number(touch.requiredLevel);
    return true;
}

void Panel::Dispatch(ScreenWindow& window, engine::DrawObject& part) {
    m_touched = &part;
    if (m_beepOnTouch) m_runtime.GetHost().Beep(1000, 100);

    const int type = part.TypeCode();
    const PartTypeRow& row = *FindPartType(type);
    // The handler's own copy: a refresh tick while a keyboard is open reloads the window's current part.
    const PartConfig lines = LinesOf(part);
    EvaluatePart(type, lines, m_runtime.Access(), m_runtime.Evaluation());
    if (PartCondition(lines, m_runtime.Access()) != 1) return;
    const TouchLines& t = *row.touch;
    TouchOperator touch(*this, window);
    if (!CheckTouchAllowed(type, lines)) {
        // A touch refused by user level may ask for a password of a higher level instead, where the
        // type has the line for it.
        if (t.askPassword == kNoLine || lines.Number(t.interlock) == 1 || lines.Number(t.byLevel) != 1 ||
            lines.Number(t.askPassword) != 1)
            return;
        m_runtime.Entry().login = {1, lines.Number(t.requiredLevel) + 1};
        OpenPasswordKeyboard(m_runtime);
        const bool accepted = m_runtime.Entry().EntryAccepted == 1;
        m_runtime.Entry().login = {};
        if (!accepted) return;
        m_runtime.Entry().EntryAccepted = 0;
    }

    if (t.notifyBeforePress) WriteNotification(m_runtime.Access(), lines, t);
    ++m_handledTouches;
    if (m_runtime.Observed()) NoteTouched(window, part);
    if (row.release) m_holdWindow = &window;
    if (row.press) row.press(touch, part, lines);
    if (!t.notifyBeforePress) WriteNotification(m_runtime.Access(), lines, t);
}

void Panel::NoteTouched(ScreenWindow& window, const engine::DrawObject& part) {
    const engine::Page* page = window.View().CurrentPage();
    for (int i = 0; page && i < page->ObjectCount(); ++i)
        if (page->ObjectAt(i) == &part)
            m_runtime.TellActivity([&](PanelActivity& a) { a.PartTouched(window.View().CurrentPageIndex(), i); });
}

void Panel::Touch(int x, int y) {
    // The open popup window is modal: the main window takes no touches meanwhile.
    if (!m_started || m_popup) return;
    ForgetClosedPopup();
    m_runtime.ApplyInbox();
    ScreenWindow& window = *m_main;
    // A touch on the skin around the drawing is no touch of the panel.
    const bool onDrawing = x >= 0 && y >= 0 && (!m_runtime.PanelSkin() || (x <= m_runtime.AreaWidth() && y <= m_runtime.AreaHeight()));
    if (onDrawing) m_runtime.TellActivity([&](PanelActivity& a) { a.TouchedAt(x, y, false); });
    int index = HitTest(x, y);
    engine::Page* page = window.View().CurrentPage();
    if (index >= 0 && page) Dispatch(window, *page->ObjectAt(index));
    if (onDrawing) m_runtime.TellActivity([](PanelActivity& a) { a.TouchHandled(); });
    window.ClearSelection();
}

void Panel::ForgetClosedPopup() {
    if (!m_closedPopup) return;
    // The touched part may have been one of its objects.
    m_closedPopup.reset();
    m_touched = nullptr;
}

void Panel::TouchPopup(int x, int y) {
    if (!m_started || !m_popup) return;
    ForgetClosedPopup();
    m_runtime.ApplyInbox();
    PopupWindow& popup = *m_popup;
    ScreenWindow& window = popup.Window();
    const bool onDrawing = x >= 0 && y >= 0 && x <= popup.Width() && y <= popup.Height();
    if (onDrawing) m_runtime.TellActivity([&](PanelActivity& a) { a.TouchedAt(x, y, true); });
    int index = window.HitTest(x, y, popup.Width(), popup.Height());
    engine::Page* page = window.View().CurrentPage();
    if (index >= 0 && page) Dispatch(window, *page->ObjectAt(index));
    if (onDrawing) m_runtime.TellActivity([](PanelActivity& a) { a.TouchHandled(); });
    if (m_popup.get() == &popup) window.ClearSelection();
}

void Panel::Release() {
    if (!m_started) return;
    EndHold();
    m_runtime.TellActivity([](PanelActivity& a) { a.Released(); });
}

void Panel::ReleaseHeldOn(ScreenWindow& window) {
    if (m_holdWindow == &window) EndHold();
}

void Panel::EndHold() {
    // Each release handler ends only what its own press left pending, on the window it was pressed on.
    TouchOperator release(*this, m_holdWindow ? *m_holdWindow : *m_main);
    m_holdWindow = nullptr;
    for (const PartTypeRow& row : PartTypeRows())
        if (row.release) row.release(release);
}

}  // namespace sim
