#include "simulator/plant/lua_sandbox.h"

#include <cstdlib>
#include <lua.hpp>

namespace sim {
namespace {

// The instructions run between two looks at the cap.
constexpr int kHookStep = 10'000;

// The globals of the base library a script must not have: they read files or load bytecode.
constexpr const char* kRemovedGlobals[] = {"dofile", "loadfile", "load"};

// load(text [, name [, mode [, env]]]) for source text only: a precompiled chunk could break the state.
int LoadText(lua_State* state) {
    std::size_t size = 0;
    const char* text = luaL_checklstring(state, 1, &size);
    const char* name = luaL_optstring(state, 2, "=(load)");
    if (luaL_loadbufferx(state, text, size, name, "t") != LUA_OK) {
        luaL_pushfail(state);
        lua_insert(state, -2);
        return 2;  // nil and the message, as the standard load answers
    }
    if (!lua_isnone(state, 4)) {
        lua_pushvalue(state, 4);
        if (!lua_setupvalue(state, -2, 1)) lua_pop(state, 1);
    }
    return 1;
}

}  // namespace

LuaSandbox::LuaSandbox() {
    m_state = lua_newstate(&LuaSandbox::Allocate, this);
    if (!m_state) std::abort();  // only when the first block of a few hundred bytes cannot be had
    OpenLibraries();
    lua_sethook(m_state, &LuaSandbox::CountHook, LUA_MASKCOUNT, kHookStep);
}

LuaSandbox::~LuaSandbox() {
    lua_close(m_state);
}

void LuaSandbox::OpenLibraries() {
    const luaL_Reg libraries[] = {{LUA_GNAME, luaopen_base},
                                  {LUA_MATHLIBNAME, luaopen_math},
                                  {LUA_STRLIBNAME, luaopen_string},
                                  {LUA_TABLIBNAME, luaopen_table}};
    for (const luaL_Reg& library : libraries) {
        luaL_requiref(m_state, library.name, library.func, 1);
        lua_pop(m_state, 1);
    }
    for (const char* name : kRemovedGlobals) {
        lua_pushnil(m_state);
        lua_setglobal(m_state, name);
    }
    lua_register(m_state, "load", LoadText);
    // string.dump makes bytecode, which nothing here may load.
    lua_getglobal(m_state, LUA_STRLIBNAME);
    lua_pushnil(m_state);
    lua_setfield(m_state, -2, "dump");
    lua_pop(m_state, 1);
    // The same random numbers on every run, so that a headless run and its replay agree.
    lua_getglobal(m_state, LUA_MATHLIBNAME);
    lua_getfield(m_state, -1, "randomseed");
    lua_pushinteger(m_state, 1);
    lua_call(m_state, 1, 0);
    lua_pop(m_state, 1);
}

void* LuaSandbox::Allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize) {
    auto& sandbox = *static_cast<LuaSandbox*>(self);
    if (!block) oldSize = 0;  // then it names the kind of object, not a size
    if (newSize == 0) {
        std::free(block);
        sandbox.m_used -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && sandbox.m_used - oldSize + newSize > kMemoryLimit) return nullptr;
    void* moved = std::realloc(block, newSize);
    if (moved) sandbox.m_used = sandbox.m_used - oldSize + newSize;
    return moved;
}

void LuaSandbox::CountHook(lua_State* state, lua_Debug*) {
    void* self = nullptr;
    lua_getallocf(state, &self);
    auto& sandbox = *static_cast<LuaSandbox*>(self);
    sandbox.m_instructions += kHookStep;
    if (sandbox.m_instructions <= kInstructionLimit) return;
    lua_pushfstring(state, "ran %d instructions without returning (an endless loop?)",
                    static_cast<int>(kInstructionLimit));
    lua_error(state);
}

// The message handler of every call: a message without the script's file and line gets those of the
// innermost script function running (error("...", 0), an error object, the instruction cap).
int LuaSandbox::AddPosition(lua_State* state) {
    if (!lua_isstring(state, 1)) {
        if (luaL_callmeta(state, 1, "__tostring") && lua_type(state, -1) == LUA_TSTRING) {
            lua_replace(state, 1);
        } else {
            lua_pushfstring(state, "error object is a %s value", luaL_typename(state, 1));
            lua_replace(state, 1);
        }
    }
    lua_Debug where{};
    for (int level = 1; lua_getstack(state, level, &where); ++level) {
        lua_getinfo(state, "Sl", &where);
        if (where.currentline <= 0) continue;
        const std::string message = lua_tostring(state, 1);
        const std::string prefix = std::string(where.short_src) + ":";
        if (message.rfind(prefix, 0) != 0)
            lua_pushfstring(state, "%s:%d: %s", where.short_src, where.currentline, message.c_str());
        else
            lua_pushvalue(state, 1);
        return 1;
    }
    lua_pushvalue(state, 1);
    return 1;
}

std::string LuaSandbox::WholeName(std::string message) const {
    if (m_shortName != m_name && message.rfind(m_shortName + ":", 0) == 0)
        message.replace(0, m_shortName.size(), m_name);
    return message;
}

bool LuaSandbox::Compile(const std::string& source, const std::string& name, std::string& error) {
    m_name = name;
    // An empty chunk of the same name tells how Lua shortens it (">S" pops it again).
    lua_Debug chunk{};
    luaL_loadbufferx(m_state, "", 0, ("@" + name).c_str(), "t");
    lua_getinfo(m_state, ">S", &chunk);
    m_shortName = chunk.short_src;
    if (luaL_loadbufferx(m_state, source.data(), source.size(), ("@" + name).c_str(), "t") == LUA_OK)
        return true;
    error = WholeName(lua_tostring(m_state, -1));
    lua_pop(m_state, 1);
    return false;
}

bool LuaSandbox::Call(int arguments, std::string& error) {
    const int handler = lua_gettop(m_state) - arguments;
    lua_pushcfunction(m_state, &LuaSandbox::AddPosition);
    lua_insert(m_state, handler);
    m_instructions = 0;
    const int status = lua_pcall(m_state, arguments, 0, handler);
    if (status != LUA_OK) {
        const char* text = lua_tostring(m_state, -1);
        error = status == LUA_ERRMEM
                    ? m_name + ": took more than " + std::to_string(kMemoryLimit >> 20) + " MB of memory"
                    : WholeName(text ? text : "error");
        lua_pop(m_state, 1);
    }
    lua_remove(m_state, handler);
    return status == LUA_OK;
}

}  // namespace sim
