#pragma once
// The hand-over of PLC writes from the window thread to the exchange thread: a fixed queue of 64
// WriteRequests guarded by ExchangeLock, which also guards the exchange's poll list.
//
// The window thread appends (online mode only); the exchange thread copies the head, removes it, or
// discards everything while the PLC link is down. The lock is held only for those short copies.
//
// The queue also counts the panel's writes: each request appended, and each value the panel writes
// into a PLC cell without a request, takes the next write sequence number. A read the exchange sends
// carries the number every write up to which has left the queue (SentSequence), so the reply inbox
// can tell the cells written since, which the reply must not undo (reply_inbox.h).

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/memory/reply_inbox.h"

namespace sim {

// One lock shared by the write queue and the poll list. A plain mutex: it is held only for copies,
// never while a driver runs or a reply is awaited.
class ExchangeLock {
  public:
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    bool try_lock() { return m_mutex.try_lock(); }

  private:
    std::mutex m_mutex;
};

struct WriteRequest {
    static constexpr std::size_t kAreaBytes = 24;  // longest PLC area name is 9 characters; room to spare
    static constexpr std::size_t kDataBytes = 1500;

    std::array<char, kAreaBytes> area{};  // zero-terminated PLC area name
    std::int32_t address = 0;             // start address (the resolved index)
    std::int32_t station = 0;
    std::int32_t count = 0;      // 16-bit words for a word write; 1 for a bit write
    std::int32_t plcNumber = 0;  // the address group's link, 1 or 2
    std::uint64_t sequence = 0;  // the write sequence number, given by Append
    // A bit write holds 0 or 1 in the first byte; a word write each word low byte first.
    std::array<std::uint8_t, kDataBytes> data{};

    // Stores `name` as the area; refuses (and leaves the area unchanged) a name that does not fit.
    bool SetArea(std::string_view name);
    std::string_view AreaName() const;
};

// Reads of PLC registers asked for once by the window thread (a recipe read from the PLC), answered by
// the exchange, which installs itself here while it runs.
class PlcReader {
  public:
    virtual ~PlcReader() = default;
    // Window thread: reads `count` units of PLC area `area` from `address` on at `station`, waiting at
    // most `wait`. True with the values in `out` (the panel image's layout, to be written by the
    // caller); false when there are none, after a message saying why has been posted.
    virtual bool ReadNow(const std::string& area, std::int32_t address, std::int32_t station,
                         std::int32_t count, std::chrono::milliseconds wait, ReplyStore& out) = 0;
    // Window thread, after a write was queued: the exchange may be waiting for its next pass.
    virtual void WriteQueued() {}
};

class WriteQueue {
  public:
    static constexpr int kCapacity = 64;

    enum class AppendResult { Appended, ReplacedLast, RefusedOffline };

    explicit WriteQueue(ExchangeLock& lock);

    // Requests are accepted only in online mode; offline every write stays in the register image.
    void SetOnline(bool online);
    bool IsOnline() const;

    // Project opened: every field zeroed, count 0.
    void Reset();

    // Window thread. A full queue keeps its count and the new request replaces the last one. The request
    // takes the next write sequence number, and the append observer hears of it.
    AppendResult Append(const WriteRequest& request);
    // Window thread: the next write sequence number, for a value written into a PLC cell that no
    // request carries (yet).
    std::uint64_t NextSequence();
    // Exchange thread, as a read goes out: the number every write up to which has left the queue (sent,
    // or dropped); a reply to that read cannot know the writes numbered above it.
    std::uint64_t SentSequence() const;
    // Window thread: told of every request appended, with its write sequence number (value access notes
    // its cells for the reply inbox); empty for none.
    using AppendObserver = std::function<void(const WriteRequest&, std::uint64_t sequence)>;
    void SetAppendObserver(AppendObserver observer) { m_appendObserver = std::move(observer); }

    // Exchange thread. Copies the head into `out`; false (and `out` untouched) when the queue is empty.
    bool CopyHead(WriteRequest& out) const;
    // Exchange thread. Moves every later request up one place, whole; false when the queue is empty.
    bool RemoveHead();
    // Exchange thread, while the link is down.
    void DiscardAll();

    int Count() const;

    // The lock the queue shares with the exchange's poll list.
    ExchangeLock& Lock() const { return m_lock; }

    // Window thread: the running exchange's reader, or nullptr (offline, or no exchange running).
    void SetReader(PlcReader* reader) { m_reader = reader; }
    PlcReader* Reader() const { return m_reader; }

  private:
    ExchangeLock& m_lock;
    bool m_online = false;
    PlcReader* m_reader = nullptr;
    int m_count = 0;
    std::uint64_t m_sequence = 0;  // the last write sequence number given
    AppendObserver m_appendObserver;
    // About 98 KB: kept off the owner's stack and allocated once.
    std::unique_ptr<std::array<WriteRequest, kCapacity>> m_requests;
};

}  // namespace sim
