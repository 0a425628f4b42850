#!/usr/bin/env bash
# Checks that every #include of the program's sources (.h, .cpp and .c; "..." or <...> naming one of our
# folders) points down: a folder may include its own layer and what that layer stands on, never a layer
# above it or one beside it. Also reports quoted includes whose file does not exist.
# With --links FILE it also compares the layer table with the libraries the build links (FILE: one line
# per target, "TARGET FOLDER LINKED...", written by cmake/HmiLayers.cmake): a target may link only
# targets of its own layer and of the layers below it, and every layer a row names must be linked by
# some target of the row's layer, so that the table is no looser than the build.
# Usage: scripts/check-includes.sh [--links FILE] [ROOT]   (ROOT: the tree to check, by default this
# repository). The layer table is cmake/layers.txt beside this script.
# Prints one line per offence and exits 1 when there is any.

# Inside simulator/parts each part type has a folder of its own, beside the shared steps in
# simulator/parts/common: a type's folder includes only its own headers and common/, and common/ includes
# no type's header. The registry and the type list at the top of simulator/parts are the only files that
# name every type.
PARTS=simulator/parts
PARTS_COMMON=common

# The folders whose sources are checked; tests and benchmarks may reach across on purpose.
ROOTS=(engine converters drivers plugins simulator tools)

set -euo pipefail
table=$(realpath "$(dirname "$0")/../cmake/layers.txt")
links=
if [[ ${1:-} == --links ]]; then
    links=$(realpath "$2")
    shift 2
fi
cd "${1:-$(dirname "$0")/..}"

declare -A stands_on=() sees=()
layers=()
while read -r layer below; do
    [[ -z $layer || $layer == \#* ]] && continue
    layers+=("$layer")
    stands_on[$layer]=$below
done <"$table"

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

# Sets `hit` when PATH lies in one of the names listed in NAMES, and in the same layer as that name (a
# folder that is a layer of its own is not part of the name around it).
in_names() {
    hit=
    local name path_owner
    find_owner "$1"
    path_owner=$owner
    for name in $2; do
        if [[ $1 == "$name" || $1 == "$name"/* ]]; then
            find_owner "$name"
            if [[ $owner == "$path_owner" ]]; then
                hit=1
                return
            fi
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

# Sets `folder` to the folder of PATH directly under simulator/parts, or to "" for a file at its top.
part_folder() {
    local rest=${1#"$PARTS"/}
    if [[ $rest == */* ]]; then folder=${rest%%/*}; else folder=; fi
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
    if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        inc=${BASH_REMATCH[1]}
        angle=
    elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
        # A system header, unless it names a file of one of our folders.
        inc=${BASH_REMATCH[1]}
        angle=1
        [[ " ${ROOTS[*]} " == *" ${inc%%/*} "* && -f $inc ]] || continue
    else
        continue
    fi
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
    norm=
    [[ -n $angle ]] || normalise "${file%/*}/$inc"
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

    if [[ $file == "$PARTS"/*/* && $target == "$PARTS"/* ]]; then
        part_folder $file
        own=$folder
        part_folder $target
        if [[ $own == "$PARTS_COMMON" && $folder != "$PARTS_COMMON" ]]; then
            offences+=("$file:$line: $PARTS/$own includes beyond itself: \"$inc\"")
        elif [[ $own != "$PARTS_COMMON" && $folder != "$own" && $folder != "$PARTS_COMMON" ]]; then
            offences+=("$file:$line: part type $own includes beyond its folder and $PARTS_COMMON: \"$inc\"")
        fi
    fi

    find_owner "$target"
    [[ $owner == "$from" ]] && continue
    in_names "$target" "${sees[$from]}"
    [[ -n $hit ]] && continue

    find_owner "$target"
    if [[ -z $owner ]]; then
        unlisted_folder "$target"
        offences+=("$file:$line: $from includes unlisted $folder: \"$inc\"")
        continue
    fi
    # The target is higher when it may reach into our layer, beside us when neither reaches the other.
    to=$owner
    in_names "$from" "${sees[$to]}"
    if [[ -z $hit ]]; then
        for name in ${sees[$to]}; do [[ $name == "$from"/* ]] && hit=1; done
    fi
    if [[ -n $hit ]]; then
        offences+=("$file:$line: $from includes higher $to: \"$inc\"")
    else
        offences+=("$file:$line: $from includes across $to: \"$inc\"")
    fi
done < <(((${#roots[@]})) && grep -rnE --include='*.h' --include='*.cpp' --include='*.c' '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' \
    "${roots[@]}" | sort -t: -k1,1 -k2,2n)

for folder in $(printf '%s\n' "${!unlisted[@]}" | sort); do
    offences+=("$folder/: no row in the layer table, so its includes are not checked")
done

# The libraries the build links, against the table.
if [[ -n $links ]]; then
    declare -A layer_of=() linked_layers=()
    while read -r target folder _; do
        find_owner "$folder"
        layer_of[$target]=$owner
    done <"$links"
    while read -r target folder deps; do
        from=${layer_of[$target]}
        [[ -n $from ]] || continue
        for dep in $deps; do
            to=${layer_of[$dep]:-}
            [[ -z $to || $to == "$from" ]] && continue
            linked_layers[$from]+=" $to"
            in_names "$to" "${sees[$from]}"
            [[ -n $hit ]] || offences+=("$links: $target ($from) links $dep ($to), which its layer does not stand on")
        done
    done <"$links"
    for layer in "${layers[@]}"; do
        [[ " ${layer_of[*]} " == *" $layer "* ]] || continue # a layer without targets of its own
        for name in ${stands_on[$layer]}; do
            find_owner "$name"
            [[ $owner == "$name" && " ${layer_of[*]} " == *" $name "* ]] || continue # an offered folder, or no targets
            [[ " ${linked_layers[$layer]:-} " == *" $name "* ]] ||
                offences+=("layer table: $layer stands on $name, but no target of $layer links one of $name")
        done
    done
fi
((${#offences[@]})) || exit 0
printf '%s\n' "${offences[@]}"
exit 1
