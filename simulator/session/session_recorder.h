#pragma once
// Writes a session at the panel as a headless script while it happens: the panel clock at the start,
// each touch, release and keyboard key, the time between them as waits, an expectation after every
// screen change and popup, and at the end the value of every register the session wrote. Replayed
// with --headless --script on the same project, it passes. Each line is flushed as it is written, so a
// crash keeps what came before.

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "simulator/memory/register_activity.h"
#include "simulator/panel/panel_activity.h"

namespace sim {

class Host;
class Panel;
class PanelMemory;
class ValueAccess;

class SessionRecorder : public PanelActivity, public RegisterActivity {
  public:
    // A press let go within this time is written as one click.
    static constexpr std::int64_t kClickMs = 300;

    // The head line that names the plant model a session ran with; a replay needs the same plant.
    static constexpr const char* kPlantHead = "# plant: ";

    // Attaches to a started panel and writes the script's head: a comment naming `project` and `date`,
    // the plant model's file when the session runs one, and the panel clock.
    SessionRecorder(Panel& panel, std::ostream& out, const std::string& project, const std::string& date,
                    const std::string& plant = "");
    // Writes what is pending and the final register values, and detaches.
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    void ScreenShown(int page, bool popup) override;
    void TouchedAt(int x, int y, bool popup) override;
    void TouchHandled() override;
    void Released() override;
    // Written by what the key says (`key A`, `key 1`, `key Enter`), or by its name in the keyboard drawing
    // when it says nothing a script line can hold.
    void KeyPressed(const std::string& name, const std::string& says) override;
    void RegisterRead(int, Area, std::int32_t) override {}
    bool WantsReads() const override { return false; }
    void RegisterWritten(Area area, std::int32_t index, int format) override;
    // A checkpoint the user asked for: after what is pending, an expect-screenshot line naming the
    // baseline `file` as the script reads it (a path relative to the recording).
    void Checkpoint(const std::string& file);
    // Registers for which `owned` holds get no final expectation: another writer (the plant model)
    // moves them on its own clock, so their values depend on the timing of the run.
    void LeaveOut(std::function<bool(Area, std::int32_t)> owned) { m_leaveOut = std::move(owned); }

  private:
    struct Press {
        int x = 0, y = 0;
        std::int64_t at = 0;
    };
    void Write(const std::string& line);
    // A wait for the time since the last line, in steps of 10 ms; nothing when under 5 ms.
    void WaitUntilNow();
    // The press still pending becomes a touch (a key or the end came before its release).
    void WritePress();
    void WriteFinalValues();

    Panel& m_panel;
    Host& m_host;  // the clock the waits are measured on
    // The registers written, read for the final values (a started panel's: the value access stays).
    PanelMemory& m_memory;
    ValueAccess& m_access;
    std::ostream& m_out;
    std::int64_t m_written = 0;  // the time the waits written so far add up to
    std::optional<Press> m_press;
    bool m_touchOpen = false;    // a touch line is written and its release is still to come
    bool m_handling = false;     // a touch is being handled: what it changes is its doing
    // Written, with their last format; by area, index and the station of the value where several
    // stations share the cell (-1 for a plain cell).
    std::map<std::tuple<Area, std::int32_t, std::int32_t>, int> m_registers;
    std::function<bool(Area, std::int32_t)> m_leaveOut;
};

// The plant model's file a recorded script names in its head; empty when it names none.
std::string RecordedPlant(std::istream& script);

}  // namespace sim
