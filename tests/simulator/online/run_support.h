#pragma once
// What the hmisim run tests share besides the test support: a file reader and a command's output.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/wait.h"

namespace sim::test {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs `command` in a shell: its stdout, and its exit status in `status`.
inline std::string RunCommand(const std::string& command, int* status) {
    sim::test::ProgramRun run = sim::test::RunCommand(command);
    *status = run.status;
    return run.out;
}

}  // namespace sim::test
