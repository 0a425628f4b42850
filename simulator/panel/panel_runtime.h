#pragma once
// The runtime every window of the panel shares: the project drawing, memory, value access, write
// queue, the exchange thread's reply inbox, the project tables, converters, entry state, the types'
// run state slots, the skin and what the panel was started with, the message boxes and the observers
// of what the panel does. The screen windows, timer 8, the keyboards, the touch operator, the popup
// window and the project check work on it alone; the tools around the panel hold only the pieces of it
// they use, each the runtime's own for its whole life (the Panel hands them out); what is shown and
// touched is the Panel's.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/model/view.h"
#include "simulator/memory/converter_binding.h"
#include "simulator/memory/entry_state.h"
#include "simulator/memory/panel_memory.h"
#include "simulator/memory/reply_inbox.h"
#include "simulator/memory/value_access.h"
#include "simulator/memory/write_queue.h"
#include "simulator/panel/host.h"
#include "simulator/panel/panel_activity.h"
#include "simulator/panel/skin.h"
#include "simulator/panel/station_registers.h"
#include "simulator/parts/alarm_display/alarm_state.h"  // for Alarms(): the script checks
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/state_slots.h"
#include "simulator/project/project_tables.h"

namespace sim {

struct PanelOptions {
    std::string projectPath;
    int model = 0;
    bool online = false;
    std::string converterFolder = ".";  // where Areamap.dll, Addrmap.dll and Regpeek.dll are
    std::string programFolder = ".";    // where the keyboard drawing "keypads.pnl" is
    std::string skinFolder{};           // where the skins' bitmap/ folder is; empty: the working folder
    std::vector<std::string> moreConverterFolders{};  // looked in after converterFolder
    // The project file's index made already (a program that starts one project many times: the fuzz
    // harness of operator actions): the start reads the pages through a copy of it instead of indexing
    // projectPath again. Not owned; it must outlive the run.
    engine::PagedFile* projectIndex = nullptr;
};

class PanelRuntime {
  public:
    // Made on the window thread; Bind confirms it.
    explicit PanelRuntime(Host& host);
    PanelRuntime(const PanelRuntime&) = delete;
    PanelRuntime& operator=(const PanelRuntime&) = delete;

    // Takes the options of a start: points the converters at the options' folders, clears what the value
    // access kept of an earlier start, resets the write queue for offline or online work; the calling
    // thread becomes the window thread. The value access and the converters are the runtime's own for
    // its whole life, so a reference to them taken before the start stays good through every start.
    void Bind(const PanelOptions& options);
    // Loads the skin of the model in `orientation` (its bitmap from the skin folder of the options); a
    // missing bitmap is said in a message box.
    void LoadSkin(int orientation);

    // Shows a message box from any thread: on the window thread at once; from another thread through
    // Host::Post, returning once the window thread has run the box (answered, or found the same message
    // already on screen).
    void ShowMessage(const std::string& text);

    // Writes what the exchange thread posted into memory; the window thread calls it at the start of
    // every tick (the headless runner before each command).
    void ApplyInbox() { m_inbox.ApplyTo(m_memory); }
    ReplyInbox& Inbox() { return m_inbox; }

    Host& GetHost() { return m_host; }
    // The project drawing as the main window shows it.
    engine::View& View() { return m_view; }
    PanelMemory& Memory() { return m_memory; }
    ValueAccess& Access() { return m_access; }
    // The converter libraries, looked for in the folders Bind names.
    ConverterBinding& Converters() { return m_converters; }
    WriteQueue& Queue() { return m_queue; }
    ProjectTables& Tables() { return *m_tables; }
    EntryState& Entry() { return m_entry; }
    // The types' run state slots, made from the rows when the runtime is made.
    StateSlots& RunState() { return m_runState; }
    // The run's alarm records and their history (the alarm display's run state).
    AlarmState& Alarms() { return *m_runState.Find<AlarmState>(PartType::AlarmDisplay); }
    // The project tables EvaluatePart reads for the alarm and system part types.
    EvaluationTables Evaluation() const;
    // The project's registers as the panel reads them: the drawing, the tables, the value access.
    ProjectRegisters Registers() { return {m_view, *m_tables, m_access}; }
    // What the panel was started with (the same object for the runtime's life: Bind copies each start's
    // options into it).
    const PanelOptions& Options() const { return m_options; }
    // The folder of the simulator program, where the keyboard drawing "keypads.pnl" is.
    const std::string& ProgramFolder() const { return m_options.programFolder; }
    // The project drawing's path, as the panel was started with it.
    const std::string& ProjectPath() const { return m_options.projectPath; }
    bool Online() const { return m_options.online; }
    int Model() const { return m_options.model; }

    // The skin of the model, when the table has one; without it the drawing area is 0 x 0.
    const std::optional<Skin>& PanelSkin() const { return m_skin; }
    int OffsetX() const { return m_skin ? m_skin->x : 0; }
    int OffsetY() const { return m_skin ? m_skin->y : 0; }
    int AreaWidth() const { return m_skin ? m_skin->width : 0; }
    int AreaHeight() const { return m_skin ? m_skin->height : 0; }

    // Observers told of what the panel does (PanelActivity) and of every register read or written from
    // now on, until they are removed. The register observer is optional; either may be added before the
    // start, and both keep listening through a new start.
    void AddActivity(PanelActivity& panel, RegisterActivity* registers = nullptr);
    void RemoveActivity(PanelActivity& panel, RegisterActivity* registers = nullptr);
    // Tells every observer: `tell` is called with each.
    template <typename Tell>
    void TellActivity(Tell&& tell) {
        for (PanelActivity* activity : m_activities) tell(*activity);
    }
    // Whether any observer listens.
    bool Observed() const { return !m_activities.empty(); }
    // The host's modal runner as the keyboards see it: the keys clicked are told to the observers.
    ModalRunner& Modal() { return m_modal; }
    // The keyboards shown through it and not closed yet, the innermost last (a picture of the panel shows
    // them over it).
    const std::vector<ModalWindow*>& OpenKeyboards() const { return m_openKeyboards; }

  private:
    Host& m_host;
    std::thread::id m_windowThread;
    PanelOptions m_options;
    engine::View m_view;
    PanelMemory m_memory;
    ExchangeLock m_exchangeLock;
    WriteQueue m_queue{m_exchangeLock};
    ReplyInbox m_inbox;
    ConverterBinding m_converters;
    ValueAccess m_access{m_memory, m_converters, m_queue};
    std::unique_ptr<ProjectTables> m_tables;  // about 1 MB
    EntryState m_entry;
    StateSlots m_runState{StateScope::Run};  // the charts' points take about 4 MB
    std::optional<Skin> m_skin;
    std::vector<PanelActivity*> m_activities;
    std::vector<ModalWindow*> m_openKeyboards;
    // Hands the keyboards to the host, telling the observers each key clicked on the way.
    class ActivityModal : public ModalRunner {
      public:
        explicit ActivityModal(PanelRuntime& runtime) : m_runtime(runtime) {}
        void RunModal(ModalWindow& window) override;

      private:
        PanelRuntime& m_runtime;
    };
    ActivityModal m_modal{*this};
};

}  // namespace sim
