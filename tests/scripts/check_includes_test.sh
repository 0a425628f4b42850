#!/usr/bin/env bash
# The include check on a throw-away tree: an include up the layers and one across to a side layer are
# reported, an include down is not; with the two gone the tree passes. Inside simulator/parts, a part
# type's folder including another type's header and common/ including a type's header are reported;
# a type including common/ and its own folder is not.
# Usage: check_includes_test.sh [path of check-includes.sh]
set -euo pipefail
check=$(realpath "${1:-$(dirname "$0")/../../scripts/check-includes.sh}")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree"/engine/model "$tree"/simulator/{memory,panel,online}
: >"$tree"/engine/model/drawing.h
: >"$tree"/simulator/online/port.h
printf '#pragma once\n#include "simulator/panel/runtime.h"\n#include "engine/model/drawing.h"\n' \
    >"$tree"/simulator/memory/memory.h
printf '#pragma once\n#include "simulator/online/port.h"\n#include "simulator/memory/memory.h"\n' \
    >"$tree"/simulator/panel/runtime.h

expected='simulator/memory/memory.h:2: simulator/memory includes higher simulator/panel: "simulator/panel/runtime.h"
simulator/panel/runtime.h:2: simulator/panel includes across simulator/online: "simulator/online/port.h"'
status=0
output=$(cd / && "$check" "$tree") || status=$?
if [ "$status" -ne 1 ] || [ "$output" != "$expected" ]; then
    printf 'with the two offences: exit %s, printed:\n%s\nexpected exit 1 and:\n%s\n' "$status" "$output" "$expected"
    exit 1
fi

mkdir -p "$tree"/simulator/parts/{common,meter,gauge}
: >"$tree"/simulator/parts/common/steps.h
: >"$tree"/simulator/parts/meter/lines.h
printf '#include "simulator/parts/meter/lines.h"\n#include "simulator/parts/common/steps.h"\n#include "simulator/parts/gauge/gauge.h"\n' \
    >"$tree"/simulator/parts/gauge/gauge.cpp
: >"$tree"/simulator/parts/gauge/gauge.h
printf '#include "simulator/parts/gauge/gauge.h"\n' >"$tree"/simulator/parts/common/steps.cpp
expected='simulator/parts/common/steps.cpp:1: simulator/parts/common includes beyond itself: "simulator/parts/gauge/gauge.h"
simulator/parts/gauge/gauge.cpp:1: part type gauge includes beyond its folder and common: "simulator/parts/meter/lines.h"'
sed -i '2d' "$tree"/simulator/memory/memory.h "$tree"/simulator/panel/runtime.h
status=0
output=$(cd / && "$check" "$tree") || status=$?
if [ "$status" -ne 1 ] || [ "$output" != "$expected" ]; then
    printf 'with a part type reaching across: exit %s, printed:\n%s\nexpected exit 1 and:\n%s\n' "$status" "$output" "$expected"
    exit 1
fi

sed -i '1d' "$tree"/simulator/parts/gauge/gauge.cpp "$tree"/simulator/parts/common/steps.cpp
status=0
output=$(cd / && "$check" "$tree") || status=$?
if [ "$status" -ne 0 ] || [ -n "$output" ]; then
    printf 'without offences: exit %s, printed:\n%s\nexpected exit 0 and nothing\n' "$status" "$output"
    exit 1
fi
