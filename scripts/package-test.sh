#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh), unpacks it into a temporary root with dpkg -x, the way
# it lands under /usr, and runs the installed programs from there, outside the source tree and the run
# folder: hmisim --help, hmisim --check and the demo's headless check on the installed demo (which needs
# the installed skins, keyboard drawing and converters), a language library, and plcaddr with its
# installed plug-ins. lintian on the package must report no error; its warnings are printed.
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
echo "package: lintian $deb"
if ! lintian --tag-display-limit 0 "$deb"; then
    echo "package: lintian reports errors"
    failed=1
fi
exit $failed
