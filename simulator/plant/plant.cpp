/*
 * Runs a Lua plant script against the panel memory. Load compiles the file, and Start runs its top
 * level once; that run registers every() timers and on_change() watches through the API methods
 * below. Each script function is called through CallScript, which drops calls made while another
 * one runs and stops the plant through Failed on an error. Watches are checked after each write
 * the panel reports to RegisterWritten and by a scan timer. Changes queue in m_changes and are
 * delivered one at a time, from a posted task when a write found them.
 */
#include "simulator/plant/plant.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <lua.hpp>
#include <sstream>

#include "simulator/memory/data_format.h"
#include "simulator/panel/panel_runtime.h"

namespace sim {
namespace {

constexpr std::int64_t kLongestEveryMs = 86'400'000;  // a day

// NaN never equals itself, so without the isnan test a register holding NaN would count as changed
// on every look.
bool SameValue(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Float32 values reach Lua as floats; any other format becomes an integer, truncated toward zero,
// so 7.9 arrives as 7.
void PushValue(lua_State* state, int format, double value) {
    if (format == CodeOf(DataFormat::Float32))
        lua_pushnumber(state, value);
    else
        lua_pushinteger(state, static_cast<lua_Integer>(value));
}

}  // namespace

Plant::Plant(PanelRuntime& runtime) : m_runtime(runtime) {
    InstallPlantApi(m_lua.State(), *this);
}

Plant::~Plant() {
    // Stop ends the timers and detaches from value access, so neither can reach a destroyed plant;
    // posted deliveries check m_alive instead.
    Stop();
}

Host& Plant::GetHost() {
    return m_runtime.GetHost();
}

bool Plant::Load(const std::string& path, std::string& error) {
    m_path = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the plant " + path;
        return false;
    }
    std::ostringstream source;
    source << in.rdbuf();
    m_loaded = m_lua.Compile(source.str(), path, error);
    return m_loaded;
}

bool Plant::Start(std::string& error) {
    if (!m_loaded) {
        error = "no plant loaded";
        return false;
    }
    m_loaded = false;  // the compiled top level is used up by this call
    m_startMs = GetHost().ElapsedMs();
    m_running = true;
    m_runtime.Access().AddActivity(*this);
    m_attached = true;
    // While the top level runs, CallScript drops timer or change calls that a nested event loop
    // would make.
    m_inCall = true;
    const bool ran = m_lua.Call(0, error);
    m_inCall = false;
    if (!ran) {
        // Sandbox messages already begin with the chunk name, which is the path; only others, such
        // as a bare "error", get it prefixed.
        if (error.rfind(m_path, 0) != 0) error = m_path + ": " + error;
        Stop();
    }
    return ran;
}

void Plant::Stop() {
    if (!m_running) return;
    m_running = false;
    Host& host = GetHost();
    // The scan timer exists only once a watch does, because OnChange starts it with the first
    // watch.
    if (!m_watches.empty()) host.KillTimer(kScanTimer);
    for (std::size_t i = 0; i < m_every.size(); ++i) host.KillTimer(kFirstEveryTimer + static_cast<int>(i));
    if (m_attached) m_runtime.Access().RemoveActivity(*this);
    m_attached = false;
    // Queued changes are dropped so a later delivery has nothing of this run to call.
    m_changes.clear();
}

bool Plant::Wrote(Area area, std::int32_t index) const {
    return m_written.count({area, index}) != 0;
}

void Plant::Failed(std::string error) {
    if (error.rfind(m_path, 0) != 0) error = m_path + ": " + error;
    m_fault = std::move(error);
    Stop();
    if (m_onFault) m_onFault(m_fault);
}

void Plant::CallScript(int function, int arguments, const std::function<void()>& push) {
    // The check comes before anything is pushed, so a dropped call leaves the Lua stack unchanged.
    if (!m_running || m_inCall) return;
    lua_State* state = m_lua.State();
    lua_rawgeti(state, LUA_REGISTRYINDEX, function);
    push();
    m_inCall = true;
    std::string error;
    const bool ran = m_lua.Call(arguments, error);
    m_inCall = false;
    if (!ran) Failed(error);
}

std::string Plant::Register(const std::string& name, const std::string& format, const TypedRegister*& reg) {
    // Name and format together form the key, so "D 10" with and without "s32" parse separately.
    // Map nodes never move, so `reg` stays valid when more registers are added.
    const auto key = std::make_pair(name, format);
    auto found = m_registers.find(key);
    if (found == m_registers.end()) {
        std::string error;
        auto parsed = ParseRegisterText(m_runtime.Registers(), 0, name, &error, format);
        if (!parsed) return error;
        found = m_registers.emplace(key, std::move(*parsed)).first;
    }
    reg = &found->second;
    return "";
}

// Timer ids run from 1001 to 2000 at most, all above the scan timer's 1000.
std::string Plant::Every(std::int64_t ms, int function) {
    if (ms < 1 || ms > kLongestEveryMs) return "the period is 1 to 86400000 ms, not " + std::to_string(ms);
    if (m_every.size() >= static_cast<std::size_t>(kMostEvery))
        return "a plant has at most " + std::to_string(kMostEvery) + " every() functions";
    const std::size_t entry = m_every.size();
    m_every.emplace_back(static_cast<int>(ms), function);
    GetHost().SetTimer(kFirstEveryTimer + static_cast<int>(entry), static_cast<int>(ms),
                       [this, entry] { RunEvery(entry); });
    return "";
}

void Plant::RunEvery(std::size_t entry) {
    CallScript(m_every[entry].second, 0, [] {});
}

std::string Plant::OnChange(const std::string& name, int function) {
    const TypedRegister* reg = nullptr;
    if (std::string error = Register(name, "", reg); !error.empty()) return error;
    if (m_watches.empty()) GetHost().SetTimer(kScanTimer, kScanMs, [this] { ScanChanges(); });
    // `last` starts at the current value, so only later moves are reported.
    m_watches.push_back({*reg, function, ReadRegisterValue(m_runtime.Access(), *reg)});
    return "";
}

std::string Plant::Get(const std::string& name, const std::string& format, double& value, int& kind) {
    const TypedRegister* reg = nullptr;
    if (std::string error = Register(name, format, reg); !error.empty()) return error;
    value = ReadRegisterValue(m_runtime.Access(), *reg);
    kind = reg->format;
    return "";
}

std::string Plant::Set(const std::string& name, const std::string& format, double value,
                       const std::string& shown) {
    const TypedRegister* reg = nullptr;
    if (std::string error = Register(name, format, reg); !error.empty()) return error;
    std::string error;
    // RegisterWritten sees this flag if it is told of the write while it runs, and treats the
    // write as the script's own.
    m_selfWrite = true;
    const bool written = WriteRegisterValue(m_runtime.Access(), *reg, value, shown, &error);
    m_selfWrite = false;
    if (!written) return error;
    // Each unit the register spans is recorded: a two-unit register at index 10 marks 10 and 11.
    for (std::int32_t unit = 0; unit < RegisterUnits(*reg); ++unit)
        m_written.insert({*reg->address.memoryArea, reg->address.index + unit});
    return "";
}

std::int64_t Plant::Now() const {
    return m_runtime.GetHost().ElapsedMs() - m_startMs;
}

void Plant::Log(const std::string& text) {
    const LocalTime t = GetHost().GetLocalTime();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%03d", t.hour, t.minute, t.second, t.millisecond);
    const std::string line = std::string(stamp) + " plant " + text;
    std::fprintf(stderr, "%s\n", line.c_str());
    if (m_onLog) m_onLog(line);
}

void Plant::RegisterWritten(Area area, std::int32_t index, int format) {
    if (!m_running || m_watches.empty()) return;
    // A Bit write covers one unit; another format covers half its width, so width 4 covers 2
    // units.
    const std::int32_t units = format == CodeOf(DataFormat::Bit) ? 1 : FormatWidth(format) / 2;
    for (std::size_t i = 0; i < m_watches.size(); ++i) {
        Watch& watch = m_watches[i];
        const std::int32_t first = watch.reg.address.index;
        // Half-open ranges overlap: a 2-unit write at 10 and a 1-unit watch at 11 meet because 11
        // < 12 and 10 < 12.
        if (*watch.reg.address.memoryArea != area || first >= index + units ||
            index >= first + RegisterUnits(watch.reg))
            continue;
        // The script's own writes are not news to it: they only move what it last saw.
        if (m_selfWrite)
            watch.last = ReadRegisterValue(m_runtime.Access(), watch.reg);
        else
            Look(i);
    }
    if (!m_changes.empty()) PostDelivery();
}

void Plant::Look(std::size_t index) {
    Watch& watch = m_watches[index];
    const double now = ReadRegisterValue(m_runtime.Access(), watch.reg);
    if (SameValue(now, watch.last)) return;
    m_changes.push_back({index, now, watch.last});
    watch.last = now;
}

void Plant::ScanChanges() {
    for (std::size_t i = 0; i < m_watches.size(); ++i) Look(i);
    // The scan runs from its own timer rather than inside a write, so it delivers at once.
    DeliverChanges();
}

// A change told while a part writes is delivered once that work is done: the script runs on its own,
// never inside a press.
void Plant::PostDelivery() {
    // At most one task is posted at a time; DeliverChanges clears the flag when it runs.
    if (m_deliveryPosted) return;
    m_deliveryPosted = true;
    GetHost().Post([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock()) DeliverChanges();
    });
}

void Plant::DeliverChanges() {
    m_deliveryPosted = false;
    // m_running is tested on every pass, because a failing call stops the plant and empties the
    // queue.
    while (m_running && !m_changes.empty()) {
        // The change is copied before the pop, since a reference to the front would dangle.
        const Change change = m_changes.front();
        m_changes.pop_front();
        const Watch& watch = m_watches[change.watch];
        const int format = watch.reg.format;
        lua_State* state = m_lua.State();
        CallScript(watch.function, 2, [&] {
            PushValue(state, format, change.now);
            PushValue(state, format, change.before);
        });
    }
}

}  // namespace sim
