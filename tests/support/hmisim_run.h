#pragma once
// Runs the hmisim program headless on a project and a script, by default in the running test's own
// folder, and collects its exit status, standard output and standard error.

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/process.h"
#include "tests/support/scratch_folder.h"

namespace sim::test {

using HmisimRun = ProgramRun;

// A copy of the run folder's program with its libraries and keyboard drawing beside it, but without the
// skins' bitmap/ folder: a panel started from it shows the "File Error" box of a missing skin.
inline std::string ProgramWithoutSkins() {
    namespace fs = std::filesystem;
    const fs::path folder = ScratchFolder() / "no-skins";
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(HMI_RUN_DIR)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() &&
            (name == "hmisim" || name == "keypads.pnl" || name.ends_with(".so") || name.ends_with(".dll")))
            fs::copy_file(entry.path(), folder / name, fs::copy_options::overwrite_existing);
    }
    return (folder / "hmisim").string();
}

// `mode` is 1 offline or 2 online; model 1 is a 640 x 480 panel. The run starts in the test's folder or
// in `workingFolder`; skins are read from `bitmap/` beside the program. `options` are further command
// line options; `program` is the hmisim that runs.
inline HmisimRun RunHmisim(const std::string& project, const std::string& script, int mode = 1, int model = 1,
                           const std::string& workingFolder = "", const std::string& options = "",
                           const std::string& program = HMI_RUN_DIR "/hmisim") {
    std::filesystem::path folder = ScratchFolder();
    std::ofstream(folder / "script.txt") << script;
    std::string command = "cd " + (workingFolder.empty() ? folder.string() : workingFolder) + " && " +
                          program + " --headless --project " + project + " --model " + std::to_string(model) +
                          " --mode " + std::to_string(mode) + " --converters " + HMI_RUN_DIR + " --script " +
                          (folder / "script.txt").string() + " " + options + " 2>" +
                          (folder / "stderr.txt").string();
    return RunCommand(command, folder / "stderr.txt");
}

}  // namespace sim::test
