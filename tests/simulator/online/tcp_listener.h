#pragma once
// A listening TCP socket on the loopback address for the network link tests: the test hands its
// connections to a fake slave (FakeSlave's reopen), the port under test connects to Port().

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace sim::test {

class TcpListener {
  public:
    // On `port`, or on a free port when 0.
    explicit TcpListener(int port = 0) {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        socklen_t size = sizeof address;
        if (bind(m_fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(m_fd, 4) != 0 ||
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            close(m_fd);
            m_fd = -1;
            return;
        }
        m_port = ntohs(address.sin_port);
    }
    ~TcpListener() {
        if (m_fd >= 0) close(m_fd);
    }
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    bool Ok() const { return m_fd >= 0; }
    int Port() const { return m_port; }
    // The next connection, or -1 when none came within `wait`.
    int Accept(std::chrono::milliseconds wait = std::chrono::milliseconds(50)) const {
        pollfd in{m_fd, POLLIN, 0};
        if (poll(&in, 1, static_cast<int>(wait.count())) <= 0) return -1;
        return accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    }

  private:
    int m_fd = -1;
    int m_port = 0;
};

// A port nothing listens on (taken from the system and given back at once).
inline int ClosedPort() {
    TcpListener probe;
    return probe.Port();
}

}  // namespace sim::test
