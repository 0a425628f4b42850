#include "simulator/online/serial_port.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace sim {

namespace {

// Every port time-out of the line settings is one second; a write that cannot finish in it is cut.
constexpr int kWriteTimeoutMs = 1000;
// The most bytes handed to the owner at a time.
constexpr int kDrainBlock = 8;
// After a hang-up (the far side of a pseudo-terminal closed) the port keeps reporting it; the watch
// thread then waits this long between looks instead of spinning.
constexpr int kHangupPauseMs = 50;
// A network link that does not connect in this time counts as a missing device; the wait is cut into
// slices so that a stop ends it.
constexpr int kConnectTimeoutMs = 1000;
constexpr int kConnectSliceMs = 50;

speed_t BaudConstant(int baud) {
    switch (baud) {
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return B0;
    }
}

void SetEvent(int fd) {
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(fd, &one, sizeof one);
}

void ResetEvent(int fd) {
    std::uint64_t value;
    [[maybe_unused]] ssize_t n = read(fd, &value, sizeof value);  // non-blocking: nothing to reset is fine
}

// The step of the line's set-up that failed (named as the port's messages name it) and its errno; no
// step when all went well.
struct LineSetupFailure {
    const char* step = nullptr;
    int error = 0;
};

LineSetupFailure SetUpLine(int fd, int baud, char parity, int dataBits, int stopBits) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) return {"GetCommState()", errno};
    const speed_t speed = BaudConstant(baud);
    const bool known = speed != B0 && (parity == 'N' || parity == 'E' || parity == 'O') &&
                       (dataBits == 7 || dataBits == 8) && (stopBits == 1 || stopBits == 2);
    if (!known) return {"BuildCommDCB()", EINVAL};
    cfmakeraw(&settings);
    cfsetispeed(&settings, speed);
    cfsetospeed(&settings, speed);
    settings.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    settings.c_cflag |= (dataBits == 7 ? CS7 : CS8) | CLOCAL | CREAD;
    if (parity != 'N') settings.c_cflag |= PARENB | (parity == 'O' ? PARODD : 0);
    if (stopBits == 2) settings.c_cflag |= CSTOPB;
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &settings) != 0) return {"SetCommState()", errno};
    return {};
}

}  // namespace

void ReplyEvent::Set() {
    {
        std::lock_guard lock(m_mutex);
        m_set = true;
    }
    m_changed.notify_all();
}

void ReplyEvent::Reset() {
    std::lock_guard lock(m_mutex);
    m_set = false;
}

bool ReplyEvent::Wait(std::chrono::milliseconds timeout) {
    return WaitUntil(std::chrono::steady_clock::now() + timeout);
}

bool ReplyEvent::WaitUntil(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(m_mutex);
    m_changed.wait_until(lock, until, [this] { return m_set || m_interrupted; });
    if (m_interrupted || !m_set) return false;
    m_set = false;
    return true;
}

void ReplyEvent::Interrupt() {
    {
        std::lock_guard lock(m_mutex);
        m_interrupted = true;
    }
    m_changed.notify_all();
}

bool ReplyEvent::Interrupted() const {
    std::lock_guard lock(m_mutex);
    return m_interrupted;
}

std::string PortDeviceName(unsigned portnr) {
    char name[8];
    std::snprintf(name, sizeof name, "COM%u", portnr);
    if (const char* device = std::getenv(name); device && *device) return device;
    return "/dev/ttyS" + std::to_string(portnr - 1);
}

std::string PortDeviceVariable(unsigned portnr) {
    char name[8];
    std::snprintf(name, sizeof name, "COM%u", portnr);
    const char* device = std::getenv(name);
    return device && *device ? name : "";
}

SerialPort::SerialPort() = default;

SerialPort::~SerialPort() {
    Close();
    for (int* fd : {&m_hStopEvent, &m_hSendEvent})
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
}

void SerialPort::Close() {
    StopWatching();
    std::lock_guard lock(m_lock);
    if (m_hComm >= 0) close(m_hComm);
    m_hComm = -1;
}

void SerialPort::StopWatching() {
    if (m_watchThread.joinable()) {
        SetEvent(m_hStopEvent);
        m_watchThread.join();
    }
}

bool SerialPort::IsOpen() const {
    std::lock_guard lock(m_lock);
    return m_hComm >= 0;
}

