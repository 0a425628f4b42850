#pragma once
// Value access: resolves address groups to memory cells, reads registers into ValueScratch for the
// part handlers, writes values back, queues PLC writes in online mode and transfers recipe groups.
// Used on the window thread.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "simulator/memory/converter_binding.h"
#include "simulator/memory/panel_memory.h"
#include "simulator/memory/register_activity.h"
#include "simulator/memory/register_address.h"
#include "simulator/memory/reply_inbox.h"
#include "simulator/memory/write_queue.h"

namespace sim {

class RecipeTable;

// The PLC register a value write also goes to in online mode, as the writing part names it.
struct PlcTarget {
    std::string registerName;
    std::int32_t index = 0;
    std::int32_t station = 0;
    std::int32_t link = 0;
};

// What became of a write: stored in the panel memory, and (online, with a PLC target) queued for the PLC.
struct WriteResult {
    bool stored = false;
    bool queued = false;
};

class ValueAccess {
  public:
    ValueAccess(PanelMemory& memory, ConverterBinding& converters, WriteQueue& queue);

    // The PLC type pair of link 1 or 2 (from the project's port records); link 0 always uses (0, 0).
    void SetPlcType(int link, int protocol, int model);
    // The project's recipes, or nullptr when it has none.
    void SetRecipes(const RecipeTable* recipes) { m_recipes = recipes; }
    // The inbox the exchange posts PLC replies to. Every PLC cell written here, and every request
    // appended to the queue, is noted there with its write sequence number: a reply read before the
    // write does not put the PLC's old value back.
    void SetReplyInbox(ReplyInbox* inbox);
    // Forgets what a start of the panel set: the PLC types go back to (0, 0), the recipes to none, the
    // last RWI float pattern to 0. The memory, converters, queue, inbox and observers stay.
    void ResetForStart();
    ~ValueAccess();
    ValueAccess(const ValueAccess&) = delete;
    ValueAccess& operator=(const ValueAccess&) = delete;

    PanelMemory& Memory() { return m_memory; }
    WriteQueue& Queue() { return m_queue; }
    // Observers told of every register read and every value stored, until they are removed.
    void AddActivity(RegisterActivity& activity) {
        m_activities.push_back(&activity);
        m_readers += activity.WantsReads() ? 1 : 0;
    }
    void RemoveActivity(RegisterActivity& activity) {
        m_readers -= static_cast<int>(std::erase(m_activities, &activity)) * (activity.WantsReads() ? 1 : 0);
    }

    // Link 0: "LB", "LW" and "RWI" are themselves, any other name has no area (""). Links 1, 2: the
    // area converter of the link's PLC family.
    std::string ResolveArea(const std::string& registerName, int link);
    // Link 0: the decimal value of the address text. Links 1, 2: the index converter.
    std::int32_t ResolveIndex(const std::string& registerName, const std::string& addressText, int link);
    // The whole group. A PLC register several stations use is selected for the group's station as
    // well, so what reads or writes it next (the part that resolved it) finds that station's value.
    RegisterAddress Resolve(const AddressGroup& group);
    // Selects the values of `station` on `link` for `count` cells of `area` from `first` (for runs
    // that name no address group: data transfers, scripts, the register window).
    void SelectStation(int link, std::int32_t station, Area area, std::int32_t first, std::int32_t count);

    // Copies the register's value into ValueScratch at `offset` (1, 2 or 4 bytes by format code)
    // through the value reader. An empty register name reads nothing.
    void ReadRegister(const std::string& registerName, std::int32_t index, std::int32_t offset, int format,
                      int link);
    void ReadRegister(const RegisterAddress& address, std::int32_t offset, int format) {
        ReadRegister(address.registerName, address.index, offset, format, address.link);
    }
    void CopyWords(const RegisterAddress& address, std::int32_t offset, std::int32_t byteCount);
    // Raw bytes of a word area into ValueScratch; an odd count is raised by one. Only LW, D, TT, CC, N
    // and EM are copied.
    void CopyWords(const std::string& area, std::int32_t wordIndex, std::int32_t offset,
                   std::int32_t byteCount);

