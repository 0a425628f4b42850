#include "simulator/parts/common/poll_collection.h"

#include "engine/model/page.h"
#include "simulator/memory/data_format.h"
#include "simulator/parts/common/part_condition.h"
#include "simulator/parts/common/part_row.h"

namespace sim {
namespace {

void Add(PollList& list, const RegisterAddress& address, std::int32_t count, int kind) {
    if (address.link != 1 && address.link != 2) return;
    AddPollEntry(list, {address.registerName, address.index, address.station, count, address.link, kind});
}

// Turns each PLC register a part names into a poll entry: one unit for a bit or a 16-bit value, two
// for a 32-bit value, and the words covering a text's bytes.
class PollSink : public RegisterSink {
  public:
    explicit PollSink(PollList& list) : m_list(list) {}

    void Value(const RegisterAddress& address, int format, std::int32_t) override {
        AddPollRegister(m_list, address, format);
    }
    void Text(const RegisterAddress& address, std::int32_t byteCount, std::int32_t) override {
        if (byteCount > 0) Add(m_list, address, (byteCount + 1) / 2, 0);
    }

  private:
    PollList& m_list;
};

}  // namespace

void AddPollRegister(PollList& list, const RegisterAddress& address, int format) {
    Add(list, address, FormatWidth(format) == 4 ? 2 : 1, format);
}

void CollectPollEntries(const engine::Page& page, ValueAccess& access, const EvaluationTables& tables,
                        PollList& list) {
    PollSink sink(list);
    for (int i = 0; i < page.ObjectCount(); ++i) {
        const engine::DrawObject& part = *page.ObjectAt(i);
        const PartConfig config = PartConfig::Of(part, PartLineCount(part.TypeCode()));
        VisitPartRegisters(part.TypeCode(), config, access, tables, sink);
        // The bit that shows or hides a part is read by the refresh tick but named by no reads handler.
        if (auto bit = DisplayConditionBit(config))
            AddPollRegister(list, access.Resolve(*bit), CodeOf(DataFormat::Bit));
    }
}

void BuildPollList(const engine::Page& page, ValueAccess& access, const EvaluationTables& tables,
                   int protocol, int model, PollList& list) {
    list.Clear();
    CollectPollEntries(page, access, tables, list);
    GroupPollList(list, protocol, model);
}

}  // namespace sim
