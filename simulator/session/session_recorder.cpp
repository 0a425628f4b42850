#include "simulator/session/session_recorder.h"

#include <cstdio>
#include <span>

#include "simulator/memory/data_format.h"
#include "simulator/panel/panel.h"

namespace sim {

namespace {

constexpr std::int64_t kWaitStepMs = 10;

std::string ClockLine(const LocalTime& t) {
    char line[64];
    std::snprintf(line, sizeof line, "set-clock %04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return line;
}

// The value of the cell as the script's `expect` reads it back.
std::string ValueText(PanelMemory& memory, Area area, std::int32_t index, int format) {
    char text[64];
    if (Info(area).kind == AreaKind::Bit) {
        std::snprintf(text, sizeof text, "%d", memory.ReadBit(area, index).value ? 1 : 0);
        return text;
    }
    std::uint8_t bytes[4] = {};
    memory.CopyOut(area, 2 * static_cast<std::int64_t>(index), std::span<std::uint8_t>(bytes, FormatWidth(format)));
    std::snprintf(text, sizeof text, format == CodeOf(DataFormat::Float32) ? "%.9g" : "%.10g",
                  DecodeValue(format, bytes));
    return text;
}

}  // namespace

SessionRecorder::SessionRecorder(Panel& panel, std::ostream& out, const std::string& project,
                                 const std::string& date, const std::string& plant)
    : m_panel(panel),
      m_host(panel.GetHost()),
      m_memory(panel.Memory()),
      m_access(panel.Access()),
      m_out(out),
      m_written(m_host.ElapsedMs()) {
    Write("# " + project + ", recorded by hmisim on " + date);
    if (!plant.empty()) Write(kPlantHead + plant);
    Write(ClockLine(m_host.GetLocalTime()));
    panel.AddActivity(*this, this);
}

SessionRecorder::~SessionRecorder() {
    m_panel.RemoveActivity(*this, this);
    if (m_press) WritePress();
    if (m_touchOpen) Write("release");
    WriteFinalValues();
}

void SessionRecorder::Write(const std::string& line) {
    m_out << line << '\n';
    m_out.flush();
}

void SessionRecorder::WaitUntilNow() {
    const std::int64_t passed = m_host.ElapsedMs() - m_written;
    const std::int64_t wait = (passed + kWaitStepMs / 2) / kWaitStepMs * kWaitStepMs;
    if (wait <= 0) return;
    Write("wait " + std::to_string(wait));
    m_written += wait;
}

void SessionRecorder::WritePress() {
    Write("touch " + std::to_string(m_press->x) + " " + std::to_string(m_press->y));
    m_press.reset();
    m_touchOpen = true;
}

void SessionRecorder::ScreenShown(int page, bool popup) {
    const std::string line = popup ? "expect-popup " + (page < 0 ? std::string("none") : std::to_string(page))
                                   : "expect-screen " + std::to_string(page);
    const bool touched = m_handling;
    // A press that changes the screen is written at once, as a click: its release may reach another
    // window (the popup it opened), or none.
    if (m_press) {
        Write("click " + std::to_string(m_press->x) + " " + std::to_string(m_press->y));
        m_press.reset();
    } else {
        WaitUntilNow();
    }
    // A touch handled already whose release never came (the keyboard it opened took the pointer; a
    // window loses such a release) is over once its popup closes.
    if (popup && page < 0 && !touched && m_touchOpen) {
        Write("release");
        m_touchOpen = false;
    }
    // A popup closing with no touch under way was closed by its window's close command (Escape).
    if (popup && page < 0 && !touched) Write("close-popup");
    Write(line);
}

void SessionRecorder::TouchedAt(int x, int y, bool) {
    if (m_press) WritePress();
    if (m_touchOpen) Write("release");
    m_touchOpen = false;
    WaitUntilNow();
    m_press = Press{x, y, m_host.ElapsedMs()};
    m_handling = true;
}

void SessionRecorder::TouchHandled() {
    m_handling = false;
}

void SessionRecorder::Released() {
    if (m_press && m_host.ElapsedMs() - m_press->at <= kClickMs) {
        Write("click " + std::to_string(m_press->x) + " " + std::to_string(m_press->y));
        m_press.reset();
        return;
    }
    if (m_press) WritePress();
    if (!m_touchOpen) return;  // the touch was on the skin, or its press was written as a click
    WaitUntilNow();
    Write("release");
    m_touchOpen = false;
}

void SessionRecorder::KeyPressed(const std::string& name, const std::string& says) {
    if (m_press) WritePress();
    WaitUntilNow();
    // '#' starts a comment in a script, and a blank ends a word.
    const bool writable = !says.empty() && says.find_first_of("# \t") == std::string::npos;
    Write("key " + (writable ? says : name));
}

void SessionRecorder::Checkpoint(const std::string& file) {
    if (m_press) WritePress();
    WaitUntilNow();
    Write("expect-screenshot " + file);
}

void SessionRecorder::RegisterWritten(Area area, std::int32_t index, int format) {
    const auto station = m_memory.Stations().SelectedStation(area, index);
    m_registers[{area, index, station.value_or(-1)}] = format;
}

void SessionRecorder::WriteFinalValues() {
    PanelMemory& memory = m_memory;
    for (const auto& [cell, format] : m_registers) {
        const auto [area, index, station] = cell;
        if (m_leaveOut && m_leaveOut(area, index)) continue;
        // A cell several stations share is named, and read, with its station ("D 10@2").
        std::string name = std::string(Info(area).name) + " " + std::to_string(index);
        if (station >= 0) {
            name += "@" + std::to_string(station);
            if (const auto user = memory.Stations().UserOn(area, index, station))
                m_access.SelectStation(user->link, station, area, index,
                                                         Info(area).kind == AreaKind::Word && FormatWidth(format) == 4 ? 2 : 1);
        }
        std::string line = "expect " + name + " " + ValueText(memory, area, index, format);
        if (Info(area).kind != AreaKind::Bit && format != 0) line += " " + std::to_string(format);
        Write(line);
    }
}

std::string RecordedPlant(std::istream& script) {
    const std::string head = SessionRecorder::kPlantHead;
    for (std::string line; std::getline(script, line) && line.starts_with('#');) {
        if (!line.starts_with(head)) continue;
        std::string plant = line.substr(head.size());
        while (!plant.empty() && (plant.back() == '\r' || plant.back() == ' ')) plant.pop_back();
        return plant;
    }
    return "";
}

}  // namespace sim
