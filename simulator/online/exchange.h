#pragma once
// ExchangeThread: binds the PLC driver, opens the port, then polls the PLC registers of the shown
// screen over and over and sends the queued writes between two reads. It never touches the panel
// memory or a window: replies go to the environment's inbox, and what must be shown is posted to the
// window thread, the exchange waiting where a message box waits (a stop wakes that wait).

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "simulator/memory/reply_inbox.h"
#include "simulator/memory/write_queue.h"
#include "simulator/online/comm_log.h"
#include "simulator/online/driver_binding.h"
#include "simulator/online/serial_port.h"
#include "simulator/project/plc_link.h"
#include "simulator/project/poll_list.h"

namespace sim {

// What the exchange needs from the program around it.
class ExchangeEnvironment {
  public:
    virtual ~ExchangeEnvironment() = default;
    // Runs `work` on the window thread, in the order posted (Host::Post).
    virtual void Post(std::function<void()> work) = 0;
    // Window thread: a message box with a fixed text, returning when it is answered.
    virtual void MessageBox(const std::string& text) = 0;
    // Window thread: create the hidden online status window, show it with the settings, hide it.
    virtual void CreateOnlineStatus(const PortSettings& settings) = 0;
    virtual void ShowLinkFailure(const PortSettings& settings) = 0;
    virtual void HideLinkFailure() = 0;
    // Exchange thread: the panel image area a PLC area of link 1 is kept in ("" for none); the area
    // converter, which is safe to call from any thread.
    virtual std::string ImageAreaName(const std::string& plcArea) = 0;
    // Exchange thread: a decoded reply for the window thread to write into memory.
    virtual void StoreReply(ReplyStore store) = 0;
};

struct ExchangeOptions {
    PlcLink link;                    // PLC 1 of the project settings
    std::string driverFolder = ".";  // holds plcdrv/
    std::string commLogPath;         // every frame sent and received, when not empty
};

class ExchangeThread : private PortOwner {
  public:
    // `ReplyText` never holds more than this many hexadecimal digits (two frames of the longest
    // Modbus RTU size); bytes beyond are dropped, so a flooding line cannot grow it and the reply
    // then fails its checks.
    static constexpr std::size_t kReplyTextLimit = 1024;
    static constexpr int kRequestBytes = PLC_DRIVER_REQUEST_BYTES;
    static constexpr std::chrono::milliseconds kPassSleep{5};

    ExchangeThread(ExchangeEnvironment& environment, WriteQueue& queue);
    ~ExchangeThread();
    ExchangeThread(const ExchangeThread&) = delete;
    ExchangeThread& operator=(const ExchangeThread&) = delete;

    void Start(ExchangeOptions options);
    // Asks the thread to stop, wakes any wait of it (reply, delay, a message box it waits on) and
    // joins it. Safe on the window thread while the exchange waits for it.
    void Stop();

    // Window thread: installs a list built aside, count included, under ExchangeLock. A pass under
    // way goes on with the new list from its current index.
    void InstallPollList(const PollList& list);

    struct Counters {
        long passes = 0;
        long readsDecoded = 0;
        long writesAcknowledged = 0;
        long timeouts = 0;
        long badReplies = 0;
        long linkFailures = 0;
    };
    Counters GetCounters() const;
    // Entries of the installed poll list.
    int PollCount() const;
    bool LinkDown() const { return m_linkDown; }
    // True once the binding phase has finished and the loop runs.
    bool Exchanging() const { return m_exchanging; }
    bool Finished() const { return m_finished; }
    // The reply text as it stands (tests).
    std::string ReplyTextCopy() const;

  private:
    void Run();
    bool Bind();
    void Loop();
    bool ReadStep(int i);
    void WriteStep();
    bool Exchange(const std::uint8_t* request, int length, bool* timedOut);
    void Store(const std::string& plcArea, std::int32_t address, const std::uint8_t* values, int count);
    void RaiseLinkFailure();
    void ClearLinkFailure();
    // Runs `work` on the window thread and waits until it ran or the exchange is stopped.
    void OnWindowThread(std::function<void()> work);
    void Message(const std::string& text);
    // Sleeps unless stopped; false when stopped.
    bool Pause(std::chrono::milliseconds time);
    bool Stopping() const { return m_stop; }

    void AppendReply(const std::uint8_t* bytes, int length);
    std::string TakeReplyText();
    void ClearReplyText();

    void OnPortMessage(PortMessage message, const std::uint8_t* bytes, int length, unsigned port) override;
    void OnPortError(const std::string& text) override;

    ExchangeEnvironment& m_environment;
    WriteQueue& m_queue;
    ExchangeLock& m_lock;
    ExchangeOptions m_options;
    PortSettings m_settings;
    const DriverRow* m_row = nullptr;
    PlcDriver m_driver;
    std::unique_ptr<SerialPort> m_port;
    CommLog m_log;
    std::thread m_thread;

    // Guarded by ExchangeLock.
    std::unique_ptr<PollList> m_pollList;

    mutable std::mutex m_replyMutex;
    std::string m_replyText;

    // A wait of the exchange for work it posted to the window thread.
    struct WindowWait {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
        bool cancelled = false;
    };

    std::mutex m_stopMutex;
    std::shared_ptr<WindowWait> m_windowWait;  // guarded by m_stopMutex
    std::condition_variable m_stopped;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_linkDown{false};
    std::atomic<bool> m_exchanging{false};
    std::atomic<bool> m_finished{false};

    // Exchange thread only.
    int m_readFailures = 0;
    int m_timeouts = 0;
    int m_writeFailures = 0;
    std::unique_ptr<WriteRequest> m_head;

    mutable std::mutex m_countersMutex;
    Counters m_counters;
};

}  // namespace sim
