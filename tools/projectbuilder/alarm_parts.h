#pragma once
// The alarm tables of a project (page 0's "Lock1" object: the discrete table in its configuration text,
// the analog table in its second text) and the two parts that show alarms: the alarm display (type 32)
// and the dynamic alarm bar (type 33).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "tools/projectbuilder/parts.h"

namespace projectbuilder {

struct DiscreteAlarm {
    std::string message{};  // UTF-8, at most 30 bytes in the project's code page
    bool inUse = true;
};

struct AnalogAlarmLevel {
    bool inUse = false;
    std::string message{};
    std::string limit = "0";  // the integer part; for data type 6 also `fraction`, the digits after the point
    std::string fraction{};
};

struct AnalogAlarm {
    int dataType = 0;                          // data format code 0..6
    std::array<AnalogAlarmLevel, 4> levels{};  // 1 and 2 below the normal range, 3 and 4 above it
};

struct AlarmTablesOptions {
    Address discreteFirst{};   // alarm k watches the bit k - 1 places after it
    int discreteScanTime = 1;  // seconds between the alarm display's scans
    std::vector<DiscreteAlarm> discrete{};
    Address analogFirst{};  // the values follow each other by their widths
    int analogScanTime = 1;
    std::vector<AnalogAlarm> analog{};
};

struct AlarmDisplayOptions {
    PartFrame frame{};
    int rows = 10;
    bool dateColumn = true, timeColumn = true;
    int textColor = Rgb(200, 30, 30);
    int backColor = Rgb(250, 250, 250);
};

struct AlarmBarOptions {
    PartFrame frame{};
    int step = 4;       // pixels per refresh tick
    int direction = 0;  // 0 to the left, 1 to the right, other: still
    Picture face{};
};

// Tables with more alarms than the project holds (512 discrete, 32 analog) are refused with
// std::invalid_argument.
std::unique_ptr<engine::DrawObject> AlarmTables(const AlarmTablesOptions& options);
std::unique_ptr<engine::DrawObject> AlarmDisplay(const AlarmDisplayOptions& options);
std::unique_ptr<engine::DrawObject> AlarmBar(const AlarmBarOptions& options);

}  // namespace projectbuilder
