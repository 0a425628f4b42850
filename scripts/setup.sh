#!/usr/bin/env bash
# Installs the Debian packages the project needs: with --demo only what building and running the demos
# takes (scripts/run-demo.sh, scripts/run-demo-online.sh), otherwise also what the tests, the
# benchmarks, the fuzzers and the package check take (scripts/test.sh, scripts/package.sh).
# Idempotent: when every package is present it changes nothing and asks for no network.
set -euo pipefail

# Building and running the demos: the compiler and build tools, Qt with its translation tools and its
# own texts, JSON, Lua (plant models), libmodbus (the demo PLC), a CJK font, socat (the online demo's pty
# pair).
DEMO_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    nlohmann-json3-dev liblua5.4-dev libmodbus-dev fonts-wqy-microhei socat
)
# The tests and benchmarks, the fuzzers (clang), the real-window tests (Xvfb, xdotool), the Modbus
# test peer (mbpoll), the web report checks (Chromium), the package and manual page checks.
TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xdotool x11-utils
    mbpoll python3 chromium
    lintian man-db
)

PACKAGES=("${DEMO_PACKAGES[@]}")
if [ "${1:-}" != --demo ]; then
    PACKAGES+=("${TEST_PACKAGES[@]}")
    # Further test packages a later part of the project asks for are listed in packages.extra.
    if [ -f "$(dirname "$0")/packages.extra" ]; then
        mapfile -t -O "${#PACKAGES[@]}" PACKAGES < <(grep -v '^#' "$(dirname "$0")/packages.extra" | tr -s ' \n' '\n' | sed '/^$/d')
    fi
fi

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "setup: installing ${missing[*]}" >&2
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
