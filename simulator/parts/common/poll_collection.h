#pragma once
// The online poll list of the shown screen: the PLC operands of its parts, one entry per distinct
// operand, grouped into blocks for the PLC family of port 1.

#include "simulator/parts/common/evaluate_part.h"
#include "simulator/project/poll_list.h"

namespace engine {
class Page;
}

namespace sim {

// Adds to `list` the PLC registers (links 1 and 2) of every part of `page` in page order, the bit of
// each part's display condition included; panel registers are left out.
void CollectPollEntries(const engine::Page& page, ValueAccess& access, const EvaluationTables& tables,
                        PollList& list);
// Adds one PLC register read in data format `format` (one unit for a bit or a 16-bit value, two for a
// 32-bit value); nothing for a panel register.
void AddPollRegister(PollList& list, const RegisterAddress& address, int format);

// Empties `list`, collects the PLC registers of `page`, then groups the list for (`protocol`, `model`).
// Build it aside and install it under ExchangeLock.
void BuildPollList(const engine::Page& page, ValueAccess& access, const EvaluationTables& tables,
                   int protocol, int model, PollList& list);

}  // namespace sim
