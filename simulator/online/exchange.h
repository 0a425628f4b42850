#pragma once
// ExchangeThread: binds the PLC driver, opens the port, then polls the PLC registers of the shown
// screen over and over and sends the queued writes between two reads. It never touches the panel
// memory or a window: replies go to the environment's inbox, and what must be shown is posted to the
// window thread, the exchange waiting where a message box waits (a stop wakes that wait).
//
// The poll list is read in blocks (read_plan.h): neighbouring registers of one station with one
// request. A block a station refuses or does not answer is split, and what that shows, when it means
// it, is kept and asked again now and then (station_adaptation.h). Each station has its own link state
// (station_links.h): on a multi-drop line a station that stops answering is down alone. Each request is one RequestStep over the LinkTransport (send,
// collect the reply until it is whole or cut, decode, with the line's time rules on the injected
// clock); LinkPolicy turns its outcome into what happens next. A request the PLC refuses is dropped
// alone; a port that goes away is closed and opened again every second. The port may be a network
// link; a Modbus TCP link frames the driver's requests with an MBAP header on the way out and turns
// the replies back into the driver's frames (modbus_tcp_framing.h). Each read carries the write
// sequence it went out at, so the inbox keeps its reply off the cells written since (reply_inbox.h).
//
// Binding and the loop are in exchange.cpp; the reads, the writes and the request they share in
// exchange_reads.cpp, exchange_writes.cpp and exchange_request.cpp; the waits other threads end in
// ExchangeWaits, the one-off reads in OneOffReads and exchange_one_off.cpp.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "simulator/memory/reply_inbox.h"
#include "simulator/memory/write_queue.h"
#include "simulator/online/comm_log.h"
#include "simulator/online/driver_binding.h"
#include "simulator/online/exchange_clock.h"
#include "simulator/online/exchange_waits.h"
#include "simulator/online/link_policy.h"
#include "simulator/online/link_transport.h"
#include "simulator/online/one_off_reads.h"
#include "simulator/online/read_plan.h"
#include "simulator/online/request_step.h"
#include "simulator/online/station_adaptation.h"
#include "simulator/online/station_links.h"
#include "simulator/project/plc_family.h"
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
    // Exchange thread: a queued write was dropped unsent (the link is down); its cells (none when
    // `write.count` is 0) go back to the PLC's values, and `text` names it for the status window
    // ("write 0x 5 at station 1 = 1 not sent: the link is down").
    virtual void WriteNotSent(UnsentWrite write, const std::string& text) = 0;
    // Window thread: the stations of a multi-drop line that do not answer now, in order (none: all
    // answer); the status window names them.
    virtual void StationsDown(const std::vector<int>& stations) { (void)stations; }
};

struct ExchangeOptions {
    PlcLink link;                    // PLC 1 of the project settings
    std::string driverFolder = ".";  // holds plcdrv/
    std::string commLogPath;         // every frame sent and received, when not empty
    // Over a network link a pass starts no sooner than this after the last began (0: at once); a
    // queued write or one-off read starts it at once. A serial line polls as fast as it carries.
    std::chrono::milliseconds pollPeriod{50};
};

// Writes the exchange dropped without sending them, counted for the run; never sent later.
struct DroppedWrites {
    static constexpr std::size_t kKept = 8;
    long count = 0;
    std::deque<std::string> last;  // the latest, oldest first: "4x 10 at station 1: the link is down"
};

class ExchangeThread : private PlcReader {
  public:
    static constexpr int kRequestBytes = PLC_DRIVER_REQUEST_BYTES;
    // The sleep after a pass that sent nothing, so an empty list does not spin.
    static constexpr std::chrono::milliseconds kPassSleep{5};
    // A port that is missing or went away is tried again this often.
    static constexpr std::chrono::milliseconds kReopenPeriod{1000};

    // `clock` times every wait of the exchange (the steady clock in a running program).
    ExchangeThread(ExchangeEnvironment& environment, WriteQueue& queue,
                   const ExchangeClock& clock = SteadyExchangeClock());
    ~ExchangeThread();
    ExchangeThread(const ExchangeThread&) = delete;
    ExchangeThread& operator=(const ExchangeThread&) = delete;

    void Start(ExchangeOptions options);
    // Asks the thread to stop, wakes any wait of it (reply, delay, a message box it waits on) and
    // joins it. Safe on the window thread while the exchange waits for it.
    void Stop();

    // Window thread: installs a list built aside, count included, under ExchangeLock. The exchange
    // plans its reads from it before its next step; a pass under way goes on with the new plan from
    // its current index.
    void InstallPollList(const PollList& list);

