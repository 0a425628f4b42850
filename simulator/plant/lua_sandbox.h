#pragma once
// A Lua 5.4 state that a project's script cannot harm the machine from: only the base, math, string and
// table libraries (no io, os, package or debug; no dofile, loadfile or require; load takes source text
// only, never bytecode), a cap on the memory it may take, and a cap on the instructions one call may run
// so that an endless loop ends as an error instead of freezing the panel. Every error names the
// script's file and line.

#include <cstddef>
#include <cstdint>
#include <string>

struct lua_State;
struct lua_Debug;

namespace sim {

class LuaSandbox {
  public:
    static constexpr std::size_t kMemoryLimit = 64u << 20;         // bytes the script may hold at once
    static constexpr std::int64_t kInstructionLimit = 50'000'000;  // per call from the panel

    LuaSandbox();
    ~LuaSandbox();
    LuaSandbox(const LuaSandbox&) = delete;
    LuaSandbox& operator=(const LuaSandbox&) = delete;

    lua_State* State() { return m_state; }

    // Compiles `source` as chunk `name` (the file's path, shown in messages) and leaves the function on
    // the stack; false with "NAME:LINE: reason" when it is no Lua text.
    bool Compile(const std::string& source, const std::string& name, std::string& error);
    // Calls the function below its `arguments` on the stack, within the instruction cap, and pops them;
    // false with the error as "FILE:LINE: reason" (the line of the script where it happened).
    bool Call(int arguments, std::string& error);

  private:
    static void* Allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize);
    static void CountHook(lua_State* state, lua_Debug* where);
    static int AddPosition(lua_State* state);
    void OpenLibraries();
    // `message` with the chunk's name as Lua shortens it (a long path loses its head) put back whole.
    std::string WholeName(std::string message) const;

    lua_State* m_state = nullptr;
    std::size_t m_used = 0;
    std::int64_t m_instructions = 0;  // run by the current call
    std::string m_name, m_shortName;  // the chunk's name, and as Lua's messages show it
};

}  // namespace sim
