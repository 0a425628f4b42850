#pragma once
// One PC serial port for the online exchange, on termios. A watch thread waits with poll() on the
// port and on two event fds (stop, send): it writes the pending block, hands every received block of
// at most 8 bytes to the owner, synchronously, and sets the reply event once the input queue has been
// read empty, so the exchange can wait for the end of a reply.
//
// "COM1" .. "COM4" open the device named by the environment variable of that name (COM1=/dev/pts/3),
// by default /dev/ttyS0 .. /dev/ttyS3. The name may also be a network link (link_address.h): the port
// then connects to HOST:PORT over TCP and carries the bytes over the connection as it would over the
// line; a connection the far side closes or resets counts as a device that went away.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "simulator/online/link_address.h"

namespace sim {

// The owner notifications, numbered as the window messages they stand for (WM_USER + n).
enum class PortMessage : int {
    Break = 0x401,
    Cts = 0x402,
    Error = 0x404,
    Ring = 0x405,
    RxData = 0x407,
    RxFlag = 0x408,
};

// Line events of the event mask.
enum PortEvent : std::uint32_t {
    kEventRxChar = 0x0001,
    kEventRxFlag = 0x0002,  // the event character 'q' (0x71)
    kEventCts = 0x0008,
    kEventBreak = 0x0040,
    kEventError = 0x0080,
    kEventRing = 0x0100,
};

class PortOwner {
  public:
    virtual ~PortOwner() = default;
    // Watch thread, synchronous: the port waits until it returns. For RxData `bytes` holds `length`
    // received bytes, valid only during the call; the other messages carry no bytes.
    virtual void OnPortMessage(PortMessage message, const std::uint8_t* bytes, int length, unsigned port) = 0;
    // A failed port operation, as the text of the error box (any thread of the port).
    virtual void OnPortError(const std::string& text) = 0;
};

// An auto-reset event with a time-limited wait that a stop can interrupt for good.
class ReplyEvent {
  public:
    void Set();
    void Reset();
    // True when the event was set within `timeout` (and it is reset again); false on time-out or
    // after Interrupt.
    bool Wait(std::chrono::milliseconds timeout);
    bool WaitUntil(std::chrono::steady_clock::time_point until);
    // Wakes every present and later wait at once, each returning false.
    void Interrupt();
    bool Interrupted() const;

  private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_set = false;
    bool m_interrupted = false;
};

// The device a port number opens: $COMn, else /dev/ttyS(n-1).
std::string PortDeviceName(unsigned portnr);
// Where that name came from, for messages: "COM1" when the variable chose it, "" for the default.
std::string PortDeviceVariable(unsigned portnr);

class SerialPort {
  public:
    SerialPort();
    virtual ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens and configures port `portnr` (1..4): `parity` 'N', 'E' or 'O'; the line events of
    // `eventMask` are reported to `pPortOwner`. False when the device is missing or in use, or the
    // connection of a network link is refused or not made within a second (no message; OpenError
    // says why); a failed configuration step is reported to the owner and leaves the port open. The
    // line settings do not apply to a network link.
    bool Open(PortOwner* pPortOwner, unsigned portnr, int baud, char parity, int dataBits, int stopBits,
              std::uint32_t eventMask, int sendBufferSize);
    bool StartWatching();
    // Hands a block to the watch thread to send; does not wait for the transmission. A block longer
    // than the send buffer is cut to it.
    void Send(const std::uint8_t* bytes, int length);

    // Stops the watch thread and closes the port (the destructor does the same).
    void Close();
    bool IsOpen() const;
    // What the last Open reached, and why it failed ("" when it did not).
    LinkKind Kind() const { return m_kind; }
    const std::string& OpenError() const { return m_openError; }
    bool Watching() const { return m_watching; }
    // Watch thread, while the owner handles RxData: when the bytes handed on were seen to arrive (the
    // port woke for them), not when the owner got them.
    std::chrono::steady_clock::time_point Arrival() const { return m_arrival; }
    // True once the device hung up (unplugged, its far side gone) or a read or write on it failed,
    // until the next Open. The reply event is set when it happens, so a wait for a reply ends at once.
    bool Failed() const { return m_failed; }
    // The owner gives the device up (a stream it can no longer follow): as if it had gone away.
    void GiveUp() { Fail(); }

    // The reply event, for the one request in flight: cleared before the request goes out; a wait
    // returns true when a burst of input has been handed to the owner (or the port failed) within
    // `timeout`; StopWaiting ends every present and later wait at once (the exchange is stopping).
    // A port that failed before the request keeps the event set: Fail sets the flag before the
    // event, so either its Set comes after this Reset or the flag is already seen here.
    void ExpectReply() {
        m_replyEvent.Reset();
        if (m_failed) m_replyEvent.Set();
    }
    bool WaitForInput(std::chrono::milliseconds timeout) { return m_replyEvent.Wait(timeout); }
    bool WaitForInputUntil(std::chrono::steady_clock::time_point until) {
        return m_replyEvent.WaitUntil(until);
    }
    void StopWaiting() { m_replyEvent.Interrupt(); }
    bool Interrupted() const { return m_replyEvent.Interrupted(); }

  private:
    ReplyEvent m_replyEvent;
    void StopWatching();
    void WatchThread();
    // False when the far side of a connection has closed it.
    bool DrainInput();
    void FlushOutput();
    void ShowPortError(const char* operation, int error);
    void Notify(PortMessage message, const std::uint8_t* bytes, int length);
    void Fail();
    int Connect(const LinkAddress& link);

    int m_sendLength = 1;
    int m_hComm = -1;
    std::thread m_watchThread;
    mutable std::mutex m_lock;  // every use of m_hComm and the send buffer
    std::atomic<bool> m_watching{false};
    std::atomic<bool> m_failed{false};
    std::mutex m_startMutex;
    std::condition_variable m_started;
    int m_hSendEvent = -1;  // eventfd
    int m_hStopEvent = -1;  // eventfd
    PortOwner* m_pOwnerWnd = nullptr;
    unsigned m_portNumber = 0;
    std::vector<std::uint8_t> m_sendBuffer;
    std::uint32_t m_eventMask = 0;
    int m_sendBufferSize = 0;
    LinkKind m_kind = LinkKind::Serial;
    std::string m_openError;
    std::chrono::steady_clock::time_point m_arrival{};  // watch thread only
};

}  // namespace sim
