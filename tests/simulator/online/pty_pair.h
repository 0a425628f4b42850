#pragma once
// A pseudo-terminal for the port tests: the test holds the master side, the port under test opens the
// slave side through the COMn environment variable.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace sim::test {

class PtyPair {
  public:
    PtyPair() {
        int slave = -1;
        char name[128] = {};
        if (openpty(&m_master, &slave, name, nullptr, nullptr) == 0) {
            // Raw, so the line discipline passes every byte as it is.
            termios raw{};
            tcgetattr(slave, &raw);
            cfmakeraw(&raw);
            tcsetattr(slave, TCSANOW, &raw);
            m_slaveName = name;
            m_slave = slave;  // kept open so the master sees no hang-up between tests
        }
    }
    ~PtyPair() {
        if (m_master >= 0) close(m_master);
        if (m_slave >= 0) close(m_slave);
    }
    bool Ok() const { return m_master >= 0; }
    int Master() const { return m_master; }
    const std::string& SlaveName() const { return m_slaveName; }

    void Write(const std::vector<std::uint8_t>& bytes) const {
        [[maybe_unused]] ssize_t n = write(m_master, bytes.data(), bytes.size());
    }

    // Reads until `count` bytes came or `timeout` passed (a generous deadline: fail, never hang).
    std::vector<std::uint8_t> Read(std::size_t count,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
        std::vector<std::uint8_t> got;
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (got.size() < count) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd in{m_master, POLLIN, 0};
            if (poll(&in, 1, static_cast<int>(left.count())) <= 0) continue;
            std::uint8_t buffer[256];
            ssize_t n = read(m_master, buffer, sizeof buffer);
            if (n > 0) got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }

  private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slaveName;
};

}  // namespace sim::test
