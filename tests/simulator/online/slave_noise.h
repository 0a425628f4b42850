#pragma once
// A troubled line and troubled stations for the test slave (FakeSlave::SetFate): seeded noise, each
// request's reply spoiled (one byte, so its CRC fails), lost, or answered "busy" (exception 6) by a
// percentage, for a time from the first request; and stations that go away for a while and come back
// (switched off, restarted). Repeatable: the same seed and requests give the same fates.

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

#include "tests/simulator/online/fake_slave.h"

namespace sim::test {

class SlaveNoise {
  public:
    using Clock = std::chrono::steady_clock;
    using Fate = FakeSlave::Fate;

    struct Percentages {
        int corrupt = 0, drop = 0, busy = 0;
    };

    // Noise for `duration` from the first request (a duration of 0: none).
    SlaveNoise(unsigned seed, Percentages noise, std::chrono::milliseconds duration)
        : m_random(seed), m_noise(noise), m_duration(duration) {}

    // `station` does not answer from `after` (from the first request) for `away`.
    void Away(int station, std::chrono::milliseconds after, std::chrono::milliseconds away) {
        m_away[station] = {after, away};
    }

    Fate Next(const std::vector<std::uint8_t>& request) {
        std::lock_guard lock(m_mutex);
        const Clock::time_point now = Clock::now();
        if (!m_start) m_start = now;
        const auto since = now - *m_start;
        if (const auto away = m_away.find(request[0]); away != m_away.end())
            if (since >= away->second.after && since < away->second.after + away->second.length) return Fate::Drop;
        ++m_requests;
        if (since >= m_duration) return Fate::Answer;
        const int roll = std::uniform_int_distribution<int>(0, 99)(m_random);
        Fate fate = Fate::Answer;
        if (roll < m_noise.corrupt)
            fate = Fate::Corrupt;
        else if (roll < m_noise.corrupt + m_noise.drop)
            fate = Fate::Drop;
        else if (roll < m_noise.corrupt + m_noise.drop + m_noise.busy)
            fate = Fate::Busy;
        if (fate != Fate::Answer) ++m_spoiled;
        return fate;
    }

    FakeSlave::FateFn Fn() {
        return [this](const std::vector<std::uint8_t>& request) { return Next(request); };
    }
    // Requests of answering stations seen, and how many of them the noise spoiled.
    long Requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    long Spoiled() const {
        std::lock_guard lock(m_mutex);
        return m_spoiled;
    }

  private:
    struct Window {
        std::chrono::milliseconds after{}, length{};
    };
    mutable std::mutex m_mutex;
    std::mt19937 m_random;
    Percentages m_noise;
    std::chrono::milliseconds m_duration;
    std::map<int, Window> m_away;
    std::optional<Clock::time_point> m_start;
    long m_requests = 0, m_spoiled = 0;
};

}  // namespace sim::test
