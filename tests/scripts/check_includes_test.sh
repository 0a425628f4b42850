#!/usr/bin/env bash
# The include check on a throw-away tree holding the offences a hurried change makes: an include up the
# layers from a header and from a .c file, one written with angle brackets, one across to a side layer,
# the online layer reaching into the parts and the keyboards, the panel reaching for the Qt engine, a
# part type reaching into another type's folder and common/ into a type's. Each is reported; with them
# gone the tree passes. Then the link comparison: a library linking a layer its row does not stand on,
# and a row naming a layer no target of its layer links.
# Usage: check_includes_test.sh [path of check-includes.sh]
set -euo pipefail
check=$(realpath "${1:-$(dirname "$0")/../../scripts/check-includes.sh}")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# Runs the check with ARGS on the tree and compares its exit status and output.
expect() {
    local want_status=$1 want_output=$2 what=$3
    shift 3
    local status=0 output
    output=$(cd / && "$check" "$@" "$tree") || status=$?
    if [ "$status" -ne "$want_status" ] || [ "$output" != "$want_output" ]; then
        printf '%s: exit %s, printed:\n%s\nexpected exit %s and:\n%s\n' "$what" "$status" "$output" \
            "$want_status" "$want_output"
        exit 1
    fi
}

mkdir -p "$tree"/engine/{model,qt} "$tree"/simulator/{memory,panel,online,keyboards} \
    "$tree"/simulator/parts/{common,meter,gauge}
for f in engine/model/drawing.h engine/qt/renderer.h simulator/online/port.h simulator/keyboards/keys.h \
    simulator/panel/panel.h simulator/parts/common/steps.h simulator/parts/meter/lines.h \
    simulator/parts/gauge/gauge.h; do
    : >"$tree/$f"
done
printf '#pragma once\n#include <simulator/panel/panel.h>\n#include "engine/model/drawing.h"\n#include <vector>\n' \
    >"$tree"/simulator/memory/memory.h
printf '#include "simulator/panel/runtime.h"\n#include "simulator/memory/memory.h"\n' \
    >"$tree"/simulator/memory/legacy.c
printf '#pragma once\n#include "simulator/online/port.h"\n#include "engine/qt/renderer.h"\n#include "simulator/memory/memory.h"\n' \
    >"$tree"/simulator/panel/runtime.h
printf '#include "simulator/parts/common/steps.h"\n#include "simulator/keyboards/keys.h"\n#include "simulator/memory/memory.h"\n' \
    >"$tree"/simulator/online/exchange.cpp
printf '#include "simulator/parts/meter/lines.h"\n#include "simulator/parts/common/steps.h"\n#include "simulator/parts/gauge/gauge.h"\n' \
    >"$tree"/simulator/parts/gauge/gauge.cpp
printf '#include "simulator/parts/gauge/gauge.h"\n' >"$tree"/simulator/parts/common/steps.cpp

expect 1 'simulator/memory/legacy.c:1: simulator/memory includes higher simulator/panel: "simulator/panel/runtime.h"
simulator/memory/memory.h:2: simulator/memory includes higher simulator/panel: "simulator/panel/panel.h"
simulator/online/exchange.cpp:1: simulator/online includes across simulator/parts: "simulator/parts/common/steps.h"
simulator/online/exchange.cpp:2: simulator/online includes across simulator/keyboards: "simulator/keyboards/keys.h"
simulator/panel/runtime.h:2: simulator/panel includes across simulator/online: "simulator/online/port.h"
simulator/panel/runtime.h:3: simulator/panel includes across engine/qt: "engine/qt/renderer.h"
simulator/parts/common/steps.cpp:1: simulator/parts/common includes beyond itself: "simulator/parts/gauge/gauge.h"
simulator/parts/gauge/gauge.cpp:1: part type gauge includes beyond its folder and common: "simulator/parts/meter/lines.h"' \
    "with every offence"

sed -i '1d' "$tree"/simulator/memory/legacy.c "$tree"/simulator/parts/gauge/gauge.cpp \
    "$tree"/simulator/parts/common/steps.cpp
sed -i '2d' "$tree"/simulator/memory/memory.h
sed -i '2,3d' "$tree"/simulator/panel/runtime.h
sed -i '1,2d' "$tree"/simulator/online/exchange.cpp
expect 0 '' "without offences"

links="$tree/layer_links.txt"
printf '%s\n' 'sim_memory simulator/memory sim_project' 'sim_project simulator/project engine' \
    'engine engine/model' 'engine_qt engine/qt engine' 'sim_parts simulator/parts sim_memory' \
    'sim_keyboards simulator/keyboards sim_parts' 'sim_online simulator/online sim_memory sim_parts' \
    'sim_panel simulator/panel sim_parts sim_memory' >"$links"
expect 1 "$links: sim_online (simulator/online) links sim_parts (simulator/parts), which its layer does not stand on
layer table: simulator/panel stands on simulator/keyboards, but no target of simulator/panel links one of simulator/keyboards" \
    "with a link the table refuses and a row no link uses" --links "$links"

sed -i 's/^sim_online simulator\/online sim_memory sim_parts$/sim_online simulator\/online sim_memory/; s/^sim_panel simulator\/panel sim_parts/sim_panel simulator\/panel sim_keyboards/' "$links"
expect 0 '' "with links that match the table" --links "$links"
