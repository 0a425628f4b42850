#pragma once
// A small Modbus RTU slave on the master side of a pseudo-terminal, for the exchange tests and, as the
// plant_slave program, for hmisim runs. It behaves as slaves in a plant do: several stations, each with
// its own memory and number of coils, functions it does not have (FC22), exceptions to chosen writes,
// registers it does not have inside a range (refused with exception 2 or 4, or not answered), fewer
// registers a request than the protocol allows (exception 3), replies paced byte by byte at a slow line's
// speed or split by a gap, or delayed by the line time of request and reply. It can also misbehave on
// purpose: stay silent, spoil the CRC, answer an exception, a wrong byte count, garbage, or flood. It serves
// Modbus TCP as well (MBAP framing) on a connected socket, and can answer there with a stale
// transaction id first.

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "drivers/p19a/protocol.h"

namespace sim::test {

class FakeSlave {
  public:
    enum class Mode { Normal, Silent, BadCrc, Exception, WrongCount, Garbage, Flood, StaleTransaction };
    enum class Framing { Rtu, ModbusTcp };
    // What becomes of one request on a troubled line or station (SetFate): answered, answered with one
    // byte spoiled (its CRC fails), lost, or answered "busy" (exception 6).
    enum class Fate { Answer, Corrupt, Drop, Busy };
    using FateFn = std::function<Fate(const std::vector<std::uint8_t>& request)>;
    static constexpr int kSize = 512;

    struct Seen {
        int function, address;
        bool operator==(const Seen&) const = default;
    };

    // Serves `station` (more with AddStation) on `fd`. `reopen`, when given, is called after the line
    // hung up and returns the new descriptor (or -1 to try again later).
    FakeSlave(int fd, int station, std::function<int()> reopen = nullptr, Framing framing = Framing::Rtu)
        : m_fd(fd), m_first(station), m_reopen(std::move(reopen)), m_framing(framing) {
        m_stations[station];
        m_thread = std::thread([this] { Run(); });
    }
    ~FakeSlave() {
        m_stop = true;
        m_thread.join();
        if (m_reopen && m_fd >= 0) close(m_fd);
    }

    void AddStation(int station) {
        std::lock_guard lock(m_mutex);
        m_stations[station];
    }
    // Coils and discrete inputs 0 .. count-1 exist; a read past them is refused with exception 2.
    void SetCoilCount(int count, int station = 0) {
        std::lock_guard lock(m_mutex);
        At(station).coilCount = count;
    }
    // A function the slave does not have: exception 1 (illegal function).
    void RefuseFunction(int function) {
        std::lock_guard lock(m_mutex);
        m_refusedFunctions.insert(function);
    }
    // A holding register the slave does not have: a read that covers it is refused with `code`
    // (exception 2, illegal data address; 4, slave device failure, as some devices answer), or, with
    // code 0, not answered at all.
    void RemoveHolding(int address, int code = 2) {
        std::lock_guard lock(m_mutex);
        m_missingHolding[address] = code;
    }
    // The most registers one read request (FC03, FC04) may ask for; more is refused with exception 3
    // (illegal data value), as small devices do. 0: the protocol's 125.
    void SetRegisterLimit(int registers) { m_registerLimit = registers; }
    // A write whose first holding register or coil is `address` is refused with `code`.
    void RefuseWriteAt(int address, int code) {
        std::lock_guard lock(m_mutex);
        m_refusedWrites[address] = code;
    }

