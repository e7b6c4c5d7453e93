#!/usr/bin/env bash
# Compiler launcher for the browser build: `wasm-cc.sh FOLDER emcc|em++ ARGS...`.
# emcc is a Python program that only turns its arguments into one clang command, which costs
# a Python start (0.2-0.4 s of processor time) per file against clang's own 0.03 s for a small
# one. The first file of each set of flags goes through emcc, which is watched to learn the
# clang command it runs; later files with the same flags run that command straight away. What
# the template cannot stand for (an odd argument, a file name inside a longer argument) goes
# through emcc every time.
set -euo pipefail
cache=$1 compiler=$2
shift 2
args=("$@")
n=${#args[@]}

through_emcc() { exec "$compiler" "${args[@]}"; }

# Only "... -o OBJECT ... -c SOURCE" with the source last is taken; anything else is emcc's.
[ "$n" -ge 3 ] && [ "${args[n - 2]}" = "-c" ] || through_emcc
source=${args[n - 1]}
object="" depfile="" target=""
# emcc's settings from the environment (EMCC_CFLAGS and the like) are part of the flags too.
key=("$compiler" "$(env | grep -E '^EMS?(CC)?_' | sort || true)")
for ((i = 0; i < n - 1; i++)); do
    a=${args[i]}
    case $a in
    -o | -MF | -MT | -MQ)
        [ $((i + 1)) -lt $((n - 2)) ] || through_emcc
        v=${args[i + 1]}
        case $a in
        -o) object=$v ;;
        -MF) depfile=$v ;;
        *) [ -z "$target" ] || [ "$target" = "$v" ] || through_emcc; target=$v ;;
        esac
        key+=("$a" "@ARG@")
        i=$((i + 1))
        continue
        ;;
    -s | -s[[:upper:]]* | --* | -pthread | -flto* | -emit-llvm | -M | -MM | -E | -S) through_emcc ;;
    @*)
        # emcc reads response files itself, so what they hold is part of the flags.
        [ -f "${a#@}" ] || through_emcc
        key+=("$a" "$(cat "${a#@}")")
        continue
        ;;
    esac
    key+=("$a")
done
case $object in *.o | *.obj) ;; *) through_emcc ;; esac
case $source in *.c | *.cc | *.cpp | *.cxx) ;; *) through_emcc ;; esac
sum=$(printf '%s\0' "${key[@]}" "${source##*.}" | md5sum)
template="$cache/${sum%% *}"

if [ -f "$template" ]; then
    mapfile -d '' -t cmd <"$template"
    for i in "${!cmd[@]}"; do
        case ${cmd[i]} in
        @SOURCE@) cmd[i]=$source ;;
        @OBJECT@) cmd[i]=$object ;;
        @DEPFILE@) cmd[i]=$depfile ;;
        @TARGET@) cmd[i]=$target ;;
        esac
    done
    exec "${cmd[@]}"
fi

# Through emcc, with its clang command written down on the way.
mkdir -p "$cache"
record=$(mktemp "$cache/record.XXXXXX")
recorder=$(dirname "$(readlink -f "$0")")/wasm-cc-record.sh
status=0
EM_COMPILER_WRAPPER=$recorder WASM_CC_RECORD=$record "$compiler" "${args[@]}" || status=$?
if [ "$status" -eq 0 ] && [ -s "$record" ]; then
    mapfile -d '' -t cmd <"$record"
    ok=1
    for i in "${!cmd[@]}"; do
        c=${cmd[i]}
        case $c in
        "$source") cmd[i]=@SOURCE@ ;;
        "$object") cmd[i]=@OBJECT@ ;;
        "$depfile") [ -n "$depfile" ] && cmd[i]=@DEPFILE@ ;;
        "$target") [ -n "$target" ] && cmd[i]=@TARGET@ ;;
        *)
            # A name inside a longer argument cannot be put back for another file.
            for name in "$source" "$object" ${depfile:+"$depfile"} ${target:+"$target"}; do
                [[ "$c" == *"$name"* ]] && ok=0
            done
            ;;
        esac
    done
    [ -e "$record.twice" ] && ok=0
    if [ "$ok" = 1 ]; then
        printf '%s\0' "${cmd[@]}" >"$record.t" && mv "$record.t" "$template"
    fi
fi
rm -f "$record" "$record.t" "$record.twice"
exit "$status"
