#!/usr/bin/env bash
# Checks that every #include "..." in the program's sources points down: a folder may include its own
# layer and what that layer stands on, never a layer above it or one beside it. Also reports quoted
# includes whose file does not exist.
# Usage: scripts/check-includes.sh [ROOT]   (ROOT: the tree to check, by default this repository)
# Prints one line per offence and exits 1 when there is any.

# The layers, top to bottom. A layer may include its own folder, the names on its row and everything
# those may include in turn. A name is either a layer or a folder of a layer that the layer offers to
# others (converters/include); the rest of that layer stays private. Two layers where neither stands on
# the other sit side by side and may not include each other. Subfolders of one layer include each other
# freely. Every folder under simulator/ must have a row.
LAYERS='
# layer               stands on
tools                 simulator/app plugins/include
simulator/app         simulator/hosts
simulator/hosts       simulator/panel simulator/online
simulator/panel       simulator/keyboards
simulator/online      simulator/memory drivers/include
simulator/keyboards   simulator/parts
simulator/parts       simulator/memory
simulator/memory      simulator/project
simulator/project     engine converters/include
engine
converters
drivers
plugins
'
# The folders whose sources are checked; tests and benchmarks may reach across on purpose.
ROOTS=(engine converters drivers plugins simulator tools)

set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

declare -A stands_on=() sees=()
layers=()
while read -r layer below; do
    [[ -z $layer || $layer == \#* ]] && continue
    layers+=("$layer")
    stands_on[$layer]=$below
done <<<"$LAYERS"

# Sets `owner` to the layer that holds PATH (a file or a folder name), or to nothing.
find_owner() {
    owner=
    local l
    for l in "${layers[@]}"; do
        if [[ ($1 == "$l" || $1 == "$l"/*) && ${#l} -gt ${#owner} ]]; then owner=$l; fi
    done
}

# Adds to `seen` every name LAYER may include besides its own folder, following the rows down.
collect() {
    local name
    for name in ${stands_on[$1]}; do
        [[ " $seen " == *" $name "* ]] && continue
        seen+=" $name"
        find_owner "$name"
        if [[ -z $owner ]]; then
            echo "layer table: $1 stands on $name, which lies in no layer" >&2
            exit 2
        fi
        collect "$owner"
    done
}
for layer in "${layers[@]}"; do
    seen=
    collect "$layer"
    sees[$layer]=$seen
done

# Sets `hit` when PATH lies in one of the names listed in NAMES.
in_names() {
    hit=
    local name
    for name in $2; do
        if [[ $1 == "$name" || $1 == "$name"/* ]]; then
            hit=1
            return
        fi
    done
}

# Sets `norm` to PATH with "." and ".." steps resolved; `norm` is empty when PATH leaves the tree.
normalise() {
    local -a parts out=()
    local part
    IFS=/ read -ra parts <<<"$1"
    norm=
    for part in "${parts[@]}"; do
        case $part in
            '' | .) ;;
            ..)
                [[ ${#out[@]} -eq 0 ]] && return
                unset 'out[-1]'
                ;;
            *) out+=("$part") ;;
        esac
    done
    local IFS=/
    norm="${out[*]}"
}

# The folder to name for a path that no layer holds: simulator/<folder>, or the top folder.
unlisted_folder() {
    local rest=${1#*/}
    if [[ $1 == simulator/*/* ]]; then folder=simulator/${rest%%/*}; else folder=${1%%/*}; fi
}

roots=()
for root in "${ROOTS[@]}"; do [[ -d $root ]] && roots+=("$root"); done

offences=()
declare -A unlisted=()
while IFS= read -r match; do
    file=${match%%:*}
    rest=${match#*:}
    line=${rest%%:*}
    text=${rest#*:}
    [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    inc=${BASH_REMATCH[1]}
    # Qt's code generators write these into the build tree.
    [[ $inc == *.moc || $inc == moc_* || $inc == ui_* ]] && continue

    find_owner "$file"
    from=$owner
    listed=$owner
    if [[ -z $listed ]]; then
        unlisted_folder "$file"
        unlisted[$folder]=1
        from=$folder
    fi

    # A quoted include is searched next to the including file first, then from the repository root.
    normalise "${file%/*}/$inc"
    if [[ -z $norm || ! -f $norm ]]; then
        normalise "$inc"
    fi
    if [[ -z $norm || ! -f $norm ]]; then
        offences+=("$file:$line: $from includes missing file: \"$inc\"")
        continue
    fi
    target=$norm
    [[ " ${ROOTS[*]} " == *" ${target%%/*} "* ]] || continue
    [[ -n $listed ]] || continue # an unlisted folder is reported once below

    [[ $target == "$from"/* ]] && continue
    in_names "$target" "${sees[$from]}"
    [[ -n $hit ]] && continue

    find_owner "$target"
    if [[ -z $owner ]]; then
        unlisted_folder "$target"
        offences+=("$file:$line: $from includes unlisted $folder: \"$inc\"")
        continue
    fi
    # The target is higher when it may reach into our layer, beside us when neither reaches the other.
    in_names "$from" "${sees[$owner]}"
    if [[ -z $hit ]]; then
        for name in ${sees[$owner]}; do [[ $name == "$from"/* ]] && hit=1; done
    fi
    if [[ -n $hit ]]; then
        offences+=("$file:$line: $from includes higher $owner: \"$inc\"")
    else
        offences+=("$file:$line: $from includes across $owner: \"$inc\"")
    fi
done < <(((${#roots[@]})) && grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
    "${roots[@]}" | sort -t: -k1,1 -k2,2n)

for folder in $(printf '%s\n' "${!unlisted[@]}" | sort); do
    offences+=("$folder/: no row in the layer table, so its includes are not checked")
done
((${#offences[@]})) || exit 0
printf '%s\n' "${offences[@]}"
exit 1
