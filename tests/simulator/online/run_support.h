#pragma once
// What the hmisim run tests share: the child process and command helpers of the test support, a bounded wait and a file reader.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/process.h"

namespace sim::test {

using test_support::Child;
using test_support::OnPath;

// Whether `done` holds within `deadline`, asked every 20 ms; an upper bound, never a pace.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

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
