#!/usr/bin/env bash
# Builds the Debian package of the release build: hmisim_VERSION-1_ARCH.deb in
# build/default/package/, which
# installs on a fresh Debian 12 with `apt install ./hmisim_*.deb` (it depends on Debian's Qt runtime
# packages). With --lint it also runs lintian on the package (errors fail the script, warnings are
# printed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The release tree of scripts/run-demo.sh, configured to install under /usr; only what the package
# holds is built (no benchmarks), and the install does not build everything first.
build=build/default
cmake --preset default -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" --target package_contents
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/package/hmisim_*.deb | head -1)
echo "$deb"
if [ "${1:-}" = "--lint" ]; then
    # Tags below error severity are listed; an error fails the script.
    lintian --tag-display-limit 0 "$deb" || { echo "lintian found errors" >&2; exit 1; }
fi
