#pragma once
// The plant model: a Lua script beside the offline panel that moves the simulated PLC's values on the
// panel's clock (the host's timers: virtual headless, real in a window). It reads and writes the panel
// memory through value access only, naming registers as the register window does. The script's API:
//   every(ms, fn)            fn() every ms of panel time
//   get(name [, format])     a register's value ("LW 600", "LB 3", "D 10 s32", "4x 7@2")
//   set(name, value [, format])
//   on_change(name, fn)      fn(new, old) when the panel or a press changes the register
//   now()                    panel time in ms since the plant started
//   log(...)                 a line on stderr and in the register window's status (print does the same)
// A runtime error stops the plant: its timers end, and the fault listener hears "FILE:LINE: reason".

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "simulator/memory/register_activity.h"
#include "simulator/panel/register_text.h"
#include "simulator/plant/lua_sandbox.h"

namespace sim {

class Host;
class PanelRuntime;

class Plant : public RegisterActivity {
  public:
    // The host timers of the plant: the change scan, then one per every() in the order they were made.
    static constexpr int kScanTimer = 1000, kFirstEveryTimer = 1001;
    static constexpr int kMostEvery = 1000;  // every() calls a script may make
    static constexpr int kScanMs = 100;      // how often on_change looks at registers no write told of

    explicit Plant(PanelRuntime& runtime);
    ~Plant() override;
    Plant(const Plant&) = delete;
    Plant& operator=(const Plant&) = delete;

    // Reads and compiles the file, before the panel starts; false with "FILE:LINE: reason" when it
    // cannot be read or is no Lua text.
    bool Load(const std::string& path, std::string& error);
    // Runs the file's top level on the started panel: its every() and on_change() take effect from
    // now on. False with "FILE:LINE: reason" when it fails; the plant is then stopped.
    bool Start(std::string& error);
    // Ends every timer and detaches from the panel; the script is not called again.
    void Stop();

    bool Running() const { return m_running; }
    const std::string& Path() const { return m_path; }
    // The runtime error that stopped the plant, "FILE:LINE: reason"; empty while none did.
    const std::string& Fault() const { return m_fault; }
    // Told once, with the fault, when a runtime error stops the plant.
    void SetFaultListener(std::function<void(const std::string&)> listener) {
        m_onFault = std::move(listener);
    }
    // Told every line the script logs ("07:04:10.100 plant tank full"), after it went to stderr.
    void SetLogListener(std::function<void(const std::string&)> listener) { m_onLog = std::move(listener); }
    // Whether the script wrote the memory unit `index` of `area` (a session recording leaves its
    // values out: they depend on the timing of the run).
    bool Wrote(Area area, std::int32_t index) const;

    // RegisterActivity: writes the panel makes through value access, for on_change.
    void RegisterRead(int, Area, std::int32_t) override {}
    bool WantsReads() const override { return false; }
    void RegisterWritten(Area area, std::int32_t index, int format) override;

    // The script's API (plant_api.cpp): what each Lua function asks of the plant. A refusal is
    // returned as the reason, which the Lua side raises as an error at the script's line.
    std::string Every(std::int64_t ms, int function);
    std::string OnChange(const std::string& name, int function);
    std::string Get(const std::string& name, const std::string& format, double& value, int& kind);
    std::string Set(const std::string& name, const std::string& format, double value,
                    const std::string& shown);
    std::int64_t Now() const;
    void Log(const std::string& text);

  private:
    struct Watch {
        TypedRegister reg;
        int function;  // a reference in the Lua registry
        double last;
    };
    struct Change {
        std::size_t watch;
        double now, before;
    };

    // A register by its text and format, parsed once.
    std::string Register(const std::string& name, const std::string& format, const TypedRegister*& reg);
    void RunEvery(std::size_t entry);
    // Notes a change of `watch` when its value moved since it was last seen.
    void Look(std::size_t watch);
    void ScanChanges();
    void DeliverChanges();
    void PostDelivery();
    // Calls the function `function` with `arguments` pushed by `push`; on an error the plant stops.
    void CallScript(int function, int arguments, const std::function<void()>& push);
    void Failed(std::string error);
    Host& GetHost();

    PanelRuntime& m_runtime;
    LuaSandbox m_lua;
    std::string m_path;
    bool m_loaded = false, m_running = false, m_attached = false;
    bool m_inCall = false;     // a script function runs (a nested event loop does not call it again)
    bool m_selfWrite = false;  // the script's own set() is writing
    bool m_deliveryPosted = false;
    std::int64_t m_startMs = 0;
    std::string m_fault;
    std::function<void(const std::string&)> m_onFault, m_onLog;
    std::map<std::pair<std::string, std::string>, TypedRegister> m_registers;
    std::vector<std::pair<int, int>> m_every;  // (ms, function) per every()
    std::vector<Watch> m_watches;
    std::deque<Change> m_changes;
    std::set<std::pair<Area, std::int32_t>> m_written;
    // Work posted to the host asks this before it touches the plant, which may be gone by then.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The Lua functions of the API, installed as globals of the plant's state (plant_api.cpp).
void InstallPlantApi(lua_State* state, Plant& plant);

}  // namespace sim
