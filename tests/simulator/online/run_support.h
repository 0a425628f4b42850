#pragma once
// What the hmisim run tests share: the child process and command helpers of the test support, and a file reader.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace sim::test {

using test_support::Child;
using test_support::OnPath;

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs `command` in a shell: its stdout, and its exit status in `status`.
inline std::string RunCommand(const std::string& command, int* status) {
    test_support::ProgramRun run = test_support::RunCommand(command);
    *status = run.status;
    return run.out;
}

}  // namespace sim::test
