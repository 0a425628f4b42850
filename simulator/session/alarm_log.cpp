/*
 * Writes alarm events as CSV lines to a file opened for appending. Open creates or continues the
 * file and writes the header only when the file is empty. Write formats each event through Line
 * and flushes it, and does nothing while no file is open. CsvField quotes the message only when it
 * holds a comma, a quote or a line break.
 */
#include "simulator/session/alarm_log.h"

#include <cerrno>
#include <cstring>

#include "engine/pnl/codepage.h"

namespace sim {

namespace {

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        // Doubling each quote is the CSV escape, so a message say "x" comes out as "say ""x""",
        // wrapped in quotes.
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

bool AlarmLog::Open(const std::string& path, std::string& error) {
    m_file.reset(std::fopen(path.c_str(), "a"));
    if (!m_file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // A new (empty) file starts with the header; an existing log is continued.
    if (std::ftell(m_file.get()) == 0) {
        std::fprintf(m_file.get(), "%s\n", kHeader);
        std::fflush(m_file.get());
    }
    return true;
}

void AlarmLog::Write(const AlarmEvent& event) {
    if (!m_file) return;
    std::fprintf(m_file.get(), "%s\n", Line(event).c_str());
    std::fflush(m_file.get());
}

std::string AlarmLog::Line(const AlarmEvent& event) {
    const AlarmTime& t = event.time;
    char time[32];
    std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    // Any kind other than Discrete is written as analog.
    const char* kind = event.kind == AlarmEvent::Kind::Discrete ? "discrete" : "analog";
    return std::string(time) + "," + kind + "," + std::to_string(event.number) + "," +
           std::to_string(event.level) + "," + (event.start ? "start" : "end") + "," +
           CsvField(engine::CodePageToUtf8(event.message));
}

}  // namespace sim
