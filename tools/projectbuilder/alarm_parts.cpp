/*
 * Builds the project's alarm objects as draw objects. AlarmTables packs the discrete and analog
 * alarm lists into two fixed-column texts on a group named Lock1. Each text starts with the head
 * from Head, then one in-use flag per entry, then 30-byte message slots, and for analog alarms a
 * 16-byte limit record per entry. Both texts are padded to full capacity, so every offset is fixed
 * however many alarms are used. AlarmDisplay and AlarmBar build parts from config lines, and the
 * display also adds its table box and column separators.
 */
#include "tools/projectbuilder/alarm_parts.h"

#include "engine/pnl/codepage.h"
#include "simulator/parts/alarm_display/lines.h"
#include "simulator/parts/part_type.h"
#include "tools/projectbuilder/part_lines.h"

namespace projectbuilder {

namespace {

// The head both alarm tables start with: count, link, station, scanning time, first register.
constexpr std::size_t kCount = 0, kLink = 3, kStation = 4, kScanTime = 7, kRegister = 10, kAddress = 13;
// Derived layout: discrete flags lie at 20..531 and messages from 532, ending at 532 + 30 × 512 =
// 15892. Analog has 32 × 4 = 128 entries: messages from 148 and limits from 148 + 3840 = 3988,
// ending at 6036.
constexpr std::size_t kHeadBytes = 20;
constexpr std::size_t kMessageBytes = 30;
constexpr std::size_t kDiscreteCapacity = 512, kAnalogCapacity = 32, kLevels = 4;
// The analog table's limit records: limit text, fraction text, data format.
constexpr std::size_t kLimitRecordBytes = 16, kLimitText = 0, kFractionText = 10, kDataFormat = 15;

void Head(FixedColumns& text, std::size_t count, const Address& first, int scanTime) {
    text.Number(kCount, 3, static_cast<long long>(count)).Put(kLink, first.link);
    text.Number(kStation, 3, first.station).Number(kScanTime, 3, scanTime);
    text.Word(kRegister, 3, first.registerName).Word(kAddress, 7, first.addressText);
}

// Alarm k's flag is at byte 20 + k and its message at 532 + 30k; for k = 2 that is byte 22 and
// byte 592.
std::string DiscreteText(const AlarmTablesOptions& o) {
    FixedColumns text;
    Head(text, o.discrete.size(), o.discreteFirst, o.discreteScanTime);
    const std::size_t messages = kHeadBytes + kDiscreteCapacity;
    for (std::size_t k = 0; k < o.discrete.size(); ++k) {
        text.Put(kHeadBytes + k, o.discrete[k].inUse ? "1" : "0");
        text.Put(messages + kMessageBytes * k, engine::Utf8ToCodePage(o.discrete[k].message));
    }
    return text.Pad(messages + kMessageBytes * kDiscreteCapacity).Text();
}

// Level n of alarm j is entry 4j + n. For j = 1 and n = 2 (entry 6), the flag is at 26, the
// message at 328 and the limit record at 4084, with the fraction at 4094 and the format at 4099.
// The alarm's data type is repeated in every level's record, and the fraction column is written
// only when non-empty.
std::string AnalogText(const AlarmTablesOptions& o) {
    FixedColumns text;
    Head(text, o.analog.size(), o.analogFirst, o.analogScanTime);
    const std::size_t entries = kAnalogCapacity * kLevels;
    const std::size_t messages = kHeadBytes + entries, limits = messages + kMessageBytes * entries;
    for (std::size_t j = 0; j < o.analog.size(); ++j) {
        for (std::size_t n = 0; n < kLevels; ++n) {
            const AnalogAlarmLevel& level = o.analog[j].levels[n];
            const std::size_t entry = kLevels * j + n;
            text.Put(kHeadBytes + entry, level.inUse ? "1" : "0");
            text.Put(messages + kMessageBytes * entry, engine::Utf8ToCodePage(level.message));
            const std::size_t record = limits + kLimitRecordBytes * entry;
            text.Word(record + kLimitText, 10, level.limit);
            if (!level.fraction.empty()) text.Word(record + kFractionText, 5, level.fraction);
            text.Put(record + kDataFormat, o.analog[j].dataType);
        }
    }
    return text.Pad(limits + kLimitRecordBytes * entries).Text();
}

}  // namespace

// The counts are checked first, so neither text can run past its capacity.
std::unique_ptr<engine::DrawObject> AlarmTables(const AlarmTablesOptions& o) {
    Require(o.discrete.size() <= kDiscreteCapacity, "a project holds at most 512 discrete alarms");
    Require(o.analog.size() <= kAnalogCapacity, "a project holds at most 32 analog alarms");
    auto lock = std::make_unique<engine::DrawObject>("group");
    lock->SetName("Lock1");
    lock->SetConfigText(DiscreteText(o));
    lock->SetExtraText(AnalogText(o));
    return lock;
}

std::unique_ptr<engine::DrawObject> AlarmDisplay(const AlarmDisplayOptions& o) {
    using L = sim::AlarmDisplayLines;
    Require(o.rows >= 1, o.frame.name + ": an alarm display has at least one row");
    ConfigLines lines;
    lines.Set(L::kDateColumn, o.dateColumn ? 1 : 0).Set(L::kTimeColumn, o.timeColumn ? 1 : 0);
    lines.Set(L::kTextColour, o.textColor).Set(L::kRowCount, o.rows);
    auto part = BarePart(o.frame, sim::PartType::AlarmDisplay, lines);
    const Rect& r = o.frame.rect;
    // The table area and the column separators the scan places its rows by: date, time, message.
    part->AddChild(BoxObject("rect2", r, o.backColor, Rgb(70, 74, 80)));
    // The date column is 90 wide and the time column 70. With left 100 and both columns shown, the
    // separators sit at 190 and 260; without the date column they sit at 100 and 170.
    const double timeColumn = r.left + (o.dateColumn ? 90 : 0);
    const double messageColumn = timeColumn + (o.timeColumn ? 70 : 0);
    part->AddChild(LineObject("LL1", timeColumn, r.top, timeColumn, r.top + r.height, Rgb(180, 184, 190)));
    part->AddChild(
        LineObject("LL4", messageColumn, r.top, messageColumn, r.top + r.height, Rgb(180, 184, 190)));
    return part;
}

std::unique_ptr<engine::DrawObject> AlarmBar(const AlarmBarOptions& o) {
    using L = sim::AlarmBarLines;
    ConfigLines lines;
    lines.Set(L::kStep, o.step).Set(L::kDirection, o.direction);
    const Picture pictures[] = {o.face, Picture{}};
    return FinishPart(o.frame, sim::PartType::AlarmBar, pictures, lines);
}

}  // namespace projectbuilder
