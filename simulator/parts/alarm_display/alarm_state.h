#pragma once
// The alarm records of the run: which discrete and analog alarms are active, since when, and the
// history of every alarm that started or ended. The alarm display and the alarm bar evaluate them from
// the alarm registers; the records live for the whole run and are shared by every window: the alarm
// display's run state slot.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>

#include "simulator/parts/common/state_slots.h"
#include "simulator/project/analog_alarm_table.h"
#include "simulator/project/discrete_alarm_table.h"

namespace sim {

// A local date and time as the alarms stamp it.
struct AlarmTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    std::string DateText() const;  // "2024/05/07"
    std::string TimeText() const;  // "07:04:09"
};

struct DiscreteAlarmRecord {
    std::string date, time, message;  // all empty while the alarm is not active
    bool active = false;              // stamped, even when its message is empty
};

struct AnalogAlarmRecord {
    std::string date, time;
    std::array<std::string, AnalogAlarmTable::kLevels> messages;  // level n at n - 1
    std::array<std::uint8_t, AnalogAlarmTable::kLevels> flags{};  // 1: that level is active

    // The active level 1..4, or 0.
    int ActiveLevel() const;
};

// One alarm starting or ending.
struct AlarmEvent {
    enum class Kind { Discrete, Analog };
    AlarmTime time;
    Kind kind = Kind::Discrete;
    int number = 0;  // counted from 1 in table order
    int level = 0;   // 0 for discrete alarms, 1 to 4 for analog ones
    bool start = true;
    std::string message;
};

class AlarmState : public StateBase {
  public:
    static constexpr std::size_t kHistoryCapacity = 1000;

    // The listener hears every event as it is recorded. The panel's runtime is the one listener: it
    // tells the event to the panel's observers (PanelActivity::AlarmChanged; the alarm log file).
    void SetListener(std::function<void(const AlarmEvent&)> listener) { m_listener = std::move(listener); }

    // Updates every record from the alarm registers as the reads of types 32 and 33 left them in
    // `scratch` (ValueScratch from byte 0): the discrete bits from byte 0, the analog values from byte
    // 512, packed by their data formats. `now` stamps what starts.
    void Evaluate(const DiscreteAlarmTable& discrete, const AnalogAlarmTable& analog,
                  std::span<const std::uint8_t> scratch, const AlarmTime& now);
    // One analog alarm `j` with value `value` of data format `format`.
    void CheckAnalog(const AnalogAlarmTable& analog, int j, double value, int format, const AlarmTime& now);

    const DiscreteAlarmRecord& Discrete(int k) const { return m_discrete[static_cast<std::size_t>(k)]; }
    const AnalogAlarmRecord& Analog(int j) const { return m_analog[static_cast<std::size_t>(j)]; }
    // The events recorded, oldest first; the oldest are dropped beyond kHistoryCapacity.
    const std::deque<AlarmEvent>& History() const { return m_history; }

  private:
    void EnterLevel(const AnalogAlarmTable& analog, int j, int level, const AlarmTime& now);
    void ClearAnalog(int j, const AlarmTime& now);
    void Record(AlarmEvent event);

    std::array<DiscreteAlarmRecord, DiscreteAlarmTable::kCapacity> m_discrete;
    std::array<AnalogAlarmRecord, AnalogAlarmTable::kCapacity> m_analog;
    std::deque<AlarmEvent> m_history;
    std::function<void(const AlarmEvent&)> m_listener;
};

// The limit of level `level` of analog alarm `j`: the integer of its limit text, and for data format 6
// the decimal number "limit.fraction".
double AnalogLimit(const AnalogAlarmTable& analog, int j, int level, int format);

}  // namespace sim
