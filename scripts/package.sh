#!/usr/bin/env bash
# Builds the Debian package of the release build: hmisim_VERSION-1_ARCH.deb in
# build/package-release/package/, which
# installs on a fresh Debian 12 with `apt install ./hmisim_*.deb` (it depends on Debian's Qt runtime
# packages). With --lint it also runs lintian on the package (errors fail the script, warnings are
# printed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build/package-release
# Release without debug information: the package is stripped anyway, and objects built without -g do
# not depend on the build folder, so ccache serves them to every checkout.
cmake --preset default -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DHMI_BENCH=OFF >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/package/hmisim_*.deb | head -1)
echo "$deb"
if [ "${1:-}" = "--lint" ]; then
    # Tags below error severity are listed; an error fails the script.
    lintian --tag-display-limit 0 "$deb" || { echo "lintian found errors" >&2; exit 1; }
fi
