#pragma once
// A line in virtual time for the time rules of the request step: a clock that only moves when the
// step waits, and a line whose far side answers each request with bytes due at chosen moments. A wait
// moves the clock to the next byte due or to the end of the wait, whichever comes first, so a test of
// seconds of line time runs in microseconds, the same every time.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "simulator/online/exchange_clock.h"
#include "simulator/online/reply_line.h"

namespace sim::test {

class VirtualClock final : public ExchangeClock {
  public:
    ExchangeTime Now() const override { return m_now; }
    void Set(ExchangeTime time) { m_now = std::max(m_now, time); }
    // A wait moves the clock to its end at once.
    void WaitUntil(std::condition_variable&, std::unique_lock<std::mutex>&, ExchangeTime until) const override {
        m_now = std::max(m_now, until);
    }

  private:
    mutable ExchangeTime m_now = ExchangeTime() + std::chrono::hours(1);
};

// Bytes the far side puts on the line `after` the request went out.
struct Due {
    std::chrono::microseconds after;
    std::vector<std::uint8_t> bytes;
};

class SimulatedLine final : public ReplyLine {
  public:
    // Answers the `n`th request (from 0) with what comes back and when.
    using Answer = std::function<std::vector<Due>(int n, const std::vector<std::uint8_t>& request)>;

    SimulatedLine(VirtualClock& clock, Answer answer) : m_clock(clock), m_answer(std::move(answer)) {}

    struct Sent {
        ExchangeTime at;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Sent>& SentRequests() const { return m_sent; }

    std::vector<std::uint8_t> Send(const std::uint8_t* request, int length) override {
        std::vector<std::uint8_t> bytes(request, request + length);
        m_text.clear();
        const ExchangeTime now = m_clock.Now();
        for (Due& due : m_answer(static_cast<int>(m_sent.size()), bytes))
            m_due.push_back({now + due.after, std::move(due.bytes)});
        std::stable_sort(m_due.begin(), m_due.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        m_sent.push_back({now, bytes});
        return bytes;
    }
    bool WaitForInput(ExchangeTime until) override {
        if (m_due.empty() || m_due.front().first > until) {
            m_clock.Set(until);
            return false;
        }
        m_clock.Set(m_due.front().first);
        static const char digits[] = "0123456789ABCDEF";
        for (std::uint8_t byte : m_due.front().second) {
            m_text += digits[byte >> 4];
            m_text += digits[byte & 15];
        }
        m_lastByte = m_clock.Now();
        m_due.erase(m_due.begin());
        return true;
    }
    std::string ReplyText() const override { return m_text; }
    std::pair<std::string, std::string> TakeReply() override {
        std::string text;
        text.swap(m_text);
        return {text, text};
    }
    ExchangeTime LastByte() const override { return m_lastByte; }
    bool Failed() const override { return false; }
    bool Stopping() const override { return false; }

  private:
    VirtualClock& m_clock;
    Answer m_answer;
    std::vector<std::pair<ExchangeTime, std::vector<std::uint8_t>>> m_due;
    std::vector<Sent> m_sent;
    std::string m_text;
    ExchangeTime m_lastByte{};
};

// `bytes` paced one every `each` from `first` on.
inline std::vector<Due> Paced(const std::vector<std::uint8_t>& bytes, std::chrono::microseconds first,
                              std::chrono::microseconds each) {
    std::vector<Due> due;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        due.push_back({first + each * static_cast<long>(i), {bytes[i]}});
    return due;
}

}  // namespace sim::test