bool SerialPort::Open(PortOwner* pPortOwner, unsigned portnr, int baud, char parity, int dataBits,
                      int stopBits, std::uint32_t eventMask, int sendBufferSize) {
    assert(pPortOwner != NULL);
    assert(portnr > 0 && portnr < 5);
    if (!pPortOwner || portnr < 1 || portnr > 4) return false;  // a build without assertions refuses it
    StopWatching();

    for (int* fd : {&m_hSendEvent, &m_hStopEvent}) {
        if (*fd >= 0)
            ResetEvent(*fd);
        else
            *fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    }
    m_pOwnerWnd = pPortOwner;
    m_portNumber = portnr;
    m_failed = false;
    m_eventMask = eventMask;
    m_openError.clear();

    std::lock_guard lock(m_lock);
    m_sendBufferSize = std::max(sendBufferSize, 1);
    m_sendBuffer.assign(static_cast<std::size_t>(m_sendBufferSize), 0);
    if (m_hComm >= 0) close(m_hComm);
    m_hComm = -1;

    const std::optional<LinkAddress> link = ParseLinkAddress(PortDeviceName(portnr));
    if (!link) {
        m_openError = "a network link is written tcp:HOST:PORT or modbus-tcp:HOST:PORT";
        return false;
    }
    m_kind = link->kind;
    if (link->Network()) {
        m_hComm = Connect(*link);
        return m_hComm >= 0;
    }

    // Read and write, exclusive, an existing device only.
    int fd = open(link->device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_openError = std::strerror(errno);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        m_openError = "in use by another program";
        close(fd);
        return false;
    }
    m_hComm = fd;

    // The configuration steps run in order and stop at the first that fails; the port stays open.
    if (const LineSetupFailure failed = SetUpLine(fd, baud, parity, dataBits, stopBits); failed.step)
        ShowPortError(failed.step, failed.error);
    // RTS raised while the port is open; a pseudo-terminal has no modem lines, which is no error.
    int rts = TIOCM_RTS;
    ioctl(fd, TIOCMBIS, &rts);
    tcflush(fd, TCIOFLUSH);
    return true;
}

int SerialPort::Connect(const LinkAddress& link) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (int error = getaddrinfo(link.host.c_str(), link.port.c_str(), &hints, &found); error != 0) {
        m_openError = gai_strerror(error);
        return -1;
    }
    int fd = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kConnectTimeoutMs);
    for (addrinfo* at = found; at && fd < 0 && !m_replyEvent.Interrupted(); at = at->ai_next) {
        fd = socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
        if (fd < 0) continue;
        int error = connect(fd, at->ai_addr, at->ai_addrlen) == 0 ? 0 : errno;
        while (error == EINPROGRESS || error == EINTR) {
            if (m_replyEvent.Interrupted() || std::chrono::steady_clock::now() >= deadline) {
                error = ETIMEDOUT;
                break;
            }
            pollfd out{fd, POLLOUT, 0};
            if (poll(&out, 1, kConnectSliceMs) <= 0) continue;
            socklen_t size = sizeof error;
            if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
        }
        if (error != 0) {
            m_openError = std::strerror(error);
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd >= 0) {
        // Requests are small and each waits for its reply: send each at once.
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
    }
    return fd;
}

bool SerialPort::StartWatching() {
    if (m_watchThread.joinable() || m_hStopEvent < 0) return false;
    m_watchThread = std::thread([this] { WatchThread(); });
    // Returns once the thread has purged the port and waits: nothing sent or received after this
    // call is thrown away by that purge.
    std::unique_lock lock(m_startMutex);
    m_started.wait(lock, [this] { return m_watching.load(); });
    return true;
}

void SerialPort::Send(const std::uint8_t* bytes, int length) {
    {
        std::lock_guard lock(m_lock);
        assert(m_hComm >= 0);
        length = std::clamp(length, 0, m_sendBufferSize);
        std::copy(bytes, bytes + length, m_sendBuffer.begin());
        m_sendLength = length;
    }
    SetEvent(m_hSendEvent);
}

