#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh), unpacks it into a temporary root with dpkg -x, the way
# it lands under /usr, and runs the installed programs from there, outside the source tree and the run
# folder: hmisim --help, hmisim --check and the demo's headless check on the installed demo (which needs
# the installed skins, keyboard drawing and converters), a language library, plcaddr with its
# installed plug-ins, the manual pages as man shows them, the installed online demo against the
# installed plcsim, and a watch list saved by an unprivileged user. lintian on the package must report
# no error; its warnings are printed.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(scripts/package.sh | tail -1)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
bin=$root/usr/bin
demo=$root/usr/share/hmisim/demo
failed=0
check() {  # check NAME COMMAND...: runs the command in the temporary root, reports a failure
    local name=$1
    shift
    if (cd "$root" && "$@") >"$root/out.txt" 2>&1; then
        echo "package: $name: ok"
    else
        echo "package: $name: FAILED"
        sed 's/^/    /' "$root/out.txt"
        failed=1
    fi
}
# A watch list saved by an unprivileged user lands in that user's state folder, not beside the
# installed demo: the installed hmisim runs as nobody in Xvfb, its register window is opened through
# the context menu and a register typed into it. Root alone can change user; others skip it.
unprivileged_watch_list() {
    local name="a watch list saved as an unprivileged user lands in that user's folder"
    if [ "$(id -u)" -ne 0 ] || ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null ||
        ! command -v setpriv >/dev/null; then
        echo "package: $name: skipped (needs root, Xvfb, xdotool and setpriv)"
        return
    fi
    local home="$root/home" display=":$((90 + $$ % 100))" xvfb hmisim window saved
    mkdir -p "$home" && chown 65534:65534 "$home" && chmod 755 "$root"
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    setpriv --reuid=65534 --regid=65534 --clear-groups env -i HOME="$home" DISPLAY="$display" \
        QT_QPA_PLATFORM=xcb LANG=C.UTF-8 PATH=/usr/bin:/bin "$bin/hmisim" --project "$demo/demo.pnl" --model 0 \
        >"$root/user.txt" 2>&1 &
    hmisim=$!
    export DISPLAY=$display
    if window=$(timeout 60 xdotool search --sync --onlyvisible --name '^demo.pnl - HMI panel simulator$' | head -1) &&
        xdotool mousemove --window "$window" 20 20 click 3 && sleep 1 && xdotool key r && sleep 2 &&
        registers=$(timeout 30 xdotool search --sync --onlyvisible --name '^Registers$' | head -1) &&
        xdotool mousemove --window "$registers" 40 40 type 'LW 100' && xdotool key Return && sleep 2; then
        saved=$(find "$home/.local/state/hmisim" -name 'demo-*.watch.json' -user 65534 2>/dev/null | head -1)
    fi
    unset DISPLAY
    kill "$hmisim" "$xvfb" 2>/dev/null || true
    wait "$hmisim" "$xvfb" 2>/dev/null || true
    if [ -n "${saved:-}" ] && grep -q '"LW"' "$saved" && [ ! -e "$demo/demo.watch.json" ]; then
        echo "package: $name: ok"
    else
        echo "package: $name: FAILED"
        sed 's/^/    /' "$root/user.txt"
        failed=1
    fi
}

export QT_QPA_PLATFORM=offscreen
check "hmisim --help" sh -c "'$bin/hmisim' --help | grep -q '^usage: hmisim'"
check "hmisim --check on the installed demo" "$bin/hmisim" --check --project "$demo/demo.pnl" --model 0
check "the demo's headless check, installed" sh -c \
    "'$bin/hmisim' --headless --project '$demo/demo.pnl' --model 0 --script '$demo/check.script' 2>err.txt; \
     status=\$?; cat err.txt; [ \$status -eq 0 ] && ! grep -q 'File Error' err.txt"
check "the demo's plant model, installed" "$bin/hmisim" --headless --project "$demo/demo.pnl" --model 0 \
    --plant "$demo/plant.lua" --script "$demo/plant.script"
check "hmisim --lang tw finds its library" sh -c \
    "'$bin/hmisim' --lang tw --check --project '$demo/demo.pnl' --model 0 2>&1 | { ! grep -q 'cannot load'; }"
check "plcaddr finds the installed plug-ins" "$bin/plcaddr" indexer 19 0 4x 100
check "the manual pages" sh -c "zcat '$root/usr/share/man/man1/hmisim.1.gz' | grep -q 'lang en|tw|cn' &&
    zcat '$root/usr/share/man/man1/plcaddr.1.gz' | grep -q '^plcaddr groupfill' &&
    zcat '$root/usr/share/man/man1/pnl.1.gz' | grep -q '^pnl render'"
check "man shows hmisim.1 within 80 columns, naming tcp: and modbus-tcp:" \
    "$PWD/tests/scripts/man_page_test.sh" "$root/usr/share/man/man1/hmisim.1.gz" \
    "$root/usr/share/man/man1/plcaddr.1.gz" "$root/usr/share/man/man1/pnl.1.gz"
check "the installed online demo runs against the installed plcsim" sh -c \
    "env -u DISPLAY -u WAYLAND_DISPLAY '$bin/hmisim-demo-online' >demo.txt 2>&1; status=\$?; cat demo.txt;
     [ \$status -eq 0 ] && grep -q '^plcsim: stations 1,2 on tcp:' demo.txt && grep -q 'hmisim-demo-online.png' demo.txt"
unprivileged_watch_list
echo "package: lintian $deb"
if ! lintian --tag-display-limit 0 "$deb"; then
    echo "package: lintian reports errors"
    failed=1
fi
exit $failed
