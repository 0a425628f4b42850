#pragma once
// The register window's model, window-free: the watched registers (link, station, register name,
// address text, data format), their values read at every refresh tick of the main window, in-place
// edits written the way a numeric input writes them, the fill from the shown screen's parts, the
// table's file next to the project and the status line.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "simulator/memory/register_address.h"
#include "simulator/panel/host.h"
#include "simulator/panel/station_registers.h"

namespace sim {

class Panel;
struct PanelOptions;

struct WatchRow {
    AddressGroup group;       // as typed or as the part names it
    int format = 0;           // data format code 0..7; 7 for a bit area
    RegisterAddress address;  // resolved once when the row is added
    std::string value;        // the text shown, as read at the last refresh
};

// What the host tells about the PLC link for the status line; the panel itself knows only whether it
// runs online.
struct WatchLinkStatus {
    std::string state;     // "connected", "link failure", ...; empty when nothing is known
    std::string port;      // "COM1 /dev/ttyS0 9600 8N1"; empty when unknown
    std::string lastPass;  // the exchange thread's last pass, as the host formats it; empty when none
    std::string dropped;   // the writes dropped while the link was down, and the last; empty when none
};

// The words of the status line, in the language the window shows.
struct StatusWords {
    std::string online = "online", offline = "offline", lastPass = "last pass", queue = "queue",
                refresh = "refresh";
};

class WatchList {
  public:
    explicit WatchList(Panel& panel);

    const std::vector<WatchRow>& Rows() const { return m_rows; }

    // Adds the register typed as "NAME ADDRESS [FORMAT] [@STATION]" on `link` ("LW 100", "LB 5",
    // "4x 7 s32", "4x 7 @2", "4x 7@2"). The format names are u16, s16, u32, s32, bcd16, bcd32, float
    // and bit; without one a bit area watches a bit and a word area an unsigned 16-bit word. A PLC
    // register without a station goes to the station the project's parts read it from, else to the
    // first station they use on that link (1 when none does). The register's name decides the link when
    // `link` does not know it ("4x 7" typed on link 0 goes to the first PLC link that knows 4x); names
    // are taken in any case ("lw 7"). False, with the reason in `error`, when no link knows the
    // register, its address lies outside the area, the same register of the same station in the same
    // format is watched already, or it names no station and several stations' parts use it (the message
    // lists them). A row of a station keeps that station's own value of the register (the panel keeps
    // one per station where several use it). Every change of the rows is told to the panel
    // (SetWatchedRegisters): online, their PLC registers are polled.
    bool Add(int link, const std::string& text, std::string* error = nullptr);
    bool Add(const AddressGroup& group, int format, std::string* error = nullptr);
    void Remove(std::size_t row);
    // Adds every register the parts of the shown screen read that is not watched yet; returns how many.
    int FillFromScreen();

    // Reads every row's value from the panel memory; the panel calls it after each refresh tick.
    void Refresh();
    // Writes the text typed into row `row`'s value as a numeric input writes its entry: into memory,
    // and online for a PLC register also a write request. False, with the reason, for a text that is
    // no number or lies outside the format's range.
    bool Write(std::size_t row, const std::string& text, std::string* error = nullptr);

    // The table's file for a project: "DIR/NAME.pnl" gives "DIR/NAME.watch.json".
    static std::string PathFor(const std::string& projectPath);
    bool Save(const std::string& path, std::string* error = nullptr) const;
    // Replaces the rows by the file's: the JSON table Save writes, or a plain list of registers, one a
    // line as typed into the register window ("LW 100", "4x 7 s32 @2"; blank lines and text after '#'
    // are passed over). Rows and lines that do not resolve are left out and named in `error` (the result
    // is still true). False when the file cannot be read, or is neither a table nor a list that names a
    // register.
    bool Load(const std::string& path, std::string* error = nullptr);

    void SetLinkStatus(WatchLinkStatus status) { m_link = std::move(status); }
    // The plant model's last logged line, shown at the end of the status line; empty: none.
    void SetPlantLine(std::string line) { m_plantLine = std::move(line); }
    // "offline | refresh 12:00:01.500 | queue 0", online with the link's state, port and last pass.
    std::string StatusLine(const StatusWords& words = {}) const;

    // The format name a row shows ("u16", "bit", ...), and the code of a name; -1 when unknown
    // (RegisterFormatName and RegisterFormatCode).
    static const char* FormatName(int format);
    static int FormatCode(const std::string& name);

  private:
    std::string ReadValue(const WatchRow& row) const;
    bool LoadList(const std::string& text, const std::string& path, std::string* error);
    bool AddRow(const AddressGroup& group, int format, std::string* error);
    void RowsChanged();

    Panel& m_panel;              // told of every change of the rows
    ProjectRegisters m_project;  // the drawing (its shown page), tables and value access the rows go through
    Host& m_host;                // the clock of the status line
    const PanelOptions& m_options;  // whether the panel runs online
    std::vector<WatchRow> m_rows;
    WatchLinkStatus m_link;
    std::string m_plantLine;
    std::optional<LocalTime> m_lastRefresh;  // the host's clock at the last refresh
};

}  // namespace sim
