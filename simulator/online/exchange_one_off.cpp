#include <algorithm>

#include "simulator/online/exchange.h"
#include "simulator/online/exchange_text.h"

// A read the window thread asked for once (a recipe read from the PLC). One longer than a request
// carries (Modbus: 125 registers) goes out in parts, as a long write does, and the parts' values are
// put together; the read fails whole when any part fails.

namespace sim {

namespace {

std::string Why(int exception, bool portLost, bool stopped) {
    if (exception) return "the PLC refused the read: " + ExceptionText(exception);
    if (portLost) return "the serial port went away";
    if (stopped) return "the exchange has stopped";
    return "the PLC did not answer";
}

}  // namespace

void ExchangeThread::ReadOneOff(const OneOffRead& read, OneOffResult& answer) {
    const BlockReadArea* row = m_rules ? m_rules->BlockReadOf(read.area) : nullptr;
    const int total = std::max(read.count, 1);
    const int part = row && row->perRequest > 0 ? row->perRequest : total;
    for (int from = 0; from < total; from += part) {
        const int count = std::min(part, total - from);
        ReadResult result = ReadOnce(read.area, read.address + from, read.station, count);
        if (result.end != StepEnd::Done) {
            answer.ok = false;
            answer.error = Why(result.exception, result.end == StepEnd::PortLost, result.end == StepEnd::Stopped);
            if (result.end == StepEnd::PortLost) PortLost();
            return;
        }
        ReplyStore values;
        if (!Store(read.area, result, read.station, &values)) {
            answer.ok = false;
            answer.error = "the PLC area " + read.area + " has no place in the panel";
            return;
        }
        if (from == 0) {
            answer.store = std::move(values);
        } else if (values.area == answer.store.area && values.first == answer.store.first + answer.store.Cells()) {
            answer.store.bytes.insert(answer.store.bytes.end(), values.bytes.begin(), values.bytes.end());
        } else {
            answer.ok = false;
            answer.error = "the PLC's parts of the read do not follow each other";
            return;
        }
    }
    answer.ok = true;
}

}  // namespace sim
