/*
 * ValueAccess connects the parts to the panel memory, the converters and the PLC write queue.
 * Resolve turns an address group into an area and index through the link's protocol and model, and
 * ReadRegister has the converter place a register's value in ValueScratch. Every write selects the
 * target station's value of any shared cell, records the cells' values from before the write,
 * stores the new value, and then reports the write through TellWritten to the reply inbox and the
 * activity observers. When an inbox is set, each request appended to the queue is also recorded
 * through NoteQueued, so a reply read before a write cannot undo it.
 */
#include "simulator/memory/value_access.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "simulator/memory/data_format.h"
#include "simulator/project/fixed_columns.h"
#include "simulator/project/recipe_table.h"

namespace sim {
namespace {

// The word areas a value write may store into.
std::optional<Area> WritableWordArea(std::optional<Area> area) {
    // Only word areas take a value; a bit area, or a name that maps to no area, makes the write
    // return an empty WriteResult.
    if (!area || Info(*area).kind != AreaKind::Word) return std::nullopt;
    return area;
}

// The word areas a text or a run of words is copied from.
bool IsCopiedWordArea(std::optional<Area> area) {
    // The area's textSource flag decides; a name with no area copies nothing.
    return area && Info(*area).textSource;
}

bool IsWide(int format) {
    // True only for four-byte formats other than Float32, so StoreValue writes one word for the
    // Float32 code; floats take two words through StoreFloat.
    return FormatWidth(format) == 4 && format != CodeOf(DataFormat::Float32);
}

// The values of consecutive cells from `first` on (a word, or a bit in the low bit); 0 for a cell
// outside the area.
void ReadCells(const PanelMemory& memory, Area area, std::int32_t first, std::span<std::uint16_t> out) {
    // A refused read yields 0, so a cell outside the area is recorded as 0. The area's kind picks
    // the bit or the word read.
    for (std::size_t k = 0; k < out.size(); ++k) {
        const auto at = static_cast<std::int32_t>(first + static_cast<std::int32_t>(k));
        out[k] = Info(area).kind == AreaKind::Bit ? memory.ReadBit(area, at).value
                                                  : memory.ReadWord(area, at).value;
    }
}

}  // namespace

ValueAccess::ValueAccess(PanelMemory& memory, ConverterBinding& converters, WriteQueue& queue)
    : m_memory(memory), m_converters(converters), m_queue(queue) {}

ValueAccess::~ValueAccess() {
    // The observer lambda captures this, so it is removed before the object goes; otherwise the
    // queue would call into a destroyed ValueAccess.
    if (m_inbox) m_queue.SetAppendObserver(nullptr);
}

void ValueAccess::SetReplyInbox(ReplyInbox* inbox) {
    m_inbox = inbox;
    // With no inbox there is nothing to record, so the queue's observer is cleared.
    if (inbox)
        m_queue.SetAppendObserver(
            [this](const WriteRequest& request, std::uint64_t sequence) { NoteQueued(request, sequence); });
    else
        m_queue.SetAppendObserver(nullptr);
}

// After this, TypeOf yields a default PlcType until SetPlcType runs again, and LoadRecipe does
// nothing until a recipe table is set.
void ValueAccess::ResetForStart() {
    m_plcTypes = {};
    m_recipes = nullptr;
    m_rwiFloatPattern = 0;
}

void ValueAccess::SetPlcType(int link, int protocol, int model) {
    // Other links are ignored, so link 0 (the panel) never gets a PLC type.
    if (link == 1 || link == 2) m_plcTypes[static_cast<size_t>(link)] = {protocol, model};
}

ValueAccess::PlcType ValueAccess::TypeOf(int link) const {
    return (link == 1 || link == 2) ? m_plcTypes[static_cast<size_t>(link)] : PlcType{};
}

std::string ValueAccess::ResolveArea(const std::string& registerName, int link) {
    // Link 0 keeps a panel-own area name as it is written; any other name there resolves to an
    // empty area.
    if (link != 1 && link != 2)
        return !registerName.empty() && IsPanelOwnArea(registerName) ? registerName : std::string();
    PlcType type = TypeOf(link);
    return m_converters.ConverStr(registerName, type.protocol, type.model);
}

std::int32_t ValueAccess::ResolveIndex(const std::string& registerName, const std::string& addressText,
                                       int link) {
    // Panel addresses are plain decimal text; PLC addresses go through the converter's address
    // map.
    if (link != 1 && link != 2) return DecimalNumber(addressText);
    PlcType type = TypeOf(link);
    return m_converters.Addrmap(registerName, addressText, type.protocol, type.model);
}

RegisterAddress ValueAccess::Resolve(const AddressGroup& group) {
    std::string area = ResolveArea(group.registerName, group.link);
    std::optional<Area> memoryArea = AreaFromName(area);
    const std::int32_t index = ResolveIndex(group.registerName, group.addressText, group.link);
    // When some cell is shared, resolving selects this station's values, so the part's next read
    // or write of the plain cell acts on its own station.
    if (memoryArea && (group.link == 1 || group.link == 2) && m_memory.Stations().AnyShared())
        m_memory.Stations().SelectRegister(m_memory, {group.link, group.station}, *memoryArea, index);
    return {group.link,
            group.station,
            group.registerName,
            std::move(area),
            index,
            memoryArea};
}

void ValueAccess::SelectStation(int link, std::int32_t station, Area area, std::int32_t first,
                                std::int32_t count) {
    if (link == 1 || link == 2) m_memory.Stations().Select(m_memory, {link, station}, area, first, count);
}

void ValueAccess::SelectTarget(const PlcTarget* target, Area area, std::int32_t index, std::int32_t count) {
    // The value is the target station's. Resolving the part's address selected it, but a keyboard may
    // have been open since, with the timers selecting other stations' values of a shared cell.
    if (target) SelectStation(target->link, target->station, area, index, count);
}

void ValueAccess::ReadRegister(const std::string& registerName, std::int32_t index, std::int32_t offset,
                               int format, int link) {
    // An empty register name reads nothing. Observers hear of reads only while some reader is
    // registered, and only those that want them, because each notice costs an area lookup.
    if (registerName.empty()) return;
    if (m_readers > 0)
        if (auto area = AreaFromName(ResolveArea(registerName, link)))
            for (RegisterActivity* activity : m_activities)
                if (activity->WantsReads()) activity->RegisterRead(link, *area, index);
    PlcType type = TypeOf(link);
    // The converter stores the value of `format` at `offset` in ValueScratch.
    m_converters.Valuate(m_memory, registerName, index, offset, format, type.protocol, type.model);
}

void ValueAccess::CopyWords(const std::string& area, std::int32_t wordIndex, std::int32_t offset,
                            std::int32_t byteCount) {
    CopyWordArea(AreaFromName(area), wordIndex, offset, byteCount);
}

void ValueAccess::CopyWords(const RegisterAddress& address, std::int32_t offset, std::int32_t byteCount) {
    CopyWordArea(address.memoryArea, address.index, offset, byteCount);
}

void ValueAccess::CopyWordArea(std::optional<Area> area, std::int32_t wordIndex, std::int32_t offset,
                               std::int32_t byteCount) {
    if (!IsCopiedWordArea(area) || byteCount <= 0 || offset < 0) return;
    // An odd byte count is rounded up to whole words: 5 bytes copy 6, which is 3 words.
    std::int64_t count = byteCount + (byteCount & 1);
    if (offset + count > Info(Area::ValueScratch).units) return;  // would run past ValueScratch
    // One buffer per thread, reused, so repeated copies do not allocate.
    thread_local std::vector<std::uint8_t> buffer;
    buffer.resize(static_cast<size_t>(count));
    std::span<std::uint8_t> bytes(buffer);
    // A run that leaves the word area copies nothing rather than a part of it.
    if (!m_memory.CopyOut(*area, 2 * static_cast<std::int64_t>(wordIndex), bytes)) return;
    m_memory.CopyIn(Area::ValueScratch, offset, bytes);
}

WriteResult ValueAccess::WriteValue(const std::string& area, std::int32_t index, std::int64_t value,
                                    int format, const PlcTarget* target) {
    return StoreValue(AreaFromName(area), index, value, format, target);
}

WriteResult ValueAccess::WriteValue(const RegisterAddress& address, std::int64_t value, int format,
                                    const PlcTarget* target) {
    return StoreValue(address.memoryArea, address.index, value, format, target);
}

WriteResult ValueAccess::StoreValue(std::optional<Area> area, std::int32_t index, std::int64_t value,
                                    int format, const PlcTarget* target) {
    auto word = WritableWordArea(area);
    if (!word) return {};
    std::uint8_t bytes[4];
    // The value is cut to 32 bits, and its four encoded bytes are what the queued request carries.
    auto raw = static_cast<std::uint32_t>(value);
    Encode32(raw, std::span<std::uint8_t, 4>(bytes));
    std::int32_t count = IsWide(format) ? 2 : 1;
    // Selection comes before the read of the old values, so they and the stored value belong to
    // the target station.
    SelectTarget(target, *word, index, count);
    std::array<std::uint16_t, 2> before{};
    // These old values let the inbox restore the cells if the write is never sent.
    ReadCells(m_memory, *word, index, std::span(before.data(), static_cast<std::size_t>(count)));
    bool stored = count == 2 ? m_memory.WriteDWord(*word, index, raw)
                             : m_memory.WriteWord(*word, index, static_cast<std::uint16_t>(raw));
    if (stored) TellWritten(*word, index, format, std::span(before.data(), static_cast<std::size_t>(count)));
    // Writing group g to RWI 0 loads that recipe: for group 3, group 3's words fill RWI 1 onward.
    if (stored && *word == Area::RWI && index == 0) LoadRecipe(static_cast<std::int32_t>(raw & 0xFFFF));
    // The write is queued only when there is a target, with 2 bytes for a word or 4 for a double
    // word. This happens whether or not the local store succeeded.
    bool queued = target && Queue(*target, count, bytes, static_cast<size_t>(2 * count));
    return {stored, queued};
}

WriteResult ValueAccess::WriteFloat(const std::string& area, std::int32_t index, float value,
                                    const PlcTarget* target) {
    return StoreFloat(AreaFromName(area), index, value, target);
}

WriteResult ValueAccess::WriteFloat(const RegisterAddress& address, float value, const PlcTarget* target) {
    return StoreFloat(address.memoryArea, address.index, value, target);
}

bool ValueAccess::WriteBit(std::optional<Area> area, std::int32_t index, bool value) {
    if (!area || Info(*area).kind != AreaKind::Bit) return false;
    std::uint16_t before = 0;
    // The old bit is recorded in the low bit of a word, the same way the inbox holds cells.
    ReadCells(m_memory, *area, index, std::span(&before, 1));
    if (!m_memory.WriteBit(*area, index, value)) return false;
    TellWritten(*area, index, CodeOf(DataFormat::Bit), std::span(&before, 1));
    return true;
}

bool ValueAccess::WriteBit(std::optional<Area> area, std::int32_t index, bool value, const PlcTarget& target) {
    // Selection applies only to a bit area. The bit is queued even when the local store is
    // refused, and only the store's result is returned.
    if (area && Info(*area).kind == AreaKind::Bit) SelectTarget(&target, *area, index, 1);
    const bool stored = WriteBit(area, index, value);
    const std::uint8_t byte = value ? 1 : 0;
    Queue(target, 1, &byte, 1);
    return stored;
}

WriteResult ValueAccess::StoreFloat(std::optional<Area> area, std::int32_t index, float value,
                                    const PlcTarget* target) {
    auto word = WritableWordArea(area);
    if (!word) return {};
    std::uint8_t bytes[4];
    EncodeFloat(value, std::span<std::uint8_t, 4>(bytes));
    SelectTarget(target, *word, index, 2);
    std::array<std::uint16_t, 2> before{};
    // A float covers two words, so both old words are recorded.
    ReadCells(m_memory, *word, index, before);
    bool stored = m_memory.WriteFloat(*word, index, value);
    if (stored) TellWritten(*word, index, CodeOf(DataFormat::Float32), before);
    // The bit pattern of the last float stored in RWI is kept.
    if (stored && *word == Area::RWI) std::memcpy(&m_rwiFloatPattern, &value, sizeof value);
    bool queued = target && Queue(*target, 2, bytes, sizeof bytes);
    return {stored, queued};
}

bool ValueAccess::WriteWords(std::optional<Area> area, std::int32_t firstWord, std::span<const std::uint8_t> bytes) {
    if (!area || Info(*area).kind != AreaKind::Word) return false;
    // One recorded cell per whole word of `bytes`.
    std::vector<std::uint16_t> before(bytes.size() / 2);
    ReadCells(m_memory, *area, firstWord, before);
    if (!m_memory.CopyIn(*area, 2 * static_cast<std::int64_t>(firstWord), bytes)) return false;
    // Each word is reported as its own 16-bit write.
    for (std::size_t k = 0; k < before.size(); ++k)
        TellWritten(*area, firstWord + static_cast<std::int32_t>(k), CodeOf(DataFormat::Unsigned16),
                    std::span(&before[k], 1));
    return true;
}

bool ValueAccess::QueueBit(int link, std::int32_t station, const std::string& registerName,
                           std::int32_t index, bool bit) {
    std::uint8_t byte = bit ? 1 : 0;
    return Queue({registerName, index, station, link}, 1, &byte, 1);
}

bool ValueAccess::Queue(const PlcTarget& target, std::int32_t count, const std::uint8_t* bytes,
                        std::size_t size) {
    // While offline nothing is queued and the result is false.
    if (!m_queue.IsOnline()) return false;
    WriteRequest request;
    // A register name the request does not accept refuses the write.
    if (!request.SetArea(target.registerName)) return false;
    request.address = target.index;
    request.station = target.station;
    request.count = count;
    request.plcNumber = target.link;
    // At most the request's data capacity is copied.
    std::memcpy(request.data.data(), bytes, std::min(size, request.data.size()));
    // Every append result except RefusedOffline counts as queued.
    return m_queue.Append(request) != WriteQueue::AppendResult::RefusedOffline;
}

void ValueAccess::TellWritten(Area area, std::int32_t index, int format,
                              std::span<const std::uint16_t> before) {
    // A value no request carries yet (it may never have one) takes a write sequence number of its own:
    // a reply read before it leaves it alone; one read after it is the PLC's word on the cell.
    if (m_inbox && !Info(area).panelOwn && m_queue.IsOnline())
        m_inbox->Written(area, index, before, m_memory.Stations().SelectedStation(area, index),
                         m_queue.NextSequence());
    // Observers hear of every stored write, with or without an inbox.
    for (RegisterActivity* activity : m_activities) activity->RegisterWritten(area, index, format);
}

void ValueAccess::NoteQueued(const WriteRequest& request, std::uint64_t sequence) {
    // The queue calls this on each append with the request's sequence number. The request's
    // register name is resolved through its link's converter to find the panel area.
    const std::optional<Area> area =
        AreaFromName(ResolveArea(std::string(request.AreaName()), request.plcNumber));
    if (!m_inbox || !area || Info(*area).panelOwn) return;
    // The cells' values now: what the PLC last gave them, unless the panel wrote them first (then the
    // inbox keeps the values from before that write).
    std::vector<std::uint16_t> now(static_cast<std::size_t>(std::max(request.count, 1)));
    ReadCells(m_memory, *area, request.address, now);
    // A shared cell's write is its station's; a plain cell's stands for every reply that lands there.
    const std::optional<std::int32_t> station = m_memory.Stations().SelectedStation(*area, request.address)
                                                    ? std::optional(request.station)
                                                    : std::nullopt;
    m_inbox->Written(*area, request.address, now, station, sequence);
}

void ValueAccess::LoadRecipe(std::int32_t group) {
    // With no recipe table, or an empty one, writing RWI 0 loads nothing.
    if (!m_recipes || !m_recipes->Present()) return;
    // A group the table does not hold is refused: nothing copied, the current group kept.
    if (group < 0 || group >= m_recipes->GroupCount()) return;
    std::span<const std::int32_t> words = m_recipes->GroupWords(group);
    // The group's words go to RWI 1 onward directly, without TellWritten, so neither the inbox nor
    // the observers hear of them.
    for (size_t w = 0; w < words.size(); ++w)
        m_memory.WriteWord(Area::RWI, static_cast<std::int32_t>(1 + w), static_cast<std::uint16_t>(words[w]));
    m_memory.SetRecipeGroup(group);
}

}  // namespace sim
