#!/bin/sh
# Runs hmisim online for MINUTES (10 by default) on a noisy multi-drop line against the test slave and
# prints what held: requests, spoiled replies, values shown the slave never held (0), presses lost but
# not shown (0), and the kinds of request at the end against a clean line (equal). Not a test: it
# takes minutes. Needs socat and a build with the tests (BUILD, build/asan by default).
# Usage: scripts/soak-online.sh [MINUTES] [SEED]
set -e
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build/asan}
nice cmake --build "$BUILD" --target soak_online -- -j2 >/dev/null
exec nice "$BUILD/tests/simulator/online/soak_online" "${1:-10}" "${2:-38}"