    void SetMode(Mode mode) { m_mode = mode; }
    // Each reply waits this long first (the line time of a slower link).
    void SetReplyDelay(std::chrono::microseconds delay) { m_delayUs = delay.count(); }
    // Each reply comes when a line of `baud` (10 bits a character) would have carried the request, the
    // 3.5 characters of silence that end it, and the reply.
    void SetLineTime(int baud) { m_lineBaud = baud; }
    // Each request takes the time it takes on a line of `baud` to come in: its bytes are read no faster
    // than the line would bring them, from its first on, and the rest waits in the line meanwhile.
    void SetRequestLineTime(int baud) { m_requestCharacterUs = baud > 0 ? 10'000'000 / baud : 0; }
    // Each reply byte takes the time it takes on a line of `baud` (10 bits a character).
    void SetBaud(int baud) { m_byteUs = baud > 0 ? 10'000'000 / baud : 0; }
    // Each reply is cut after `bytes` bytes and its rest sent `gap` later (0 bytes: no cut).
    void SetGap(int bytes, std::chrono::milliseconds gap) {
        m_gapAfter = bytes;
        m_gapMs = gap.count();
    }
    // When the last write request arrived (steady clock), or the epoch when none did.
    std::chrono::steady_clock::time_point LastWriteSeen() const {
        return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(m_lastWrite.load()));
    }
    void SetHolding(int index, std::uint16_t value, int station = 0) {
        std::lock_guard lock(m_mutex);
        At(station).holding[static_cast<std::size_t>(index)] = value;
    }
    std::uint16_t Holding(int index, int station = 0) const {
        std::lock_guard lock(m_mutex);
        return At(station).holding[static_cast<std::size_t>(index)];
    }
    void SetCoil(int index, bool on, int station = 0) {
        std::lock_guard lock(m_mutex);
        At(station).coils[static_cast<std::size_t>(index)] = on;
    }
    bool Coil(int index, int station = 0) const {
        std::lock_guard lock(m_mutex);
        return At(station).coils[static_cast<std::size_t>(index)];
    }
    int Requests() const { return m_requests; }
    // When each request arrived (steady clock), in order.
    std::vector<std::chrono::steady_clock::time_point> Arrivals() const {
        std::lock_guard lock(m_mutex);
        return m_arrivals;
    }
    // Closes the connection it serves (a network link dropped); with `reopen` it then waits for the next.
    void Drop() { m_drop = true; }
    // The quantity (count) field of every request received, in order.
    std::vector<int> Quantities() const {
        std::lock_guard lock(m_mutex);
        return m_quantities;
    }
    // Every request received, in order.
    std::vector<Seen> Log() const {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }
    // Chooses the fate of each request of a served station (slave_noise.h); none: every one is answered.
    void SetFate(FateFn fate) {
        std::lock_guard lock(m_mutex);
        m_fate = std::move(fate);
    }
    // The station of every request received, in order (with Log()).
    std::vector<int> Stations() const {
        std::lock_guard lock(m_mutex);
        return m_stationsSeen;
    }
    // Called after every request answered, with the request (the plant_slave program logs them).
    void SetObserver(std::function<void(const std::vector<std::uint8_t>&, bool refused)> observer) {
        std::lock_guard lock(m_mutex);
        m_observer = std::move(observer);
    }

  private:
    struct Memory {
        std::array<std::uint16_t, kSize> holding{};
        std::array<bool, kSize> coils{};
        int coilCount = kSize;
    };

    Memory& At(int station) { return m_stations[station == 0 ? m_first : station]; }
    const Memory& At(int station) const { return m_stations.at(station == 0 ? m_first : station); }

