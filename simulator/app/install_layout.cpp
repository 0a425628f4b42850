/*
 * Chooses between the run-folder layout, where every folder is the program's own, and the
 * installed one, with libraries and data under the prefix. A keyboard file beside the program
 * always means the run folder.
 */
#include "simulator/app/install_layout.h"

#include <filesystem>
#include <system_error>

#include "simulator/keyboards/keyboard_window.h"

namespace sim {

InstallLayout FindInstallLayout(const std::string& programFolder) {
    namespace fs = std::filesystem;
    const fs::path folder(programFolder);
    std::error_code ignored;
    const fs::path data = (folder / kInstalledData).lexically_normal();
    if (fs::exists(folder / kKeypadsFile, ignored) || !fs::exists(data / kKeypadsFile, ignored))
        return {false, programFolder, programFolder, programFolder, programFolder};
    const std::string shared = data.string();
    return {true, programFolder, (folder / kInstalledLibraries).lexically_normal().string(), shared, shared};
}

}  // namespace sim
