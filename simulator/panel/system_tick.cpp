// Timer 8: the screen report and request, the data transfers, the clock transfer and the system words
// LW4000 to LW4046.

#include "simulator/panel/system_tick.h"

#include "simulator/panel/panel_runtime.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/project/fixed_columns.h"

namespace sim {
namespace {

// The clock transfer entries of the project settings: the system word groups hold, for the upload
// (group 0) and the download (group 1), the trigger kind and the counter value of kind 0; the system
// word entries are the upload trigger word, the upload destination, the download trigger word and the
// download source, each read as a 16-bit word by ReadSystemWords.
enum ClockEntry { kUploadTrigger = 0, kUploadRegister = 1, kDownloadTrigger = 2, kDownloadRegister = 3 };
enum ClockGroupField { kTriggerKind = 0, kTriggerCount = 1 };
enum TriggerKind { kOnCounter = 0, kOnWordBecomingOne = 1 };
constexpr int kClockWords = 7;  // second, minute, hour, day, month, year, day of week

// Characters of a port record whose numbers LW4031.. report, in word order.
constexpr int kPortSettingColumns[] = {50, 42, 54, 46, 58, 62};
constexpr int kPortNumbersStart = 22;

constexpr std::int32_t kSystemWordBase = 4000;

std::array<std::uint16_t, kClockWords> ClockWords(const LocalTime& t) {
    return {static_cast<std::uint16_t>(t.second),   static_cast<std::uint16_t>(t.minute),
            static_cast<std::uint16_t>(t.hour),     static_cast<std::uint16_t>(t.day),
            static_cast<std::uint16_t>(t.month),    static_cast<std::uint16_t>(t.year),
            static_cast<std::uint16_t>(t.dayOfWeek)};
}

}  // namespace

void SystemTick::Tick(int shown, const std::function<void(int page)>& show) {
    if (m_runtime.Online()) ReportPanelState(shown);
    FollowScreenRequest(shown, show);
    // The data transfers run before the clock transfer and the system words: a transfer that copies
    // LW4000.. or writes a clock trigger word is written for that order.
    RunDataTransfers(m_runtime.Tables().transfers, m_transfers.Advance(), m_runtime.Access());
    for (int& counter : m_clockCounters) counter = (counter + 1) % 256;
    ClockTransfer();
    WriteSystemWords();
}

// Entry 0 of the first register table tells the PLC the shown screen.
void SystemTick::ReportPanelState(int shown) {
    const RegisterEntry& entry = m_runtime.Tables().settings.registerTable1[0];
    if (entry.numbers[0] == 0) return;
    int link = entry.numbers[1];
    RegisterAddress address =
        m_runtime.Access().Resolve({link, entry.numbers[2], entry.registerName, entry.addressText});
    PlcTarget target{entry.registerName, address.index, address.station, link};
    m_runtime.Access().WriteValue(address, shown, CodeOf(DataFormat::Unsigned16), &target);
}

// The PLC asks for a screen through entry 0 of the second register table.
void SystemTick::FollowScreenRequest(int shown, const std::function<void(int page)>& show) {
    ReadCommandWords(m_runtime.Access(), m_runtime.Tables().settings);
    if (m_runtime.Tables().settings.registerTable2[0].numbers[0] == 0) return;
    int requested =
        static_cast<int>(m_runtime.Memory().ScratchValue(kScratchSecondTable, CodeOf(DataFormat::Unsigned16)));
    if (requested == m_lastScreenRequest) return;
    m_lastScreenRequest = requested;
    if (requested < m_runtime.View().PageCount() && requested != shown) show(requested);
}

void SystemTick::ClockTransfer() {
    const ProjectSettings& settings = m_runtime.Tables().settings;
    ReadSystemWords(m_runtime.Access(), settings);
    bool directions[2] = {m_runtime.Online() && settings.systemWordFlags[0] == 0, settings.systemWordFlags[1] == 1};
    const ClockEntry triggers[2] = {kUploadTrigger, kDownloadTrigger};
    for (int d = 0; d < 2; ++d) {
        int word = static_cast<int>(
            m_runtime.Memory().ScratchValue(kScratchSystemWords + 2 * triggers[d], CodeOf(DataFormat::Unsigned16)));
        int previous = m_lastClockTrigger[static_cast<size_t>(d)];
        m_lastClockTrigger[static_cast<size_t>(d)] = word;
        if (!directions[d]) continue;
        const auto& group = settings.systemWordGroups[static_cast<size_t>(d)];
        bool fires = group[kTriggerKind] == kOnCounter
                         ? m_clockCounters[static_cast<size_t>(d)] == group[kTriggerCount]
                         : word == 1 && previous != 1;
        if (!fires) continue;
        const SystemWordEntry& entry = settings.systemWords[d == 0 ? kUploadRegister : kDownloadRegister];
        int link = entry.numbers[0];
        RegisterAddress address =
            m_runtime.Access().Resolve({link, entry.numbers[1], entry.registerName, entry.addressText});
        if (d == 0) {
            auto words = ClockWords(m_runtime.GetHost().GetLocalTime());
            for (int k = 0; k < kClockWords; ++k) {
                RegisterAddress word = address;
                word.index += k;
                PlcTarget target{entry.registerName, word.index, address.station, link};
                m_runtime.Access().WriteValue(word, words[static_cast<size_t>(k)], CodeOf(DataFormat::Unsigned16),
                                     &target);
            }
            continue;
        }
        const std::optional<Area> area = address.memoryArea;
        if (!area) continue;
        std::array<int, kClockWords> w{};
        for (int k = 0; k < kClockWords; ++k)
            w[static_cast<size_t>(k)] = m_runtime.Memory().ReadWord(*area, address.index + k).value;
        // Only the panel's clock moves: the host keeps it as an offset from the workstation's clock.
        m_runtime.GetHost().SetLocalTime({w[5], w[4], w[3], w[2], w[1], w[0], 0, w[6]});
    }
}

void SystemTick::WriteSystemWords() {
    const ProjectSettings& settings = m_runtime.Tables().settings;
    auto put = [&](int word, std::uint32_t value) {
        m_runtime.Memory().WriteWord(Area::LW, kSystemWordBase + word, static_cast<std::uint16_t>(value));
    };
    auto put32 = [&](int word, std::uint32_t value) {
        m_runtime.Memory().WriteDWord(Area::LW, kSystemWordBase + word, value);
    };

    auto clock = ClockWords(m_runtime.GetHost().GetLocalTime());
    for (int k = 0; k < kClockWords; ++k) put(k, clock[static_cast<size_t>(k)]);
    int level = m_runtime.Memory().UserLevel();
    put(7, static_cast<std::uint32_t>(level));
    // Passwords are numbers written as text; level 0 has none.
    auto password = [&](int lvl) -> std::uint32_t {
        if (lvl < 1 || lvl > ProjectSettings::kPasswordCount) return 0;
        return static_cast<std::uint32_t>(DecimalNumber(settings.passwords[static_cast<size_t>(lvl - 1)]));
    };
    put32(8, password(level));
    for (int lvl = 1; lvl <= ProjectSettings::kPasswordCount; ++lvl) put32(10 + 2 * (lvl - 1), password(lvl));
    put(26, static_cast<std::uint32_t>(settings.numbers180[0]));
    put(27, static_cast<std::uint32_t>(settings.scanTime));
    for (int port = 0; port < ProjectSettings::kPortCount; ++port) {
        const PlcLink& link = settings.ports[static_cast<size_t>(port)];
        int first = 31 + 8 * port;
        for (int k = 0; k < 6; ++k) {
            int number = (kPortSettingColumns[k] - kPortNumbersStart) / 4;
            put(first + k, static_cast<std::uint32_t>(link.numbers[static_cast<size_t>(number)]));
        }
        put(first + 6, static_cast<std::uint32_t>(link.protocol));
        put(first + 7, static_cast<std::uint32_t>(link.model));
    }
}

}  // namespace sim