    void Run() {
        std::vector<std::uint8_t> frame;
        while (!m_stop) {
            if (m_fd < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (m_reopen) m_fd = m_reopen();
                continue;
            }
            if (m_drop.exchange(false) && m_reopen) {
                close(m_fd);
                m_fd = -1;
                frame.clear();
                continue;
            }
            pollfd in{m_fd, POLLIN, 0};
            int ready = poll(&in, 1, 20);
            if (ready > 0 && !(in.revents & POLLIN) && (in.revents & (POLLHUP | POLLERR)) && m_reopen) {
                close(m_fd);
                m_fd = -1;
                frame.clear();
                continue;
            }
            if (ready <= 0 || !(in.revents & POLLIN)) continue;
            std::uint8_t buffer[256];
            ssize_t n = m_requestCharacterUs > 0 ? ReadPaced(buffer, sizeof buffer, frame.empty())
                                                 : read(m_fd, buffer, sizeof buffer);
            if (n == 0 && m_reopen) {
                close(m_fd);  // the master closed the connection
                m_fd = -1;
                frame.clear();
                continue;
            }
            if (n <= 0) continue;
            frame.insert(frame.end(), buffer, buffer + n);
            std::vector<std::uint8_t> request;
            if (m_framing == Framing::ModbusTcp) {
                // MBAP header, then unit id and PDU: answered as the RTU frame of unit and PDU.
                if (frame.size() < 7) continue;
                const std::size_t whole = 6u + static_cast<std::size_t>(frame[4] << 8 | frame[5]);
                if (frame.size() < whole) continue;
                m_transaction = frame[0] << 8 | frame[1];
                request.assign(frame.begin() + 6, frame.begin() + static_cast<long>(whole));
                request.push_back(0);  // room for the CRC the RTU frame would carry
                request.push_back(0);
                frame.erase(frame.begin(), frame.begin() + static_cast<long>(whole));
            } else {
                std::size_t need = FrameLength(frame);
                if (need == 0 || frame.size() < need) continue;
                request.assign(frame.begin(), frame.begin() + static_cast<long>(need));
                frame.clear();
            }
            ++m_requests;
            m_arrival = std::chrono::steady_clock::now();
            m_requestBytes = static_cast<int>(request.size());
            {
                std::lock_guard lock(m_mutex);
                m_seen.push_back({request[1], request[2] << 8 | request[3]});
                m_stationsSeen.push_back(request[0]);
                m_quantities.push_back(request.size() >= 6 ? request[4] << 8 | request[5] : 0);
                m_arrivals.push_back(m_arrival);
            }
            if (request[1] >= 0x05) m_lastWrite = std::chrono::steady_clock::now().time_since_epoch().count();
            if (m_delayUs > 0) std::this_thread::sleep_for(std::chrono::microseconds(m_delayUs.load()));
            bool refused = Answer(request);
            std::lock_guard lock(m_mutex);
            if (m_observer) m_observer(request, refused);
        }
    }

    Fate ChooseFate(const std::vector<std::uint8_t>& q) {
        std::lock_guard lock(m_mutex);
        return m_fate ? m_fate(q) : Fate::Answer;
    }

