/*
 * Works out which discrete and analog alarms are active from the raw bytes of the value scratch
 * area, stamping each with the time it became active. Evaluate reads one byte per discrete alarm
 * from the start of scratch, then decodes the analog values from kScratchAnalogAlarms on.
 * CheckAnalog picks at most one level per analog alarm, and EnterLevel or ClearAnalog change its
 * record. Every start and end goes through Record, which keeps a bounded history and passes each
 * new event to the listener.
 */
#include "simulator/parts/alarm_display/alarm_state.h"

#include <cstdio>
#include <cstdlib>

#include "simulator/memory/data_format.h"
#include "simulator/memory/scratch_offsets.h"
#include "simulator/parts/common/number_text.h"
#include "simulator/project/fixed_columns.h"

namespace sim {

namespace {

// The %02d fields pad small values, so month 5 and day 9 give "05" and "09".
std::string Format(const char* format, int a, int b, int c) {
    char text[32];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// The value of analog alarm with data format `format` at `scratch[at]`, and the bytes it takes.
double AnalogValue(std::span<const std::uint8_t> scratch, std::size_t at, int format, std::size_t& width) {
    // A format of width 4 takes four bytes and any other format takes two; bytes past the end of
    // scratch stay zero.
    width = FormatWidth(format) == 4 ? 4 : 2;
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t b = 0; b < width && at + b < scratch.size(); ++b) bytes[b] = scratch[at + b];
    return DecodeNumber(bytes, format);
}

}  // namespace

std::string AlarmTime::DateText() const {
    return Format("%02d/%02d/%02d", year, month, day);
}

std::string AlarmTime::TimeText() const {
    return Format("%02d:%02d:%02d", hour, minute, second);
}

int AnalogAlarmRecord::ActiveLevel() const {
    for (int n = 1; n <= AnalogAlarmTable::kLevels; ++n)
        if (flags[static_cast<std::size_t>(n - 1)] == 1) return n;
    return 0;
}

double AnalogLimit(const AnalogAlarmTable& analog, int j, int level, int format) {
    const AnalogAlarmLevel& at = analog.Level(j, level);
    // Float32 limits join the integer and fraction texts, so "12" and "5" give 12.5; other formats
    // read only the integer text.
    if (format == CodeOf(DataFormat::Float32))
        return std::strtod((at.limitText + "." + at.fractionText).c_str(), nullptr);
    return DecimalNumber(at.limitText);
}

void AlarmState::Evaluate(const DiscreteAlarmTable& discrete, const AnalogAlarmTable& analog,
                          std::span<const std::uint8_t> scratch, const AlarmTime& now) {
    for (int k = 0; k < discrete.count; ++k) {
        DiscreteAlarmRecord& record = m_discrete[static_cast<std::size_t>(k)];
        const bool set =
            static_cast<std::size_t>(k) < scratch.size() && scratch[static_cast<std::size_t>(k)] == 1;
        // An alarm counts as set only when its scratch byte is exactly 1 and its inUse flag is 1;
        // otherwise an active record ends and is cleared.
        if (set && discrete.inUse[static_cast<std::size_t>(k)] == 1) {
            // An alarm keeps the stamp of the evaluation that first found it active.
            if (record.active) continue;
            record = {now.DateText(), now.TimeText(), discrete.messages[static_cast<std::size_t>(k)], true};
            Record({now, AlarmEvent::Kind::Discrete, k + 1, 0, true, record.message});
        } else if (record.active) {
            Record({now, AlarmEvent::Kind::Discrete, k + 1, 0, false, record.message});
            record = {};
        }
    }
    // Analog values lie back to back, each moving the offset by its width: a two-byte value then a
    // four-byte one sit at +0 and +2.
    std::size_t at = kScratchAnalogAlarms;
    for (int j = 0; j < analog.count; ++j) {
        const int format = analog.DataFormat(j);
        std::size_t width = 0;
        const double value = AnalogValue(scratch, at, format, width);
        at += width;
        CheckAnalog(analog, j, value, format, now);
    }
}

void AlarmState::CheckAnalog(const AnalogAlarmTable& analog, int j, double v, int format,
                             const AlarmTime& now) {
    if (j < 0 || j >= AnalogAlarmTable::kCapacity) return;
    auto inUse = [&](int level) { return analog.Level(j, level).inUse == 1; };
    double limit[AnalogAlarmTable::kLevels + 1] = {};
    for (int n = 1; n <= AnalogAlarmTable::kLevels; ++n) limit[n] = AnalogLimit(analog, j, n, format);
    // The first test that holds wins; levels 1 and 2 lie below the normal range, 3 and 4 above it.
    if (v < limit[1] && inUse(1))
        EnterLevel(analog, j, 1, now);
    else if (limit[1] <= v && v < limit[2] && inUse(2))
        EnterLevel(analog, j, 2, now);
    else if (limit[3] < v && v <= limit[4] && inUse(3))
        EnterLevel(analog, j, 3, now);
    else if (v > limit[4] && inUse(4))
        EnterLevel(analog, j, 4, now);
    else
        ClearAnalog(j, now);
}

void AlarmState::EnterLevel(const AnalogAlarmTable& analog, int j, int level, const AlarmTime& now) {
    AnalogAlarmRecord& record = m_analog[static_cast<std::size_t>(j)];
    const int active = record.ActiveLevel();
    if (active == level) return;  // the level keeps its first stamp
    // A change of level first records the end of the old level, then resets the record so only the
    // new level's message and flag are set.
    if (active != 0)
        Record({now, AlarmEvent::Kind::Analog, j + 1, active, false,
                record.messages[static_cast<std::size_t>(active - 1)]});
    record = {};
    record.date = now.DateText();
    record.time = now.TimeText();
    record.messages[static_cast<std::size_t>(level - 1)] = analog.Level(j, level).message;
    record.flags[static_cast<std::size_t>(level - 1)] = 1;
    Record({now, AlarmEvent::Kind::Analog, j + 1, level, true, analog.Level(j, level).message});
}

void AlarmState::ClearAnalog(int j, const AlarmTime& now) {
    AnalogAlarmRecord& record = m_analog[static_cast<std::size_t>(j)];
    if (const int active = record.ActiveLevel())
        Record({now, AlarmEvent::Kind::Analog, j + 1, active, false,
                record.messages[static_cast<std::size_t>(active - 1)]});
    record = {};
}

void AlarmState::Record(AlarmEvent event) {
    // When the history is full the oldest event is dropped; the listener sees the stored copy.
    if (m_history.size() == kHistoryCapacity) m_history.pop_front();
    m_history.push_back(std::move(event));
    if (m_listener) m_listener(m_history.back());
}

}  // namespace sim
