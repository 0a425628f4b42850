#!/bin/sh
# The manual pages as man shows them in an 80-column terminal: no line wider than 80 columns, and
# hmisim's ENVIRONMENT section names the network forms of COM1.
#   man_page_test.sh PAGE.1...
set -eu
command -v man >/dev/null || { echo "man is not installed (scripts/setup.sh installs man-db)"; exit 1; }
failed=0
for page in "$@"; do
    # Without a terminal man leaves overstrike out; the sed drops any that stays.
    text=$(MANWIDTH=80 man -l "$page" 2>/dev/null | sed 's/.\x08//g')
    [ -n "$text" ] || { echo "$page: man shows nothing"; failed=1; continue; }
    wide=$(printf '%s\n' "$text" | awk 'length > 80')
    if [ -n "$wide" ]; then
        echo "$page: lines wider than 80 columns:"
        printf '%s\n' "$wide"
        failed=1
    fi
    case $page in
    *hmisim.1*)
        for form in "tcp:HOST:PORT" "modbus-tcp:HOST:PORT" "XDG_STATE_HOME"; do
            printf '%s\n' "$text" | grep -q -- "$form" || { echo "$page: ENVIRONMENT does not name $form"; failed=1; }
        done
        ;;
    esac
done
exit $failed
