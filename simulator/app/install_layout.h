#pragma once
// Where the simulator finds what it loads and reads. In the build's run folder everything lies beside
// the program, skins included, wherever it is started from (the converter libraries are looked for in
// the working folder too, after the program's). An installed
// program (PREFIX/bin/hmisim) finds its libraries (converters, plcdrv/, the language libraries) in
// PREFIX/lib/hmisim and its data (keypads.pnl, bitmap/, the demo) in PREFIX/share/hmisim.

#include <string>

namespace sim {

// The folders below the prefix, relative to the program's folder.
inline constexpr const char* kInstalledLibraries = "../lib/hmisim";
inline constexpr const char* kInstalledData = "../share/hmisim";

struct InstallLayout {
    bool installed = false;
    std::string program;    // the program's folder, where the hand-off file is
    std::string libraries;  // the converters, plcdrv/ and libuires_*.so
    std::string data;       // keypads.pnl and bitmap/
    std::string skins;      // the folder bitmap/ is read from
};

// The layout of the program in `programFolder`: installed when the folder holds no keyboard drawing
// and PREFIX/share/hmisim does; otherwise the run folder.
InstallLayout FindInstallLayout(const std::string& programFolder);

}  // namespace sim
