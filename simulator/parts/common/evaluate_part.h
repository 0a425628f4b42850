#pragma once
// Reads the registers of a part into ValueScratch at the offsets its handler expects. Which registers a
// type reads is the type's own reads handler (common/part_row.h); this file holds the steps they are made of.

#include <initializer_list>

#include "converters/include/data_formats.h"
#include "simulator/memory/scratch_offsets.h"
#include "simulator/memory/value_access.h"

namespace sim {

struct DiscreteAlarmTable;
struct AnalogAlarmTable;
struct ProjectSettings;
struct ProjectTables;

// The project tables some part types read; a missing table reads nothing.
struct EvaluationTables {
    const DiscreteAlarmTable* discreteAlarms = nullptr;
    const AnalogAlarmTable* analogAlarms = nullptr;
    const ProjectSettings* settings = nullptr;
};
// Those of a loaded project: its alarm tables and settings.
EvaluationTables EvaluationOf(const ProjectTables& tables);

// Receives each register a part names, with the format and ValueScratch offset it is read into.
class RegisterSink {
  public:
    virtual ~RegisterSink() = default;
    virtual void Value(const RegisterAddress& address, int format, std::int32_t offset) = 0;
    virtual void Text(const RegisterAddress& address, std::int32_t byteCount, std::int32_t offset) = 0;
    // Told before each register which configuration line its address group starts on; -1 for a
    // register from outside the part's lines (a project table). Only a sink that reports places needs it.
    virtual void Group(int /*firstLine*/) {}
};

// The register reads of one part: a type's reads handler names its registers through these steps, and
// the sink decides what happens to them (read into ValueScratch, or collected for the poll list).
class RegisterReads {
  public:
    // A format read from a configuration line, or a bit.
    struct Read {
        int group;            // the address group's first line
        int formatLine;       // the line holding the data format code, or kBitRead
        std::int32_t offset;  // where in ValueScratch
    };
    static constexpr int kBitRead = -1;

    RegisterReads(const PartConfig& config, ValueAccess& access, const EvaluationTables& tables,
                  RegisterSink& sink)
        : m_config(config), m_access(access), m_tables(tables), m_sink(sink) {}

    void Run(std::initializer_list<Read> reads);
    // Group `group` in `format` into `offset`; `indexStep` moves to a later register.
    void One(int group, DataFormat format, std::int32_t offset, std::int32_t indexStep = 0);
    void One(int group, int formatCode, std::int32_t offset, std::int32_t indexStep = 0);
    // `count` consecutive values of one format from group `group`, packed from `offset`.
    void Consecutive(int group, int formatCode, std::int32_t offset, int count);
    // A bit when line `selector` is 0, otherwise a value in the format it names.
    void BitOrValue(int group, int selector, std::int32_t offset);
    // The bytes of a text whose length in bytes is on line `lengthLine`.
    void CopyText(int group, int lengthLine, std::int32_t offset);
    // A register given outside the part's lines (the project tables).
    void Register(const RegisterAddress& address, int formatCode, std::int32_t offset) {
        m_sink.Group(-1);
        m_sink.Value(address, formatCode, offset);
    }

    int Line(int line) const { return m_config.Number(line); }
    RegisterAddress Resolve(const AddressGroup& group) { return m_access.Resolve(group); }
    const EvaluationTables& Tables() const { return m_tables; }

  private:
    const PartConfig& m_config;
    ValueAccess& m_access;
    const EvaluationTables& m_tables;
    RegisterSink& m_sink;
};

// Walks the registers of the part whose lines are in `config`, by its type, in reading order: the one
// place that says which registers a part reads. EvaluatePart reads them, the poll list collects them.
void VisitPartRegisters(int partType, const PartConfig& config, ValueAccess& access,
                        const EvaluationTables& tables, RegisterSink& sink);

// Evaluates the part whose lines are in `config` as a part of type `partType`. Types that read nothing
// leave ValueScratch as it is.
void EvaluatePart(int partType, const PartConfig& config, ValueAccess& access,
                  const EvaluationTables& tables);

// The registers of the project settings the system tick reads: the clock transfer registers (into
// kScratchSystemWords) and the PLC's commands of the second register table (into kScratchSecondTable),
// each as a 16-bit word.
void ReadSystemWords(ValueAccess& access, const ProjectSettings& settings, RegisterSink* sink = nullptr);
void ReadCommandWords(ValueAccess& access, const ProjectSettings& settings, RegisterSink* sink = nullptr);

}  // namespace sim
