#pragma once
// Work posted to the window thread from any thread, run there in the order posted. The hosts without an
// event loop of their own (headless, tests) keep one and run it at their points of calm.

#include <functional>
#include <mutex>
#include <vector>

namespace sim {

class PostedWork {
  public:
    // Any thread.
    void Post(std::function<void()> work) {
        std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(work));
    }

    // Window thread: runs what was posted, including work posted while it runs. Returns how many ran.
    int RunAll() {
        int ran = 0;
        while (true) {
            std::vector<std::function<void()>> batch;
            {
                std::lock_guard lock(m_mutex);
                if (m_pending.empty()) return ran;
                batch.swap(m_pending);
            }
            for (auto& work : batch) work();
            ran += static_cast<int>(batch.size());
        }
    }

  private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_pending;
};

}  // namespace sim
