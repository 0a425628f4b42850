/*
 * Turns a part type's reads handler into register reads: VisitPartRegisters hands the handler a
 * RegisterReads over the part's lines, which resolves each address group and passes it, group
 * first, to a RegisterSink. EvaluatePart uses a sink that reads each register into the value
 * scratch at its offset; other sinks receive the same reads without reading them. The settings'
 * system and command words go through the same sink, each as a 16-bit word two bytes apart.
 */
#include "simulator/parts/common/evaluate_part.h"

#include <algorithm>

#include "simulator/memory/data_format.h"
#include "simulator/parts/common/part_row.h"
#include "simulator/project/project_settings.h"
#include "simulator/project/project_tables.h"

namespace sim {

EvaluationTables EvaluationOf(const ProjectTables& tables) {
    return {&tables.discreteAlarms, &tables.analogAlarms, &tables.settings};
}

namespace {

// Reads every register into ValueScratch.
class ReadingSink : public RegisterSink {
  public:
    explicit ReadingSink(ValueAccess& access) : m_access(access) {}
    void Value(const RegisterAddress& address, int format, std::int32_t offset) override {
        m_access.ReadRegister(address, offset, format);
    }
    void Text(const RegisterAddress& address, std::int32_t byteCount, std::int32_t offset) override {
        m_access.CopyWords(address, offset, byteCount);
    }

  private:
    ValueAccess& m_access;
};

// A register of the project settings as a 16-bit word at `offset`.
void SettingsWord(ValueAccess& access, RegisterSink& sink, int link, const std::string& name,
                  const std::string& address, std::int32_t offset) {
    sink.Value(access.Resolve({link, 0, name, address}), CodeOf(DataFormat::Unsigned16), offset);
}

}  // namespace

void RegisterReads::Run(std::initializer_list<Read> reads) {
    for (const Read& read : reads) {
        // A read whose format line is kBitRead reads a bit; any other read takes its format code
        // from that line of the part's lines.
        if (read.formatLine == kBitRead)
            One(read.group, DataFormat::Bit, read.offset);
        else
            One(read.group, m_config.Number(read.formatLine), read.offset);
    }
}

void RegisterReads::One(int group, DataFormat format, std::int32_t offset, std::int32_t indexStep) {
    One(group, CodeOf(format), offset, indexStep);
}

void RegisterReads::One(int group, int formatCode, std::int32_t offset, std::int32_t indexStep) {
    RegisterAddress address = m_access.Resolve(ReadAddressGroup(m_config, group));
    // The step is added after resolving, so element i of a run sits i index steps past the group's
    // address.
    address.index += indexStep;
    m_sink.Group(group);
    m_sink.Value(address, formatCode, offset);
}

void RegisterReads::Consecutive(int group, int formatCode, std::int32_t offset, int count) {
    // Widths under two bytes still advance by one word: a 1-byte format gives offsets +0, +2, +4
    // and index steps 0, 1, 2; a 4-byte one gives +0, +4, +8 and steps 0, 2, 4.
    const int width = std::max(2, FormatWidth(formatCode));
    for (int i = 0; i < count; ++i) One(group, formatCode, offset + i * width, i * (width / 2));
}

void RegisterReads::BitOrValue(int group, int selector, std::int32_t offset) {
    const int format = m_config.Number(selector);
    // A selector line of 0 means a bit; any other value is the format code itself.
    if (format == 0)
        One(group, DataFormat::Bit, offset);
    else
        One(group, format, offset);
}

void RegisterReads::CopyText(int group, int lengthLine, std::int32_t offset) {
    m_sink.Group(group);
    m_sink.Text(m_access.Resolve(ReadAddressGroup(m_config, group)), m_config.Number(lengthLine), offset);
}

void VisitPartRegisters(int partType, const PartConfig& config, ValueAccess& access,
                        const EvaluationTables& tables, RegisterSink& sink) {
    const PartTypeRow* row = FindPartType(partType);
    // A type with no row or no reads handler reads nothing.
    if (!row || !row->reads) return;
    RegisterReads reads(config, access, tables, sink);
    row->reads(reads);
}

void EvaluatePart(int partType, const PartConfig& config, ValueAccess& access,
                  const EvaluationTables& tables) {
    ReadingSink sink(access);
    VisitPartRegisters(partType, config, access, tables, sink);
}

void ReadSystemWords(ValueAccess& access, const ProjectSettings& settings, RegisterSink* sink) {
    ReadingSink reading(access);
    RegisterSink& to = sink ? *sink : reading;
    for (std::size_t i = 0; i < settings.systemWords.size(); ++i) {
        const SystemWordEntry& entry = settings.systemWords[i];
        // Skipped entries keep their place: entry i always lands at kScratchSystemWords + 2i.
        if (entry.registerName.empty()) continue;
        SettingsWord(access, to, entry.numbers[0], entry.registerName, entry.addressText,
                     kScratchSystemWords + 2 * static_cast<int>(i));
    }
}

void ReadCommandWords(ValueAccess& access, const ProjectSettings& settings, RegisterSink* sink) {
    ReadingSink reading(access);
    RegisterSink& to = sink ? *sink : reading;
    for (std::size_t i = 0; i < 4; ++i) {
        const RegisterEntry& entry = settings.registerTable2[i];
        // Only the first four entries count; one whose first number is 0 is skipped, and its
        // second number is passed as the link.
        if (entry.numbers[0] == 0) continue;
        SettingsWord(access, to, entry.numbers[1], entry.registerName, entry.addressText,
                     kScratchSecondTable + 2 * static_cast<int>(i));
    }
}

}  // namespace sim
