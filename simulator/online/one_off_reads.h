#pragma once
// Reads asked for once, outside the poll list (a recipe read from the PLC): queued by any thread, served
// by the exchange thread between two steps, each answered through its future.

#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>

#include "simulator/memory/reply_inbox.h"

namespace sim {

struct OneOffRead {
    std::string area;  // PLC area name, as a part's configuration writes it
    std::int32_t address = 0;
    std::int32_t station = 1;
    std::int32_t count = 1;
};

struct OneOffResult {
    bool ok = false;
    std::string error;  // why not, when not ok
    ReplyStore store;   // the values in the panel image's layout, for the window thread to write
};

class OneOffReads {
  public:
    struct Pending {
        OneOffRead read;
        std::promise<OneOffResult> done;
    };

    // Any thread: queues `read` for the exchange; when no exchange will serve it (`running` false, or
    // the exchange has ended) the future is ready at once with the reason.
    std::future<OneOffResult> Add(const OneOffRead& read, bool running);
    // Exchange thread: the oldest read waiting, if any.
    std::optional<Pending> Take();
    // Fails every read waiting with `why`; with `close`, later ones fail at once (the exchange ended).
    void FailAll(const std::string& why, bool close);

  private:
    std::mutex m_mutex;
    std::deque<Pending> m_waiting;  // guarded by m_mutex
    bool m_closed = false;          // guarded by m_mutex
};

}  // namespace sim
