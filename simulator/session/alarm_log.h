#pragma once
// The alarm log: every alarm that starts or ends, appended to a CSV file as it happens, so that the
// history survives the run. UTF-8, one header line for a new file, then one event per line:
//   time,kind,number,level,event,message
// time "YYYY-MM-DD HH:MM:SS" (panel clock), kind "discrete" or "analog", number from 1 in table order,
// level 0 for discrete alarms and 1 to 4 for analog ones, event "start" or "end".

#include <cstdio>
#include <memory>
#include <string>

#include "simulator/panel/panel_activity.h"
#include "simulator/parts/alarm_display/alarm_state.h"

namespace sim {

// An observer of the panel: added to it, it writes every alarm event the run notes.
class AlarmLog : public PanelActivity {
  public:
    // Opens `path` for appending; false with the reason in `error` when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    // Appends one event and flushes it, so a crash loses nothing written before.
    void Write(const AlarmEvent& event);
    void AlarmChanged(const AlarmEvent& event) override { Write(event); }

    // One CSV line of `event`, without its line end; the message is converted to UTF-8 and quoted when
    // it holds a comma, a quote or a line break.
    static std::string Line(const AlarmEvent& event);
    static constexpr const char* kHeader = "time,kind,number,level,event,message";

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> m_file;
};

}  // namespace sim