    // Formats 0, 2, 4 store the low 16 bits, 1, 3, 5 all 32 (two words). Word areas LW, RWI, D, TT, CC,
    // N, EM only. RWI word 0 selects the recipe group. Online, `target` (when given) also gets the value
    // through the write queue, and the value is stored as the target station's, whichever station of a
    // shared cell was selected meanwhile.
    WriteResult WriteValue(const std::string& area, std::int32_t index, std::int64_t value, int format,
                           const PlcTarget* target = nullptr);
    WriteResult WriteFloat(const std::string& area, std::int32_t index, float value,
                           const PlcTarget* target = nullptr);
    // The same into a resolved address, whose area was looked up once.
    WriteResult WriteValue(const RegisterAddress& address, std::int64_t value, int format,
                           const PlcTarget* target = nullptr);
    WriteResult WriteFloat(const RegisterAddress& address, float value, const PlcTarget* target = nullptr);
    // A bit into a resolved bit area; false (nothing written) for any other area.
    bool WriteBit(const RegisterAddress& address, bool value) { return WriteBit(address.memoryArea, address.index, value); }
    bool WriteBit(std::optional<Area> area, std::int32_t index, bool value);
    // The same as `target`'s station's value (whichever station of a shared cell is selected), and
    // online the bit also goes to the PLC through the write queue, as a word write with a target does;
    // queued even where the panel has no cell for it. True when it was stored.
    bool WriteBit(std::optional<Area> area, std::int32_t index, bool value, const PlcTarget& target);
    bool WriteBit(const RegisterAddress& address, bool value, const PlcTarget& target) {
        return WriteBit(address.memoryArea, address.index, value, target);
    }
    // Raw bytes (a whole number of words, low byte first) into a word area from `firstWord`, as a text
    // entry writes them; each word is told to the observers as a 16-bit value. False (nothing written)
    // for no area, a bit area or a run beyond the area.
    bool WriteWords(std::optional<Area> area, std::int32_t firstWord, std::span<const std::uint8_t> bytes);
    // Online only: one bit write for the PLC; true when it was queued.
    bool QueueBit(int link, std::int32_t station, const std::string& registerName, std::int32_t index,
                  bool bit);
    // Copies recipe group `group` into RWI1 upwards and makes it the current group.
    void LoadRecipe(std::int32_t group);

    // The bit pattern of the last float stored into RWI.
    std::uint32_t RecipeFloatPattern() const { return m_rwiFloatPattern; }

  private:
    WriteResult StoreValue(std::optional<Area> area, std::int32_t index, std::int64_t value, int format,
                           const PlcTarget* target);
    WriteResult StoreFloat(std::optional<Area> area, std::int32_t index, float value,
                           const PlcTarget* target);
    // Selects the target's station for the cells a write with `target` stores (none without).
    void SelectTarget(const PlcTarget* target, Area area, std::int32_t index, std::int32_t count);
    void CopyWordArea(std::optional<Area> area, std::int32_t wordIndex, std::int32_t offset,
                      std::int32_t byteCount);

    struct PlcType {
        int protocol = 0, model = 0;
    };
    PlcType TypeOf(int link) const;
    bool Queue(const PlcTarget& target, std::int32_t count, const std::uint8_t* bytes, std::size_t size);

    PanelMemory& m_memory;
    ConverterBinding& m_converters;
    WriteQueue& m_queue;
    const RecipeTable* m_recipes = nullptr;
    std::array<PlcType, 3> m_plcTypes{};
    std::uint32_t m_rwiFloatPattern = 0;
    // After a value was written into memory (`before` holds the cells' values before it): the observers
    // hear of it, and online the inbox notes the cells with a write sequence number of their own.
    void TellWritten(Area area, std::int32_t index, int format, std::span<const std::uint16_t> before);
    // A request was appended to the queue (by anyone on the window thread): the inbox notes its cells.
    void NoteQueued(const WriteRequest& request, std::uint64_t sequence);
    ReplyInbox* m_inbox = nullptr;
    std::vector<RegisterActivity*> m_activities;
    int m_readers = 0;  // the observers among them that want reads
};

}  // namespace sim