    // Any thread: queues a one-off read, served before the next write step. The future is ready with
    // the values, or with the reason there are none (refused, no answer, link down, stopped).
    std::future<OneOffResult> RequestRead(const OneOffRead& read);

    // One snapshot of the counters (each counted atomically; the snapshot is not one instant).
    struct Counters {
        long passes = 0;
        long readsDecoded = 0;
        long writesAcknowledged = 0;
        long timeouts = 0;
        long badReplies = 0;
        long exceptions = 0;
        long linkFailures = 0;
        long portReopens = 0;
        long requests = 0;     // requests sent
        long discarded = 0;    // replies to an earlier request, told apart by their transaction id
        long lateReplies = 0;  // replies that came after their time-out, dropped
    };
    Counters GetCounters() const;
    DroppedWrites GetDroppedWrites() const;
    // What the exchange learned of the stations for the run (station_adaptation.h), one line each.
    std::vector<std::string> GetLearned() const;
    // Entries of the installed poll list.
    int PollCount() const;
    bool LinkDown() const { return m_linkDown; }
    // The stations of a multi-drop line that do not answer now (station_links.h).
    std::vector<int> DownStations() const;
    // True once the binding phase has finished and the loop runs.
    bool Exchanging() const { return m_exchanging; }
    bool Finished() const { return m_finished; }
    // The reply text as it stands (tests).
    std::string ReplyTextCopy() const;

  private:
    enum class StepEnd { Done, Skipped, Stopped, PortLost };
    // Whether a read's failures count against the link: an entry's do; a block of several entries is
    // split instead, and only its answers count (they bring the link up).
    // Probe: one request, no retry, to a station that is down, judged whatever comes back; Once: one
    // request, no retry, only an answer judged (a learned split asked again).
    enum class Judging { ByPolicy, AnswersOnly, Probe, Once };
    struct ReadResult {
        StepEnd end = StepEnd::Skipped;
        int exception = 0;
        Outcome outcome = Outcome::Answer;
        std::uint64_t readAt = 0;  // the write sequence the request went out at (reply_inbox.h)
        std::int32_t address = 0;  // as the driver left it
        int bytes = 0;
        std::uint8_t values[PLC_DRIVER_VALUE_BYTES] = {};
    };
    struct WriteResult {
        StepEnd end = StepEnd::Skipped;
        int exception = 0;
        Outcome outcome = Outcome::Answer;
        std::string why;  // a write given up unsent or unanswered: why (empty when refused or done)
    };
    // What a read and a write do not share in a request and its retries (exchange_request.cpp).
    struct RequestKind {
        const char* verb = "";     // "read", "write": how the comm log names the request
        int station = 0;
        const char* givenUp = "";  // "skipped", "dropped": what became of it after its retries
        // Builds the driver's request into the buffer: its length, 0 when the driver builds none.
        std::function<int(std::uint8_t* request)> build;
        // Decodes a reply that is not an exception: true when it is the answer. `last`: the last turn.
        std::function<bool(const std::string& reply, bool last)> decode;
        std::function<void()> noRequest;     // the driver built none: says so
        std::function<std::string()> named;  // "4x 10 at station 1", as the request went out
    };
    struct RequestEnd {
        StepEnd end = StepEnd::Skipped;
        int exception = 0;
        Outcome outcome = Outcome::Answer;
    };

    // Binding and the loop (exchange.cpp).
    void Run();
    bool Bind();
    void Loop();
    bool PortReady();
    void PortLost();
    void ReportPortMissing(const std::string& device);
    bool OpenPort();
    // The time rules of the open link: its speed, its kind, the project's reply time-out.
    LineTiming TimingOfLink() const;
    void RefreshPlan(bool force);
    void RaiseLinkFailure();
    void ClearLinkFailure();
    void Apply(LinkChange change);
    void OnPortError(const std::string& text);
    // Runs `work` on the window thread and waits until it ran or the exchange is stopped.
    void OnWindowThread(std::function<void()> work);
    void Message(const std::string& text);
    bool Stopping() const { return m_waits.Stopping(); }

    // One request and its retries, judged by the link policy (exchange_request.cpp).
    RequestEnd Request(const RequestKind& kind, Judging judging);
    // One request step (request_step.h); `decode` judges a reply that is not an exception. Stopped or
    // PortLost when neither outcome can be had.
    std::optional<RequestStep::Result> Transact(const std::uint8_t* request, int length,
                                                const std::function<bool(const std::string&)>& decode,
                                                StepEnd* why);
    Verdict Judge(int station, Outcome outcome);
    // Says in the comm log and the status window which stations went down or came back.
    void NoteStations();
    void LogOnce(const std::string& key, const std::string& what);

