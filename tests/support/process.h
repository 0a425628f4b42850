#pragma once
// The programs a test starts: a child process that ends with its test (by the destructor, and by the
// kernel should the test itself die), a shell command whose output is read whole, and a lookup on PATH.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/wait.h"

extern char** environ;

namespace sim::test {

using ProcessClock = WaitClock;

// Every wait for a program is an upper bound for a loaded two-core machine under the sanitizers,
// never a pace.
inline constexpr auto kProgramPatience = std::chrono::seconds(60);

// Whether `program` is found in a folder of PATH.
inline bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::error_code ignored;
        if (end > start && std::filesystem::exists(std::filesystem::path(folders.substr(start, end - start)) / program,
                                                   ignored))
            return true;
        start = end + 1;
    }
    return false;
}

// A program the test starts. It is ended on every path: by the destructor (with `stopSignal`, then
// SIGKILL), and by the kernel should the test itself die, so a crashed test leaves no slave or X
// server running.
class Child {
  public:
    struct Start {
        std::vector<std::string> arguments;    // the program first, looked up on PATH
        std::vector<std::string> environment;  // NAME=VALUE, replacing the test's own
        std::string folder;                    // the working folder, or "" for the test's
        std::string log;                       // stdout and stderr, or "" for /dev/null
        bool keepOutput = false;               // stdout and stderr stay the test's (no log)
        int passFd = -1;                       // a descriptor the program inherits
        int stdoutFd = -1;                     // stdout instead of the log
        int stopSignal = SIGKILL;              // how the destructor ends it
    };

    explicit Child(const Start& start) : m_stopSignal(start.stopSignal) { Launch(start); }
    // A program that writes to the test's own output and is ended with SIGTERM.
    explicit Child(std::vector<std::string> arguments)
        : Child(KeepOutput(std::move(arguments))) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Stop(); }

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    bool Running() {
        Reap(WNOHANG);
        return m_pid > 0 && !m_status;
    }
    // The raw wait status once the program has ended.
    std::optional<int> Status() {
        Reap(WNOHANG);
        return m_status;
    }
    bool WaitExit(ProcessClock::time_point deadline) {
        return WaitFor([this] { return !Running(); }, deadline - ProcessClock::now());
    }
    // Waits for the program to end by itself: its exit status, or -1 when it was killed by a signal or
    // did not end within the patience (it is then stopped).
    int Wait() {
        if (!WaitExit(ProcessClock::now() + kProgramPatience)) Stop();
        const std::optional<int> status = Status();
        return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }
    // Ends the program with the stop signal, and SIGKILL if it is still there 5 s later.
    void Stop() {
        if (!Running()) return;
        kill(m_pid, m_stopSignal);
        if (!WaitExit(ProcessClock::now() + std::chrono::seconds(5))) {
            kill(m_pid, SIGKILL);
            WaitExit(ProcessClock::now() + kProgramPatience);
        }
    }

  private:
    static Start KeepOutput(std::vector<std::string> arguments) {
        Start start;
        start.arguments = std::move(arguments);
        start.keepOutput = true;
        start.stopSignal = SIGTERM;
        return start;
    }

    void Launch(const Start& start) {
        std::vector<std::string> environment = Environment(start.environment);
        std::vector<char*> argv, envp;
        for (const std::string& a : start.arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        const char* log = start.log.empty() ? "/dev/null" : start.log.c_str();
        const pid_t parent = getpid();
        // Between fork and exec only async-signal-safe calls: everything was prepared above.
        m_pid = fork();
        if (m_pid != 0) return;
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        if (!start.folder.empty() && chdir(start.folder.c_str()) != 0) _exit(127);
        int in = open("/dev/null", O_RDONLY);
        if (in < 0) _exit(127);
        dup2(in, 0);
        if (!start.keepOutput) {
            int out = open(log, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0) _exit(127);
            dup2(start.stdoutFd >= 0 ? start.stdoutFd : out, 1);
            dup2(out, 2);
        }
        if (start.passFd >= 0) fcntl(start.passFd, F_SETFD, 0);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }

    static std::vector<std::string> Environment(const std::vector<std::string>& overrides) {
        std::vector<std::string> result;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            std::string name = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const std::string& o : overrides) replaced = replaced || o.rfind(name + "=", 0) == 0;
            if (!replaced) result.push_back(entry);
        }
        result.insert(result.end(), overrides.begin(), overrides.end());
        return result;
    }

    void Reap(int flags) {
        if (m_pid <= 0 || m_status) return;
        int status = 0;
        if (waitpid(m_pid, &status, flags) == m_pid) m_status = status;
    }

    pid_t m_pid = -1;
    int m_stopSignal;
    std::optional<int> m_status;
};

// What a shell command left: its exit status (-1 when it did not exit by itself), its standard
// output, and its standard error where the command sent that to a file.
struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// Runs `command` in a shell and reads its stdout whole; `errFile`, when given, is where the command
// sent its stderr, and its text is read too.
inline ProgramRun RunCommand(const std::string& command, const std::filesystem::path& errFile = {}) {
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 512> buffer;
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
    const int raw = pipe ? pclose(pipe) : -1;
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (!errFile.empty()) {
        std::ifstream err(errFile);
        run.err.assign(std::istreambuf_iterator<char>(err), {});
    }
    return run;
}

}  // namespace sim::test
