#pragma once
// A small Modbus RTU slave on the master side of a pseudo-terminal, for the exchange tests. It can
// misbehave on purpose: stay silent, spoil the CRC, answer an exception, a wrong byte count, garbage,
// or flood the line.

#include <poll.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "drivers/p19a/protocol.h"

namespace sim::test {

class FakeSlave {
  public:
    enum class Mode { Normal, Silent, BadCrc, Exception, WrongCount, Garbage, Flood };

    FakeSlave(int fd, int station) : m_fd(fd), m_station(station) {
        m_thread = std::thread([this] { Run(); });
    }
    ~FakeSlave() {
        m_stop = true;
        m_thread.join();
    }

    void SetMode(Mode mode) { m_mode = mode; }
    // Each reply waits this long first (the line time of a slower link).
    void SetReplyDelay(std::chrono::microseconds delay) { m_delayUs = delay.count(); }
    // When the last write request arrived (steady clock), or the epoch when none did.
    std::chrono::steady_clock::time_point LastWriteSeen() const {
        return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(m_lastWrite.load()));
    }
    void SetHolding(int index, std::uint16_t value) {
        std::lock_guard lock(m_mutex);
        m_holding[static_cast<std::size_t>(index)] = value;
    }
    std::uint16_t Holding(int index) const {
        std::lock_guard lock(m_mutex);
        return m_holding[static_cast<std::size_t>(index)];
    }
    void SetCoil(int index, bool on) {
        std::lock_guard lock(m_mutex);
        m_coils[static_cast<std::size_t>(index)] = on;
    }
    bool Coil(int index) const {
        std::lock_guard lock(m_mutex);
        return m_coils[static_cast<std::size_t>(index)];
    }
    int Requests() const { return m_requests; }
    struct Seen {
        int function, address;
        bool operator==(const Seen&) const = default;
    };
    // Every request received, in order.
    std::vector<Seen> Log() const {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

  private:
    static constexpr int kSize = 512;

    void Run() {
        std::vector<std::uint8_t> frame;
        while (!m_stop) {
            pollfd in{m_fd, POLLIN, 0};
            if (poll(&in, 1, 20) <= 0 || !(in.revents & POLLIN)) continue;
            std::uint8_t buffer[256];
            ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n <= 0) continue;
            frame.insert(frame.end(), buffer, buffer + n);
            std::size_t need = FrameLength(frame);
            if (need == 0 || frame.size() < need) continue;
            std::vector<std::uint8_t> request(frame.begin(), frame.begin() + static_cast<long>(need));
            frame.clear();
            ++m_requests;
            {
                std::lock_guard lock(m_mutex);
                m_seen.push_back({request[1], request[2] << 8 | request[3]});
            }
            if (request[1] >= 0x05) m_lastWrite = std::chrono::steady_clock::now().time_since_epoch().count();
            if (m_delayUs > 0) std::this_thread::sleep_for(std::chrono::microseconds(m_delayUs.load()));
            Answer(request);
        }
    }

    static std::size_t FrameLength(const std::vector<std::uint8_t>& f) {
        if (f.size() < 2) return 0;
        switch (f[1]) {
            case 0x0F:
            case 0x10:
                return f.size() < 7 ? 0 : 9u + f[6];
            case 0x16:
                return 10;
            default:
                return 8;
        }
    }

    void Send(std::vector<std::uint8_t> body, bool spoilCrc = false) {
        std::uint16_t crc = p19a_crc16(body.data(), body.size());
        body.push_back(static_cast<std::uint8_t>(crc & 0xFF));
        body.push_back(static_cast<std::uint8_t>((crc >> 8) ^ (spoilCrc ? 0x55 : 0)));
        [[maybe_unused]] ssize_t n = write(m_fd, body.data(), body.size());
    }

    void Answer(const std::vector<std::uint8_t>& q) {
        Mode mode = m_mode;
        if (mode == Mode::Silent || q[0] != m_station) return;
        if (mode == Mode::Garbage) {
            const std::uint8_t junk[] = {0xFF, 0x00, 0x13, 0x37, 0x42};
            [[maybe_unused]] ssize_t n = write(m_fd, junk, sizeof junk);
            return;
        }
        if (mode == Mode::Flood) {
            std::vector<std::uint8_t> junk(3000, 0xA5);
            [[maybe_unused]] ssize_t n = write(m_fd, junk.data(), junk.size());
            return;
        }
        std::uint8_t fc = q[1];
        if (mode == Mode::Exception) {
            Send({q[0], static_cast<std::uint8_t>(fc | 0x80), 0x02});
            return;
        }
        int address = q[2] << 8 | q[3];
        int quantity = q[4] << 8 | q[5];
        std::lock_guard lock(m_mutex);
        std::vector<std::uint8_t> reply = {q[0], fc};
        switch (fc) {
            case 0x01:
            case 0x02: {
                int bytes = (quantity + 7) / 8;
                reply.push_back(static_cast<std::uint8_t>(mode == Mode::WrongCount ? bytes + 1 : bytes));
                for (int b = 0; b < bytes; ++b) {
                    std::uint8_t v = 0;
                    for (int j = 0; j < 8 && 8 * b + j < quantity; ++j)
                        if (address + 8 * b + j < kSize &&
                            m_coils[static_cast<std::size_t>(address + 8 * b + j)])
                            v |= static_cast<std::uint8_t>(1 << j);
                    reply.push_back(v);
                }
                break;
            }
            case 0x03:
            case 0x04:
                reply.push_back(static_cast<std::uint8_t>(2 * quantity - (mode == Mode::WrongCount ? 2 : 0)));
                for (int r = 0; r < quantity; ++r) {
                    std::uint16_t v =
                        address + r < kSize ? m_holding[static_cast<std::size_t>(address + r)] : 0;
                    reply.push_back(static_cast<std::uint8_t>(v >> 8));
                    reply.push_back(static_cast<std::uint8_t>(v & 0xFF));
                }
                break;
            case 0x05:
                m_coils[static_cast<std::size_t>(address % kSize)] = quantity == 0xFF00;
                reply.assign(q.begin(), q.end() - 2);
                break;
            case 0x06:
                m_holding[static_cast<std::size_t>(address % kSize)] = static_cast<std::uint16_t>(quantity);
                reply.assign(q.begin(), q.end() - 2);
                break;
            case 0x10:
                for (int r = 0; r < quantity; ++r)
                    m_holding[static_cast<std::size_t>((address + r) % kSize)] =
                        static_cast<std::uint16_t>(q[7 + 2 * r] << 8 | q[8 + 2 * r]);
                reply.assign(q.begin(), q.begin() + 6);
                break;
            case 0x16: {
                int andMask = q[4] << 8 | q[5], orMask = q[6] << 8 | q[7];
                auto& r = m_holding[static_cast<std::size_t>(address % kSize)];
                r = static_cast<std::uint16_t>((r & andMask) | (orMask & ~andMask));
                reply.assign(q.begin(), q.end() - 2);
                break;
            }
            default:
                reply = {q[0], static_cast<std::uint8_t>(fc | 0x80), 0x01};
        }
        Send(reply, mode == Mode::BadCrc);
    }

    int m_fd;
    int m_station;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<Mode> m_mode{Mode::Normal};
    std::atomic<int> m_requests{0};
    std::atomic<long long> m_delayUs{0};
    std::atomic<std::chrono::steady_clock::rep> m_lastWrite{0};
    mutable std::mutex m_mutex;
    std::array<std::uint16_t, kSize> m_holding{};
    std::array<bool, kSize> m_coils{};
    std::vector<Seen> m_seen;
};

}  // namespace sim::test
