// Alarm display (type 32) and dynamic alarm bar (type 33): the reads of the alarm tables, and the text
// cells the alarm display writes its rows into.

#include "engine/model/view.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/part_preparation.h"
#include "simulator/parts/part_handlers.h"
#include "simulator/project/analog_alarm_table.h"
#include "simulator/project/discrete_alarm_table.h"
#include "simulator/project/screen_table.h"

namespace sim {

namespace {

RegisterAddress FirstOf(RegisterReads& reads, const AlarmHead& head) {
    return reads.Resolve({head.link, head.station, head.registerName, head.addressText});
}

}  // namespace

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

// The page is shown; on a base screen the display's 610 text cells are made there.
void PrepareAlarmDisplay(Preparation& preparation, engine::DrawObject&) {
    preparation.view.SetCurrentPageIndex(preparation.page);
    if (preparation.screens.IsBaseScreen(preparation.page))
        preparation.prepared.alarmCells.Create(*preparation.view.PageAt(preparation.page), preparation.page);
}

}  // namespace sim
