// The Lua side of the plant's API: each function checks its arguments, asks the plant, and raises a
// refusal as an error at the script's line ("plant.lua:7: get: \"XX 1\" on link 0 names no register").

#include <lua.hpp>
#include <string>

#include "simulator/memory/data_format.h"
#include "simulator/plant/plant.h"

namespace sim {
namespace {

Plant& PlantOf(lua_State* state) {
    return *static_cast<Plant*>(lua_touserdata(state, lua_upvalueindex(1)));
}

// Raises `reason` as the error of API function `name`; returns only when there is none.
void Refuse(lua_State* state, const char* name, const std::string& reason) {
    if (!reason.empty()) luaL_error(state, "%s: %s", name, reason.c_str());
}

// A function argument, kept in the registry for the plant to call.
int KeepFunction(lua_State* state, int argument) {
    luaL_checktype(state, argument, LUA_TFUNCTION);
    lua_pushvalue(state, argument);
    return luaL_ref(state, LUA_REGISTRYINDEX);
}

int Every(lua_State* state) {
    const lua_Integer ms = luaL_checkinteger(state, 1);
    const int function = KeepFunction(state, 2);
    const std::string reason = PlantOf(state).Every(ms, function);
    if (!reason.empty()) luaL_unref(state, LUA_REGISTRYINDEX, function);
    Refuse(state, "every", reason);
    return 0;
}

int OnChange(lua_State* state) {
    const std::string name = luaL_checkstring(state, 1);
    const int function = KeepFunction(state, 2);
    const std::string reason = PlantOf(state).OnChange(name, function);
    if (!reason.empty()) luaL_unref(state, LUA_REGISTRYINDEX, function);
    Refuse(state, "on_change", reason);
    return 0;
}

int Get(lua_State* state) {
    const std::string name = luaL_checkstring(state, 1);
    const std::string format = luaL_optstring(state, 2, "");
    double value = 0;
    int kind = 0;
    Refuse(state, "get", PlantOf(state).Get(name, format, value, kind));
    if (kind == CodeOf(DataFormat::Float32))
        lua_pushnumber(state, value);
    else
        lua_pushinteger(state, static_cast<lua_Integer>(value));
    return 1;
}

int Set(lua_State* state) {
    const std::string name = luaL_checkstring(state, 1);
    double value = 0;
    if (lua_isboolean(state, 2))
        value = lua_toboolean(state, 2) ? 1 : 0;
    else
        value = luaL_checknumber(state, 2);
    const std::string format = luaL_optstring(state, 3, "");
    const std::string shown = luaL_tolstring(state, 2, nullptr);
    lua_pop(state, 1);
    Refuse(state, "set", PlantOf(state).Set(name, format, value, shown));
    return 0;
}

int Now(lua_State* state) {
    lua_pushinteger(state, PlantOf(state).Now());
    return 1;
}

// log(...): the arguments as tostring shows them, separated by blanks.
int Log(lua_State* state) {
    std::string text;
    const int count = lua_gettop(state);
    for (int i = 1; i <= count; ++i) {
        if (i > 1) text += ' ';
        text += luaL_tolstring(state, i, nullptr);
        lua_pop(state, 1);
    }
    PlantOf(state).Log(text);
    return 0;
}

// The API, one row a function; print writes where log does (no script output goes to stdout).
constexpr luaL_Reg kApi[] = {{"every", Every}, {"get", Get}, {"set", Set},  {"on_change", OnChange},
                             {"now", Now},     {"log", Log}, {"print", Log}};

}  // namespace

void InstallPlantApi(lua_State* state, Plant& plant) {
    for (const luaL_Reg& row : kApi) {
        lua_pushlightuserdata(state, &plant);
        lua_pushcclosure(state, row.func, 1);
        lua_setglobal(state, row.name);
    }
}

}  // namespace sim
