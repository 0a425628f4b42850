#pragma once
// Runs the hmisim program headless on a project and a script, by default in the running test's own
// folder, and collects its exit status, standard output and standard error.

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scratch_folder.h"

namespace test_support {

struct HmisimRun {
    int status = -1;
    std::string out, err;
};

// Runs `command` in a shell: its stdout, its exit status, and the text of `errFile` (where the command
// sent its stderr) when one is given.
inline HmisimRun RunCommand(const std::string& command, const std::filesystem::path& errFile = {}) {
    HmisimRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 256> buffer;
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
    int raw = pipe ? pclose(pipe) : -1;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (!errFile.empty()) {
        std::ifstream err(errFile);
        run.err.assign(std::istreambuf_iterator<char>(err), {});
    }
    return run;
}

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
