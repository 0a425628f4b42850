// Alarm display (type 32) and dynamic alarm bar (type 33): the reads of the alarm tables, and the text
// cells the alarm display writes its rows into.

#include "engine/model/variant.h"
#include "engine/model/view.h"
#include "simulator/parts/alarm_display/alarm_cells.h"
#include "simulator/parts/alarm_display/alarm_state.h"
#include "simulator/parts/alarm_display/handlers.h"
#include "simulator/parts/alarm_display/lines.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/common/part_preparation.h"
#include "simulator/project/analog_alarm_table.h"
#include "simulator/project/discrete_alarm_table.h"
#include "simulator/project/screen_table.h"

namespace sim {

namespace {

using Lines = AlarmDisplayLines;
constexpr int kAlarmDisplay = CodeOf(PartType::AlarmDisplay);
constexpr int kTextAlignLeft = 4;

RegisterAddress FirstOf(RegisterReads& reads, const AlarmHead& head) {
    return reads.Resolve({head.link, head.station, head.registerName, head.addressText});
}

double Number(const engine::DrawObject& part, const char* path) {
    const auto value = part.GetProperty(path);
    const auto number = value ? engine::VariantNumber(*value) : std::nullopt;
    return number ? *number : 0;
}

// Where a scan writes its rows: the table area, the column separators and the cells.
struct Layout {
    double top, left, rowHeight, timeColumn, messageColumn;
    bool dateShown, timeShown;
    std::int32_t colour;
    AlarmTextCells& cells;
};

void WriteCell(const Layout& at, int c, const std::string& text, double x, int row) {
    if (c < 0 || c >= at.cells.count) return;  // a table that needs more cells shows what fits
    engine::DrawObject* cell = at.cells.cells[static_cast<std::size_t>(c)];
    if (!cell) return;
    cell->SetProperty("Text", text);
    cell->SetProperty("Left", x);
    cell->SetProperty("Top", row * at.rowHeight + at.top + at.rowHeight / 10);
    cell->SetProperty("TextColor", at.colour);
    cell->SetProperty("BorderStyle", 0);
    cell->SetProperty("BackStyle", 0);
    cell->SetProperty("TextAlign", kTextAlignLeft);
    cell->SetProperty("AutoSize", false);
}

// The three cells of one row from cell `c`, by the columns shown.
void WriteRow(const Layout& at, int c, int row, const std::string& date, const std::string& time,
              const std::string& message) {
    if (at.dateShown && at.timeShown) {
        WriteCell(at, c, date, at.left + 1, row);
        WriteCell(at, c + 1, time, at.timeColumn + 1, row);
        WriteCell(at, c + 2, message, at.messageColumn + 1, row);
    } else if (at.timeShown) {
        WriteCell(at, c + 1, time, at.left + 1, row);
        WriteCell(at, c + 2, message, at.timeColumn + 1, row);
    } else if (at.dateShown) {
        WriteCell(at, c + 1, date, at.left + 1, row);
        WriteCell(at, c + 2, message, at.timeColumn + 1, row);
    }
}

// Whether a discrete row takes a line, by the columns shown.
bool TakesRow(const Layout& at, const DiscreteAlarmRecord& record) {
    if (at.dateShown && at.timeShown) return !record.date.empty() && !record.time.empty();
    if (at.timeShown) return !record.time.empty();
    if (at.dateShown) return !record.date.empty();
    return false;
}

// A table's scanning period in milliseconds; 0 (or less) scans never.
std::int32_t ScanPeriod(const AlarmHead& head) {
    return head.scanTime > 0 ? head.scanTime * 1000 : 0;
}

}  // namespace

AlarmState* AlarmsOf(const DisplayContext& context) {
    return context.RunState<AlarmState>(PartType::AlarmDisplay);
}

void EvaluateAlarmRecords(DisplayContext& context) {
    AlarmState* alarms = AlarmsOf(context);
    if (!alarms || !context.tables.discreteAlarms || !context.tables.analogAlarms) return;
    std::vector<std::uint8_t> scratch(kScratchAnalogAlarms + 4 * AnalogAlarmTable::kCapacity);
    context.access.Memory().CopyOut(Area::ValueScratch, 0, scratch);
    const ClockReading t = context.clock ? context.clock() : ClockReading{};
    const AlarmTime now{t.year, t.month, t.day, t.hour, t.minute, t.second};
    alarms->Evaluate(*context.tables.discreteAlarms, *context.tables.analogAlarms, scratch, now);
}

void RefreshAlarmDisplay(DisplayContext& context, engine::DrawObject& part) {
    LoadPart(context, part);
    const int entry = context.lists.RegisterPart(kAlarmDisplay, &part);
    EvaluatePart(kAlarmDisplay, context.current.config, context.access, context.tables);
    if (!IsShown(context)) {
        part.SetProperty("visible", false);
        return;
    }
    AlarmDisplayWindow* window = context.WindowState<AlarmDisplayWindow>(PartType::AlarmDisplay);
    AlarmDisplayWindow::Entry* record = window ? window->entries.At(entry) : nullptr;
    if (!record) return;
    // The tables hold their scanning times in seconds (three digits); the pass counts milliseconds.
    record->discretePeriod =
        context.tables.discreteAlarms ? ScanPeriod(context.tables.discreteAlarms->head) : 0;
    record->analogPeriod = context.tables.analogAlarms ? ScanPeriod(context.tables.analogAlarms->head) : 0;
}

void ScanAlarmDisplay(DisplayContext& context, engine::DrawObject& part, AlarmTextCells& cells) {
    if (!AlarmsOf(context) || !context.tables.discreteAlarms || !context.tables.analogAlarms) return;
    LoadPart(context, part);
    EvaluatePart(kAlarmDisplay, context.current.config, context.access, context.tables);
    const PartConfig& config = context.current.config;
    const std::int32_t rows = config.Number(Lines::kRowCount);
    const double height = Number(part, "rect2.Height");
    const Layout layout{Number(part, "rect2.Top"),
                        Number(part, "rect2.Left"),
                        rows > 0 ? height / rows : height,
                        Number(part, "LL1.Left"),
                        Number(part, "LL4.Left"),
                        config.Number(Lines::kDateColumn) == 1,
                        config.Number(Lines::kTimeColumn) == 1,
                        config.Number(Lines::kTextColour),
                        cells};
    EvaluateAlarmRecords(context);

    int c = 0, row = 0;
    const AlarmState& alarms = *AlarmsOf(context);
    for (int j = 0; j < context.tables.analogAlarms->count; ++j) {
        const AnalogAlarmRecord& record = alarms.Analog(j);
        for (int n = 1; n <= AnalogAlarmTable::kLevels; ++n) {
            WriteRow(layout, c, row, record.date, record.time,
                     record.messages[static_cast<std::size_t>(n - 1)]);
            c += 3;
            if (record.flags[static_cast<std::size_t>(n - 1)] == 1) {
                ++row;
                break;  // the alarm's later levels take no cells
            }
        }
    }
    for (int k = 0; k < context.tables.discreteAlarms->count; ++k) {
        const DiscreteAlarmRecord& record = alarms.Discrete(k);
        WriteRow(layout, c, row, record.date, record.time, record.message);
        if (!layout.dateShown && !layout.timeShown) continue;
        c += 3;
        if (TakesRow(layout, record)) ++row;
    }
}

void AlarmDisplayPass(DisplayContext& context, AlarmDisplayWindow& window) {
    std::int64_t& clock = window.clock;
    const PartList& list = context.lists.List(kAlarmDisplay);
    const int count = std::min(context.lists.SnapshotCount(kAlarmDisplay), PartList::kCapacity);
    for (int entry = 1; entry <= count; ++entry) {
        const auto at = static_cast<std::size_t>(entry);
        engine::DrawObject* part = list.parts[at];
        if (!part) continue;
        AlarmTextCells& cells = window.cells.For(*part);
        const AlarmDisplayWindow::Entry& record = *window.entries.At(entry);
        // Each table's scanning time may call a scan; both may in the same tick.
        for (const std::int32_t period : {record.discretePeriod, record.analogPeriod})
            if (period != 0 && clock % period == 0) ScanAlarmDisplay(context, *part, cells);
    }
    clock += 1000;
    if (clock > 3600000) clock = 1000;
}

// After the refresh tick (which shows every object of the page, the cells too): a display's rows are its
// text cells, hidden with it.
void HideRowsOfHiddenDisplays(DisplayContext& context) {
    if (AlarmDisplayWindow* window = context.WindowState<AlarmDisplayWindow>(PartType::AlarmDisplay))
        window->cells.ShowWithDisplays();
}

void AlarmPass(DisplayContext& context) {
    // A context without the alarm display's window slot has no cells to scan into and no pass clock.
    AlarmDisplayWindow* window = context.WindowState<AlarmDisplayWindow>(PartType::AlarmDisplay);
    if (!window) return;
    AlarmDisplayPass(context, *window);
}

// The discrete alarm bits from ValueScratch 0 on, then the analog alarm words.
void ReadAlarmTables(RegisterReads& reads) {
    if (const DiscreteAlarmTable* bits = reads.Tables().discreteAlarms) {
        const RegisterAddress first = FirstOf(reads, bits->head);
        for (int i = 0; i < bits->count; ++i) {
            RegisterAddress alarm = first;
            alarm.index += i;
            reads.Register(alarm, CodeOf(DataFormat::Bit), i);
        }
    }
    if (const AnalogAlarmTable* words = reads.Tables().analogAlarms) {
        RegisterAddress alarm = FirstOf(reads, words->head);
        std::int32_t offset = kScratchAnalogAlarms;
        for (int i = 0; i < words->count; ++i) {
            const int format = words->DataFormat(i);
            const int width = FormatWidth(format) == 4 ? 4 : 2;
            reads.Register(alarm, format, offset);
            offset += width;
            alarm.index += width / 2;
        }
    }
}

// The page is shown; on a base screen each alarm display's 610 text cells are made there.
// Start-up shows each page that holds an alarm display, as the start-up pass has always done (the start
// screen is shown after the pass); the cells are made when the page is read (PrepareAlarmDisplay).
void ShowAlarmDisplayPage(Preparation& preparation, engine::DrawObject&) {
    preparation.view.SetCurrentPageIndex(preparation.page);
}

void PrepareAlarmDisplay(Preparation& preparation, engine::DrawObject& part) {
    AlarmDisplayWindow* window = preparation.window.Find<AlarmDisplayWindow>(PartType::AlarmDisplay);
    if (window && preparation.screens.IsBaseScreen(preparation.page))
        window->cells.Create(*preparation.view.PageAt(preparation.page), preparation.page, part);
}

// A display on a popup window's copy of its page gets text cells of its own.
void PreparePopupAlarmDisplay(Preparation& preparation, engine::DrawObject& part) {
    AlarmDisplayWindow* window = preparation.window.Find<AlarmDisplayWindow>(PartType::AlarmDisplay);
    engine::Page* page = preparation.view.PageAt(preparation.page);
    if (window && page) window->cells.Create(*page, preparation.page, part);
}

}  // namespace sim
