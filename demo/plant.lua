-- The demo's plant model: what the PLC's machine would do, offline, on the panel's clock.
--   hmisim --project demo/demo.pnl --model 0 --plant demo/plant.lua
-- Screen 2: "Pump LB40" fills the tank (the pipe flows while it pumps); the level LW41 rises on the
-- bar graph and the meter, and the tank drains slowly on its own. A full tank stops the pump.
-- "Fan LB41" cools the motor: its temperature LW42 climbs while the pump runs and falls while the fan
-- turns. Screen 5 trends the level (red) and the temperature (blue) while "Sample" is on, and the
-- level alarms (10, 20, 80, 90) come and go with it.

local PUMP, FAN = "LB 40", "LB 41"
local LEVEL, TEMPERATURE = "LW 41", "LW 42"
local FULL, AMBIENT, HOTTEST = 100, 20, 95

set(TEMPERATURE, AMBIENT)

-- The pump adds one percent every 100 ms; the tank loses one percent a second.
every(100, function()
  if get(PUMP) == 1 then
    local level = math.min(FULL, get(LEVEL) + 1)
    set(LEVEL, level)
    if level == FULL then
      set(PUMP, 0)
      log("tank full: pump stopped")
    end
  end
end)

every(1000, function()
  if get(PUMP) == 0 then set(LEVEL, math.max(0, get(LEVEL) - 1)) end
end)

-- The motor warms by 2 degrees a second while it pumps; the fan takes 3 off, and without either the
-- motor cools by 1 towards the room's temperature.
every(1000, function()
  local temperature = get(TEMPERATURE)
  local pumping, cooling = get(PUMP) == 1, get(FAN) == 1
  if pumping then temperature = temperature + 2 end
  if cooling then temperature = temperature - 3 end
  if not pumping and not cooling then temperature = temperature - 1 end
  set(TEMPERATURE, math.max(AMBIENT, math.min(HOTTEST, temperature)))
end)

on_change(PUMP, function(on) log(on == 1 and "pump on" or "pump off") end)
on_change(FAN, function(on) log(on == 1 and "fan on" or "fan off") end)
