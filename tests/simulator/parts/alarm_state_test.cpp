// The alarm records: when a discrete or analog alarm starts and ends, the stamps it keeps, and the
// history of events.

#include "simulator/parts/alarm_display/alarm_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace sim {
namespace {

// The fields run year, month, day, hour, minute, second. The tests expect this stamp as date
// "2024/05/07" and time "07:04:09".
constexpr AlarmTime kFirst{2024, 5, 7, 7, 4, 9};
// Later than kFirst, so a restamp shows up as a time of "07:05:00".
constexpr AlarmTime kLater{2024, 5, 7, 7, 5, 0};

// Both alarms are discrete. Only the second's in-use flag is set by the caller, so the tests can
// check that an alarm not in use never becomes active.
DiscreteAlarmTable TwoBits(int secondInUse) {
    DiscreteAlarmTable table;
    table.count = 2;
    table.inUse = {1, secondInUse};
    table.messages[0] = "Pump stopped";
    table.messages[1] = "Door open";
    return table;
}

// One analog alarm with limits 10, 20, 80, 90 (or `limits`), levels in use as given.
AnalogAlarmTable OneWord(std::array<int, 4> inUse = {1, 1, 1, 1}, int format = 0,
                         std::array<const char*, 4> limits = {"10", "20", "80", "90"}) {
    AnalogAlarmTable table;
    table.count = 1;
    const char* messages[] = {"Very low", "Low", "High", "Very high"};
    for (int n = 1; n <= 4; ++n) {
        AnalogAlarmLevel& level = table.levels[static_cast<std::size_t>(n - 1)];
        level.inUse = inUse[static_cast<std::size_t>(n - 1)];
        level.message = messages[n - 1];
        level.limitText = limits[static_cast<std::size_t>(n - 1)];
        // Every level gets the same data format. Format 6 reads limits as floats, as the second
        // test shows.
        level.dataFormat = format;
    }
    return table;
}

// Traced from the cases: a value below 10 gives level 1, and a value from 10 to just under 20
// gives level 2. Values from 20 through 80 raise nothing. A value above 80 up to 90 gives level 3,
// and a value above 90 gives level 4. The low limits compare strictly below and the high limits
// strictly above, so 20, 80 and 90 themselves stay in the milder band.
TEST(AlarmState, AnalogLevelsByValue) {
    struct Case {
        double value;
        int level;
    } cases[] = {{5, 1}, {10, 2}, {15, 2}, {20, 0}, {50, 0}, {80, 0}, {85, 3}, {90, 3}, {95, 4}};
    const AnalogAlarmTable table = OneWord();
    for (const Case& c : cases) {
        // A fresh state for each case keeps one case's level and stamp from carrying into the
        // next.
        AlarmState alarms;
        alarms.CheckAnalog(table, 0, c.value, 0, kFirst);
        EXPECT_EQ(alarms.Analog(0).ActiveLevel(), c.level) << "value " << c.value;
        const bool active = c.level != 0;
        // An inactive alarm leaves both stamp texts empty.
        EXPECT_EQ(alarms.Analog(0).date, active ? "2024/05/07" : "") << "value " << c.value;
        EXPECT_EQ(alarms.Analog(0).time, active ? "07:04:09" : "") << "value " << c.value;
    }
}

TEST(AlarmState, ALevelNotInUseRaisesNothingAndAFloatLimitHasItsFraction) {
    AlarmState alarms;
    // The value 5 is also below level 2's limit of 20, yet the level stays 0. When level 1 is not
    // in use, the next level does not take over.
    alarms.CheckAnalog(OneWord({0, 1, 1, 1}), 0, 5, 0, kFirst);
    EXPECT_EQ(alarms.Analog(0).ActiveLevel(), 0);

    AnalogAlarmTable floats = OneWord({1, 1, 1, 1}, 6, {"12", "20", "80", "90"});
    // A limit of 12 with fraction text "5" reads as 12.5 under format 6.
    floats.levels[0].fractionText = "5";
    EXPECT_EQ(AnalogLimit(floats, 0, 1, 6), 12.5);
    // 12.4 is below 12.5, which gives level 1.
    alarms.CheckAnalog(floats, 0, 12.4, 6, kFirst);
    EXPECT_EQ(alarms.Analog(0).ActiveLevel(), 1);
    alarms.CheckAnalog(floats, 0, 12.5, 6, kFirst);
    EXPECT_EQ(alarms.Analog(0).ActiveLevel(), 2);  // 12.5 is no longer below the limit
}

TEST(AlarmState, MovingBetweenLevelsRestampsAndRecordsTheEndThenTheStart) {
    AlarmState alarms;
    const AnalogAlarmTable table = OneWord();
    alarms.CheckAnalog(table, 0, 5, 0, kFirst);
    // A second reading inside the same level does not change the stamp, even with a later time.
    alarms.CheckAnalog(table, 0, 6, 0, kLater);  // the same level keeps its stamp
    EXPECT_EQ(alarms.Analog(0).time, "07:04:09");
    // 15 moves the alarm from level 1 to level 2, which restamps it with kLater.
    alarms.CheckAnalog(table, 0, 15, 0, kLater);
    EXPECT_EQ(alarms.Analog(0).time, "07:05:00");
    // Messages are kept per level. The left level's slot is emptied and only the current one holds
    // text.
    EXPECT_EQ(alarms.Analog(0).messages[0], "");
    EXPECT_EQ(alarms.Analog(0).messages[1], "Low");
    // 50 lies between 20 and 80, so this call ends level 2.
    alarms.CheckAnalog(table, 0, 50, 0, kLater);

    // Every change of level logs the old level's end before the new level's start, and the final
    // end follows.
    std::vector<std::tuple<int, bool, std::string>> events;
    for (const AlarmEvent& e : alarms.History()) events.emplace_back(e.level, e.start, e.message);
    EXPECT_EQ(events,
              (std::vector<std::tuple<int, bool, std::string>>{
                  {1, true, "Very low"}, {1, false, "Very low"}, {2, true, "Low"}, {2, false, "Low"}}));
}

TEST(AlarmState, ADiscreteAlarmKeepsItsFirstStampUntilItsBitFalls) {
    AlarmState alarms;
    const DiscreteAlarmTable table = TwoBits(0);
    const AnalogAlarmTable none;
    // Each byte holds one alarm's bit, in table order.
    alarms.Evaluate(table, none, std::vector<std::uint8_t>{1, 1}, kFirst);
    alarms.Evaluate(table, none, std::vector<std::uint8_t>{1, 1}, kLater);
    EXPECT_EQ(alarms.Discrete(0).time, "07:04:09");
    EXPECT_EQ(alarms.Discrete(0).message, "Pump stopped");
    EXPECT_EQ(alarms.Discrete(1).message, "");  // not in use: never active, whatever its bit

    // A fallen bit ends the alarm and empties its message.
    alarms.Evaluate(table, none, std::vector<std::uint8_t>{0, 0}, kLater);
    EXPECT_EQ(alarms.Discrete(0).message, "");
    alarms.Evaluate(table, none, std::vector<std::uint8_t>{1, 0}, kLater);
    EXPECT_EQ(alarms.Discrete(0).time, "07:05:00");  // stamped anew
    // Start, end and start of alarm 1 make the three events. The second alarm, not in use, adds
    // none.
    ASSERT_EQ(alarms.History().size(), 3u);
    EXPECT_FALSE(alarms.History()[1].start);
    // The event numbers alarms from 1, so the alarm at index 0 reports number 1.
    EXPECT_EQ(alarms.History()[2].number, 1);
}

TEST(AlarmState, TheHistoryKeepsTheNewestEvents) {
    AlarmState alarms;
    const DiscreteAlarmTable table = TwoBits(1);
    const AnalogAlarmTable none;
    int heard = 0;
    // The listener hears every event, including those the history later drops.
    alarms.SetListener([&](const AlarmEvent&) { ++heard; });
    // Event n is stamped n seconds into the day, so the events kept tell which ones they are.
    auto stamp = [](std::size_t n) {
        const int s = static_cast<int>(n);
        // n seconds become hours, minutes and seconds. For example, 3725 gives 01:02:05.
        return AlarmTime{2024, 5, 7, s / 3600, s / 60 % 60, s % 60};
    };
    const std::size_t cycles = AlarmState::kHistoryCapacity;  // twice as many events as the history holds
    for (std::size_t i = 0; i < cycles; ++i) {
        // Each cycle starts alarm 1 and then ends it, two events per cycle. The second alarm is in
        // use, but its bit stays 0.
        alarms.Evaluate(table, none, std::vector<std::uint8_t>{1, 0}, stamp(2 * i));
        alarms.Evaluate(table, none, std::vector<std::uint8_t>{0, 0}, stamp(2 * i + 1));
    }
    EXPECT_EQ(heard, static_cast<int>(2 * cycles));
    ASSERT_EQ(alarms.History().size(), AlarmState::kHistoryCapacity);
    // With 2 × capacity events, the first capacity events are dropped. The kept ones run oldest
    // first from event number capacity.
    const std::size_t firstKept = 2 * cycles - AlarmState::kHistoryCapacity;
    for (std::size_t k = 0; k < alarms.History().size(); ++k) {
        const AlarmEvent& event = alarms.History()[k];
        ASSERT_EQ(event.time.TimeText(), stamp(firstKept + k).TimeText()) << "event " << k << " of the history";
        // Even event numbers are the starts, because each cycle begins with one.
        ASSERT_EQ(event.start, (firstKept + k) % 2 == 0) << "event " << k << " of the history";
    }
}

TEST(AlarmState, AnalogValuesFollowEachOtherByTheirWidths) {
    AnalogAlarmTable table = OneWord();
    table.count = 2;
    for (int n = 1; n <= 4; ++n) {
        table.levels[static_cast<std::size_t>(4 + n - 1)] = table.levels[static_cast<std::size_t>(n - 1)];
        // Four bytes per value, so alarm 2's value sits four bytes after alarm 1's.
        table.levels[static_cast<std::size_t>(4 + n - 1)].dataFormat = 3;  // 32-bit signed
        table.levels[static_cast<std::size_t>(n - 1)].dataFormat = 3;
    }
    // Analog values are read from byte 512 of the buffer on.
    std::vector<std::uint8_t> scratch(600, 0);
    scratch[512] = 95;  // alarm 1: four bytes
    // 5 reading as level 1 shows that the first of the four bytes is the low one. Read the other
    // way round, 5 would exceed 90.
    scratch[516] = 5;   // alarm 2 follows at 516
    AlarmState alarms;
    // The empty discrete table leaves only the analog alarms to evaluate.
    alarms.Evaluate({}, table, scratch, kFirst);
    EXPECT_EQ(alarms.Analog(0).ActiveLevel(), 4);
    EXPECT_EQ(alarms.Analog(1).ActiveLevel(), 1);
}

}  // namespace
}  // namespace sim