    // Reads no more of the request than a line would have brought since its first byte came.
    ssize_t ReadPaced(std::uint8_t* buffer, std::size_t size, bool frameStart) {
        using Clock = std::chrono::steady_clock;
        const auto character = std::chrono::microseconds(m_requestCharacterUs.load());
        if (frameStart) {
            m_frameStart = Clock::now();
            m_frameRead = 0;
        }
        // The first byte has come once it is seen; byte k, k characters later.
        const auto due = m_frameStart + character * static_cast<long>(m_frameRead);
        std::this_thread::sleep_until(due);
        const auto come = (Clock::now() - m_frameStart) / character + 1;
        const auto allowed = static_cast<std::size_t>(std::max<long long>(come - m_frameRead, 1));
        const ssize_t n = read(m_fd, buffer, std::min(size, allowed));
        if (n > 0) m_frameRead += n;
        return n;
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

    void Write(const std::uint8_t* bytes, std::size_t length) {
        const long long byteUs = m_byteUs, gapAfter = m_gapAfter, gapMs = m_gapMs;
        if (const int baud = m_lineBaud; baud > 0) {
            const double characters = m_requestBytes + 3.5 + static_cast<double>(length);
            std::this_thread::sleep_until(m_arrival + std::chrono::microseconds(static_cast<long long>(
                                                          characters * 10'000'000.0 / baud)));
        }
        if (byteUs == 0 && gapAfter == 0) {
            [[maybe_unused]] ssize_t n = write(m_fd, bytes, length);
            return;
        }
        for (std::size_t i = 0; i < length; ++i) {
            if (gapAfter > 0 && i == static_cast<std::size_t>(gapAfter))
                std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
            [[maybe_unused]] ssize_t n = write(m_fd, bytes + i, 1);
            if (byteUs > 0) std::this_thread::sleep_for(std::chrono::microseconds(byteUs));
        }
    }

    void Send(std::vector<std::uint8_t> body, bool spoilCrc = false) {
        if (m_framing == Framing::ModbusTcp) {
            // MBAP header instead of the CRC; a stale answer of the request before goes first.
            auto adu = [&](int transaction) {
                std::vector<std::uint8_t> out = {static_cast<std::uint8_t>(transaction >> 8),
                                                 static_cast<std::uint8_t>(transaction & 0xFF),
                                                 0,
                                                 0,
                                                 static_cast<std::uint8_t>(body.size() >> 8),
                                                 static_cast<std::uint8_t>(body.size() & 0xFF)};
                out.insert(out.end(), body.begin(), body.end());
                return out;
            };
            std::vector<std::uint8_t> out;
            if (m_mode == Mode::StaleTransaction) {
                out = adu((m_transaction + 0xFFFF) & 0xFFFF);
                if (out.size() > 9) out[9] ^= 0x5A;  // a value the panel must never see
            }
            const std::vector<std::uint8_t> right = adu(m_transaction);
            out.insert(out.end(), right.begin(), right.end());
            Write(out.data(), out.size());
            return;
        }
        std::uint16_t crc = p19a_crc16(body.data(), body.size());
        body.push_back(static_cast<std::uint8_t>(crc & 0xFF));
        body.push_back(static_cast<std::uint8_t>((crc >> 8) ^ (spoilCrc ? 0x55 : 0)));
        // A byte spoiled on the line after the CRC was made: the last, so the length stays.
        if (m_corruptNext.exchange(false)) body.back() ^= 0x24;
        Write(body.data(), body.size());
    }

    // Answers `q`; true when the answer was an exception.
    bool Answer(const std::vector<std::uint8_t>& q) {
        Mode mode = m_mode;
        if (mode == Mode::Silent) return false;
        {
            std::lock_guard lock(m_mutex);
            if (!m_stations.count(q[0])) return false;
        }
        const Fate fate = ChooseFate(q);
        if (fate == Fate::Drop) return false;
        if (fate == Fate::Busy) {
            Send({q[0], static_cast<std::uint8_t>(q[1] | 0x80), 0x06});
            return true;
        }
        m_corruptNext = fate == Fate::Corrupt;
        if (mode == Mode::Garbage) {
            const std::uint8_t junk[] = {0xFF, 0x00, 0x13, 0x37, 0x42};
            Write(junk, sizeof junk);
            return false;
        }
        if (mode == Mode::Flood) {
            std::vector<std::uint8_t> junk(3000, 0xA5);
            [[maybe_unused]] ssize_t n = write(m_fd, junk.data(), junk.size());
            return false;
        }
        std::uint8_t fc = q[1];
        auto exception = [&](std::uint8_t code) {
            Send({q[0], static_cast<std::uint8_t>(fc | 0x80), code});
            return true;
        };
        if (mode == Mode::Exception) return exception(0x02);
        int address = q[2] << 8 | q[3];
        int quantity = q[4] << 8 | q[5];
        std::vector<std::uint8_t> reply = {q[0], fc};
        int refusal = 0;
        {
            std::lock_guard lock(m_mutex);
            if (m_refusedFunctions.count(fc))
                refusal = 1;
            else if (fc >= 0x05 && m_refusedWrites.count(address))
                refusal = m_refusedWrites[address];
        }
        if (refusal) return exception(static_cast<std::uint8_t>(refusal));
        std::unique_lock lock(m_mutex);
        Memory& memory = At(q[0]);
        if ((fc == 0x03 || fc == 0x04) && m_registerLimit > 0 && quantity > m_registerLimit) {
            lock.unlock();
            return exception(0x03);
        }
        if (fc == 0x03)
            for (auto [missing, code] : m_missingHolding)
                if (missing >= address && missing < address + quantity) {
                    lock.unlock();
                    return code ? exception(static_cast<std::uint8_t>(code)) : false;
                }
        switch (fc) {
            case 0x01:
            case 0x02: {
                if (address + quantity > memory.coilCount) {
                    lock.unlock();
                    return exception(0x02);
                }
                int bytes = (quantity + 7) / 8;
                reply.push_back(static_cast<std::uint8_t>(mode == Mode::WrongCount ? bytes + 1 : bytes));
                for (int b = 0; b < bytes; ++b) {
                    std::uint8_t v = 0;
                    for (int j = 0; j < 8 && 8 * b + j < quantity; ++j)
                        if (address + 8 * b + j < kSize &&
                            memory.coils[static_cast<std::size_t>(address + 8 * b + j)])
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
                        address + r < kSize ? memory.holding[static_cast<std::size_t>(address + r)] : 0;
                    reply.push_back(static_cast<std::uint8_t>(v >> 8));
                    reply.push_back(static_cast<std::uint8_t>(v & 0xFF));
                }
                break;
            case 0x05:
                memory.coils[static_cast<std::size_t>(address % kSize)] = quantity == 0xFF00;
                reply.assign(q.begin(), q.end() - 2);
                break;
            case 0x06:
                memory.holding[static_cast<std::size_t>(address % kSize)] =
                    static_cast<std::uint16_t>(quantity);
                reply.assign(q.begin(), q.end() - 2);
                break;
            case 0x10:
                for (int r = 0; r < quantity; ++r)
                    memory.holding[static_cast<std::size_t>((address + r) % kSize)] =
                        static_cast<std::uint16_t>(q[7 + 2 * r] << 8 | q[8 + 2 * r]);
                reply.assign(q.begin(), q.begin() + 6);
                break;
            case 0x16: {
                int andMask = q[4] << 8 | q[5], orMask = q[6] << 8 | q[7];
                auto& r = memory.holding[static_cast<std::size_t>(address % kSize)];
                r = static_cast<std::uint16_t>((r & andMask) | (orMask & ~andMask));
                reply.assign(q.begin(), q.end() - 2);
                break;
            }
            default:
                reply = {q[0], static_cast<std::uint8_t>(fc | 0x80), 0x01};
        }
        lock.unlock();
        Send(reply, mode == Mode::BadCrc);
        return reply[1] & 0x80;
    }

    int m_fd;
    int m_first;
    std::function<int()> m_reopen;
    Framing m_framing;
    int m_transaction = 0;  // of the request being answered (Modbus TCP)
    std::chrono::steady_clock::time_point m_arrival{};
    int m_requestBytes = 0;
    std::atomic<int> m_lineBaud{0};
    std::atomic<bool> m_drop{false};
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<Mode> m_mode{Mode::Normal};
    std::atomic<int> m_requests{0};
    std::atomic<long long> m_delayUs{0};
    std::atomic<long long> m_byteUs{0};
    std::atomic<long long> m_requestCharacterUs{0};
    std::chrono::steady_clock::time_point m_frameStart{};  // the slave's thread only
    long long m_frameRead = 0;                             // the slave's thread only
    std::atomic<long long> m_gapAfter{0};
    std::atomic<long long> m_gapMs{0};
    std::atomic<std::chrono::steady_clock::rep> m_lastWrite{0};
    mutable std::mutex m_mutex;
    std::map<int, Memory> m_stations;
    std::set<int> m_refusedFunctions;
    std::map<int, int> m_refusedWrites;
    std::map<int, int> m_missingHolding;  // address, the exception that refuses it (0: silence)
    std::atomic<int> m_registerLimit{0};
    std::vector<Seen> m_seen;
    std::vector<std::chrono::steady_clock::time_point> m_arrivals;
    std::vector<int> m_quantities;
    std::function<void(const std::vector<std::uint8_t>&, bool)> m_observer;
    FateFn m_fate;
    std::atomic<bool> m_corruptNext{false};
    std::vector<int> m_stationsSeen;
};

}  // namespace sim::test