void SerialPort::WatchThread() {
    int port;
    {
        std::lock_guard lock(m_lock);
        port = m_hComm;
        if (port >= 0 && m_kind == LinkKind::Serial) tcflush(port, TCIOFLUSH);
    }
    {
        std::lock_guard lock(m_startMutex);
        m_watching = true;
    }
    m_started.notify_all();
    bool hungUp = false;
    for (;;) {
        // In the order of the wait handles: stop, port, send; the lowest ready one wins.
        pollfd fds[3] = {
            {m_hStopEvent, POLLIN, 0}, {hungUp ? -1 : port, POLLIN, 0}, {m_hSendEvent, POLLIN, 0}};
        int ready = poll(fds, 3, hungUp ? kHangupPauseMs : -1);
        m_arrival = std::chrono::steady_clock::now();
        if (ready < 0 && errno != EINTR) {
            ShowPortError("WaitCommEvent()", errno);
            continue;
        }
        if (fds[0].revents & POLLIN) {
            std::lock_guard lock(m_lock);
            if (m_hComm >= 0) close(m_hComm);
            m_hComm = -1;
            m_watching = false;
            return;
        }
        hungUp = false;
        if (fds[1].revents & POLLIN) {
            if ((m_eventMask & kEventRxChar) && !DrainInput()) {
                // The far side closed the connection: the device went away.
                hungUp = true;
                Fail();
            }
            static constexpr std::pair<std::uint32_t, PortMessage> kNotices[] = {
                {kEventCts, PortMessage::Cts},       {kEventBreak, PortMessage::Break},
                {kEventError, PortMessage::Error},   {kEventRing, PortMessage::Ring},
                {kEventRxFlag, PortMessage::RxFlag},
            };
            for (auto [bit, message] : kNotices)
                if (m_eventMask & bit) Notify(message, nullptr, 0);
        } else if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            hungUp = true;
            Fail();
        }
        if (fds[2].revents & POLLIN) FlushOutput();
    }
}

bool SerialPort::DrainInput() {
    for (bool first = true;; first = false) {
        std::uint8_t block[kDrainBlock];
        ssize_t got = 0;
        // Bytes found after the first look came while the port was being drained.
        if (!first) m_arrival = std::chrono::steady_clock::now();
        {
            std::lock_guard lock(m_lock);
            int queued = 0;
            if (m_hComm < 0 || ioctl(m_hComm, FIONREAD, &queued) != 0 || queued <= 0) {
                // A socket that is readable with nothing queued has reached its end (closed by the
                // far side) or failed (reset).
                std::uint8_t peek;
                if (first && m_hComm >= 0 && m_kind != LinkKind::Serial) {
                    ssize_t n = recv(m_hComm, &peek, 1, MSG_PEEK | MSG_DONTWAIT);
                    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return false;
                }
                queued = 0;
            } else {
                got = read(m_hComm, block, static_cast<std::size_t>(std::min(queued, kDrainBlock)));
                if (got < 0 && errno != EAGAIN && errno != EINTR) {
                    ShowPortError("ReadFile()", errno);
                    Fail();
                }
            }
            if (queued == 0 || got <= 0) got = 0;
        }
        if (got == 0) {
            m_replyEvent.Set();
            return true;
        }
        Notify(PortMessage::RxData, block, static_cast<int>(got));
    }
}

void SerialPort::FlushOutput() {
    ResetEvent(m_hSendEvent);
    std::lock_guard lock(m_lock);
    // A failed port waits for its owner to open it again: its error was shown once already.
    if (m_hComm < 0 || m_failed) return;
    // Whatever came in and is left over from an earlier exchange is thrown away before the request
    // goes out. The output is not: what is still in it is the tail of the request before, still going
    // out at the line's speed, and cutting it would put a corrupt frame on the line. A connection is
    // not purged: a stream cut in the middle of a frame could not be followed again (a reply read too
    // late is told apart by the exchange).
    const bool socket = m_kind != LinkKind::Serial;
    if (!socket) tcflush(m_hComm, TCIFLUSH);
    int sent = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWriteTimeoutMs);
    while (sent < m_sendLength) {
        // A connection the far side closed must not raise SIGPIPE: the error is enough.
        const std::uint8_t* from = m_sendBuffer.data() + sent;
        const std::size_t size = static_cast<std::size_t>(m_sendLength - sent);
        ssize_t n = socket ? send(m_hComm, from, size, MSG_NOSIGNAL) : write(m_hComm, from, size);
        if (n > 0) {
            sent += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            ShowPortError("WriteFile()", errno);
            Fail();
            break;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd out{m_hComm, POLLOUT, 0};
        poll(&out, 1, static_cast<int>(left.count()));
    }
    // A short write is left to the reply time-out of the exchange.
}

void SerialPort::Fail() {
    // The owner closes the port and opens it again; until then nothing more is read or written.
    if (!m_failed.exchange(true)) m_replyEvent.Set();
}

void SerialPort::Notify(PortMessage message, const std::uint8_t* bytes, int length) {
    if (m_pOwnerWnd) m_pOwnerWnd->OnPortMessage(message, bytes, length, m_portNumber);
}

void SerialPort::ShowPortError(const char* operation, int error) {
    char text[512];
    std::snprintf(text, sizeof text, "WARNING:  %s Failed with the following error: \n%s\nPort: %u\n",
                  operation, std::strerror(error), m_portNumber);
    if (m_pOwnerWnd) m_pOwnerWnd->OnPortError(text);
}

}  // namespace sim
