#pragma once
// Runs the hmisim program headless on a project and a script, by default in the running test's own
// folder, and collects its exit status, standard output and standard error.

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/process.h"
#include "tests/support/scratch_folder.h"

namespace test_support {

using HmisimRun = ProgramRun;

// `mode` is 1 offline or 2 online; model 1 is a 640 x 480 panel. The run starts in the test's folder or
// in `workingFolder`; skins are read from `bitmap/` there, so only a run started in the run folder
// (HMI_RUN_DIR) draws the skin around its screenshots. `options` are further command line options.
inline HmisimRun RunHmisim(const std::string& project, const std::string& script, int mode = 1, int model = 1,
                           const std::string& workingFolder = "", const std::string& options = "") {
    std::filesystem::path folder = ScratchFolder();
    std::ofstream(folder / "script.txt") << script;
    std::string command = "cd " + (workingFolder.empty() ? folder.string() : workingFolder) + " && " +
                          HMI_RUN_DIR + "/hmisim --headless --project " + project + " --model " +
                          std::to_string(model) + " --mode " + std::to_string(mode) + " --converters " +
                          HMI_RUN_DIR + " --script " + (folder / "script.txt").string() + " " + options +
                          " 2>" + (folder / "stderr.txt").string();
    return RunCommand(command, folder / "stderr.txt");
}

}  // namespace test_support
