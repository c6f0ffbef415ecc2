#!/usr/bin/env bash
# heap_live - what a window run holds on its heap once it runs steadily: the game (or the empty window)
# runs under heaptrack in Xvfb with Mesa's software renderer at 540x960 for SECONDS, is then killed, and
# every block still allocated at that moment is counted by who asked for it. Prints:
#   live_kib.total     every live block
#   live_kib.game      blocks the game's own code allocated (the first frame in the game's binary, or in
#                      the C and C++ libraries called from it)
#   live_kib.MODULE    blocks a library allocated for its own use (GL driver, X, sound, sqlite ...)
# then the game's largest holders, one "kib function" line each, by the first game function on the stack.
# heaptrack slows the program down about tenfold, so SECONDS should cover start-up and a few frames.
# usage: bench/heap_live.sh [BUILD_DIR] [--mode empty|puzzle|run] [--seconds N] [--top N]
#        (defaults: build/release, puzzle, 10, 25)
set -euo pipefail

root="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)"
build="$root/build/release"
mode=puzzle
seconds=10
top=25
while [ "$#" -gt 0 ]; do
    case "$1" in
        --mode) mode="${2:?--mode needs empty, puzzle or run}"; shift ;;
        --seconds) seconds="${2:?--seconds needs a number}"; shift ;;
        --top) top="${2:?--top needs a number}"; shift ;;
        -*) echo "heap_live: unknown option $1" >&2; exit 2 ;;
        *) build="$1" ;;
    esac
    shift
done
case "$mode" in
    empty | puzzle | run) ;;
    *) echo "heap_live: --mode is empty, puzzle or run, not $mode" >&2; exit 2 ;;
esac

for tool in xvfb-run heaptrack heaptrack_print; do
    command -v "$tool" >/dev/null || { echo "skipped $tool is missing (scripts/setup installs it)"; exit 0; }
done
if [ "$mode" = empty ]; then
    program="$build/bench/wordrun_empty_window"
else
    program="$build/app/wordrun"
fi
[ -x "$program" ] || { echo "skipped no $program (build the release preset)"; exit 0; }
program="$(readlink -f "$program")"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

command=("$program" --size 540x960 --frames 1000000)
[ "$mode" = empty ] || command=("$program" play --build "$mode" --size 540x960 --frames 1000000 --save "$scratch/save.db")

LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 640x1024x24 -nolisten tcp -noreset" \
    heaptrack -o "$scratch/heap" "${command[@]}" >"$scratch/log.txt" 2>&1 &
wrapper=$!
sleep "$seconds"

# The program itself, among the wrapper's descendants (xvfb-run, heaptrack's shell, then the program).
children() { grep -l "^PPid:[[:space:]]*$1\$" /proc/[0-9]*/status 2>/dev/null | sed 's|^/proc/\([0-9]*\)/status$|\1|' || true; }
descendants() { local child; for child in $(children "$1"); do echo "$child"; descendants "$child"; done; }
game=""
for pid in $(descendants "$wrapper"); do
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$program" ] && game="$pid"
done
if [ -z "$game" ]; then
    wait "$wrapper" || true
    echo "skipped $mode ended before $seconds s: $(tail -n 3 "$scratch/log.txt" | tr '\n' ' ')"
    exit 0
fi
# Killed outright, so that nothing is freed on the way out: what heaptrack saw still allocated is what
# the program held at this moment.
kill -KILL "$game"
wait "$wrapper" || true

data=$(ls "$scratch"/heap*.zst "$scratch"/heap*.gz 2>/dev/null | head -n 1 || true)
[ -n "$data" ] || { echo "skipped heaptrack wrote no data: $(tail -n 3 "$scratch/log.txt" | tr '\n' ' ')"; exit 0; }

heaptrack_print -f "$data" --print-leaks 1 --merge-backtraces 0 --peak-limit 100000 --disable-builtin-suppressions \
    --print-peaks 0 --print-allocators 0 --print-temporary 0 2>/dev/null |
    awk -v program="$program" -v top="$top" '
    function bytes(text,   unit, number) {
        unit = substr(text, length(text))
        number = substr(text, 1, length(text) - 1) + 0
        if (unit == "K") return number * 1024
        if (unit == "M") return number * 1048576
        if (unit == "G") return number * 1073741824
        sub(/B$/, "", text)
        return text + 0
    }
    # The C and C++ libraries allocate for whoever called them.
    function runtime(module) { return module ~ /\/(libc|libstdc\+\+|libm|ld-linux-x86-64)\.so/ }
    function finish(   name) {
        if (size == 0) return
        total += size
        if (owner == program) {
            byModule["game"] += size
            name = gameFunction != "" ? gameFunction : firstGameFrame
            gsub(/\(anonymous namespace\)::/, "", name)
            sub(/\(.*/, "", name)
            byFunction[name] += size
        } else {
            name = owner
            sub(/.*\//, "", name)
            sub(/\.so.*/, "", name)
            if (name == "") name = "unresolved"
            if (name == "-") name = "runtime"
            byModule[name] += size
        }
        size = 0
    }
    / leaked over [0-9]+ calls from$/ {
        finish()
        size = bytes($1); owner = "-"; gameFunction = ""; firstGameFrame = ""; frame = ""
        next
    }
    size > 0 && /^ +in / {
        module = $0
        sub(/^ +in /, "", module)
        if (module == "??") module = ""
        if (owner == "-" && !runtime(module)) owner = module
        if (module == program) {
            if (firstGameFrame == "") firstGameFrame = frame
            if (gameFunction == "" && frame !~ /^(std::|nlohmann::|void std::|operator new)/) gameFunction = frame
        }
        next
    }
    size > 0 && /^ +at / { next }
    size > 0 && /^  [^ ]/ { frame = $0; sub(/^ +/, "", frame); next }
    END {
        finish()
        printf "live_kib.total %d\n", total / 1024
        printf "live_kib.game %d\n", byModule["game"] / 1024
        for (m in byModule) if (m != "game" && byModule[m] >= 1024) printf "live_kib.%s %d\n", m, byModule[m] / 1024 | "sort -k2,2nr"
        close("sort -k2,2nr")
        print "# the game'"'"'s largest holders (KiB, by the first game function on the stack)"
        for (f in byFunction) printf "%d %s\n", byFunction[f] / 1024, f | "sort -k1,1nr | head -n " top
    }'
