#!/usr/bin/env bash
# The online demo without hardware: builds what the demo needs in the release tree (unless
# HMISIM_RUN_DIR names a built run folder), starts the demo PLC (tools/plcsim, a Modbus RTU slave whose registers move) on one end of a
# socat pty pair and the simulator online (--mode 2) on the online demo project, COM1 being the other
# end. The PLC prints every write of the panel ("coil 0 = 1"). With a display the panel opens in a
# window; without one it runs headless for a few seconds and prints the path of a screenshot.
# Further arguments go to hmisim (e.g. --comm-log /tmp/frames.log or --zoom 75).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${HMISIM_RUN_DIR:-}" ]; then
    scripts/setup.sh --demo
    cmake --preset default >/dev/null
    cmake --build --preset default --target demo_run
    run=$PWD/build/default/run
else
    run=$HMISIM_RUN_DIR
fi
command -v socat >/dev/null || { echo "run-demo-online: socat is missing (scripts/setup.sh installs it)" >&2; exit 2; }

pty=$(mktemp -d)
children=()
cleanup() {
    for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$pty"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

socat "pty,raw,echo=0,link=$pty/panel" "pty,raw,echo=0,link=$pty/plc" &
children+=($!)
for _ in $(seq 100); do [ -e "$pty/panel" ] && [ -e "$pty/plc" ] && break; sleep 0.05; done
[ -e "$pty/plc" ] || { echo "run-demo-online: socat made no pty pair" >&2; exit 1; }
"$run/plcsim" "$pty/plc" 1,2 &
children+=($!)

cd "$run"
export COM1=$pty/panel
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
    ./hmisim --project demo/demo-online.pnl --model 0 --mode 2 "$@"
    exit $?
fi
shot=$run/demo-online-panel.png
script=$pty/script
printf 'sleep 3000\nwait 1000\nscreenshot %s\n' "$shot" > "$script"
./hmisim --headless --project demo/demo-online.pnl --model 0 --mode 2 --script "$script" "$@"
echo "$shot"