    // Reads (exchange_reads.cpp).
    void ReadStep(std::size_t k);
    // Reads a down station's block with one request, when its turn has come.
    void ReadDownStation(const ReadBlock& block);
    // Asks one learned split again when its time has come.
    void ReprobeStep();
    bool StoreBlock(const ReadBlock& block, const ReadResult& result);
    // Reads a block, halving it while the station refuses it; true when every entry was read.
    bool ReadBlockOrSplit(const ReadBlock& block);
    // Between two requests of a split: the writes and one-off reads waiting; false when the exchange
    // stops or the port went away.
    bool ServeBetween();
    bool ReadEntry(const PollEntry& entry);
    void ReadBlockOneByOne(const std::string& area, std::int32_t address, int station, std::int32_t link);
    ReadResult ReadOnce(const std::string& area, std::int32_t address, int station, int count,
                        Judging judging = Judging::ByPolicy);
    // A decoded read in the panel image's layout, as `link`'s values, into `out` or (without) to the
    // window thread.
    bool Store(const std::string& plcArea, const ReadResult& read, std::int32_t station, ReplyStore* out,
               std::int32_t link = 1);
    // Says in the comm log, once, what the station adaptation learned since, and keeps it for the status.
    void SayLearned();
    void ServeOneOffReads();
    // One one-off read, in parts a request can carry (exchange_one_off.cpp).
    void ReadOneOff(const OneOffRead& read, OneOffResult& answer);
    bool ReadNow(const std::string& area, std::int32_t address, std::int32_t station, std::int32_t count,
                 std::chrono::milliseconds wait, ReplyStore& out) override;
    void WriteQueued() override { m_waits.Wake(); }

    // Writes (exchange_writes.cpp).
    void WriteStep();
    StepEnd WriteHead();
    std::string WriteDownReason(int station) const;
    WriteResult WriteOnce(const std::string& area, std::int32_t address, int station, int count,
                          const std::uint8_t* data);
    WriteResult WriteBitByRegister(const std::string& area, std::int32_t address, int station,
                                   std::uint8_t bit);
    // A write not sent: named, counted, and its cells given back the PLC's values.
    void DropWrite(const WriteRequest& write, const std::string& why, bool logged = false);

    ExchangeEnvironment& m_environment;
    WriteQueue& m_queue;
    ExchangeLock& m_lock;
    ExchangeOptions m_options;
    PortSettings m_settings;
    const DriverRow* m_row = nullptr;
    const FamilyRules* m_rules = nullptr;
    PlcDriver m_driver;
    const ExchangeClock& m_clock;
    CommLog m_log;
    LinkTransport m_transport;
    RequestStep m_step;
    ExchangeWaits m_waits;
    OneOffReads m_oneOff;
    std::thread m_thread;

    // Guarded by ExchangeLock.
    std::unique_ptr<PollList> m_pollList;
    unsigned m_listGeneration = 0;  // counts the installs

    std::atomic<bool> m_linkDown{false};
    std::atomic<bool> m_exchanging{false};
    std::atomic<bool> m_finished{false};

    // Exchange thread only.
    StationLinks m_links;
    bool m_portOpen = false;
    ExchangeTime m_nextOpen{};
    std::unique_ptr<WriteRequest> m_head;
    StationAdaptation m_adaptation;
    std::set<std::string> m_learnedSaid;  // lines of m_adaptation.Learned() said in the comm log
    std::vector<ReadBlock> m_plan;
    unsigned m_planGeneration = ~0u;
    bool m_planStale = false;  // a split changed what may share a request: plan again after the pass
    std::set<std::string> m_loggedOnce;       // comm-log lines written once per run
    std::set<std::string> m_portErrorsShown;  // port error texts already shown (any thread)
    std::mutex m_portErrorMutex;

    struct AtomicCounters {
        std::atomic<long> passes{0}, readsDecoded{0}, writesAcknowledged{0}, linkFailures{0}, portReopens{0};
    };
    AtomicCounters m_counters;

    mutable std::mutex m_droppedMutex;
    DroppedWrites m_dropped;             // guarded by m_droppedMutex
    std::vector<std::string> m_learned;  // guarded by m_droppedMutex: a copy for other threads
    std::vector<int> m_downStations;     // guarded by m_droppedMutex
};

}  // namespace sim
