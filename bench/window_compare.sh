#!/usr/bin/env bash
# window_compare - the game's window against an empty window (wordrun_empty_window: GLFW and GL 3.3, only
# clearing) in one run, under Xvfb with Mesa's software renderer, at 540x960: exec to first frame, CPU per
# frame and peak memory of each, medians of interleaved runs. Prints one "name value" line per figure:
#   first_ms.PROGRAM   exec to the first presented frame, in milliseconds
#   frame_ms.PROGRAM   CPU time (user + system, every thread) per frame, in milliseconds
#   peak_kib.PROGRAM   peak resident memory of a long run, in KiB
# for PROGRAM empty, puzzle and run; or one "skipped REASON" line.
# usage: bench/window_compare.sh [BUILD_DIR] [--runs N] [--frames N]   (default: build/release, 5, 240)
set -euo pipefail

root="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)"
build="$root/build/release"
runs=5
frames=240
while [ "$#" -gt 0 ]; do
    case "$1" in
        --runs) runs="${2:?--runs needs a number}"; shift ;;
        --frames) frames="${2:?--frames needs a number}"; shift ;;
        -*) echo "window_compare: unknown option $1" >&2; exit 2 ;;
        *) build="$1" ;;
    esac
    shift
done
wordrun="$build/app/wordrun"
empty="$build/bench/wordrun_empty_window"
size=540x960

for tool in xvfb-run /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "skipped $tool is missing (scripts/setup installs it)"; exit 0; }
done
for program in "$wordrun" "$empty"; do
    [ -x "$program" ] || { echo "skipped no $program (build the release preset)"; exit 0; }
done

# Everything below runs inside one virtual display, a little bigger than the window.
if [ -z "${WINDOW_COMPARE_INSIDE_XVFB:-}" ]; then
    exec env WINDOW_COMPARE_INSIDE_XVFB=1 LIBGL_ALWAYS_SOFTWARE=1 \
        xvfb-run -a -s "-screen 0 640x1024x24 -nolisten tcp -noreset" "$0" "$build" --runs "$runs" --frames "$frames"
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One run of PROGRAM for N frames; appends "first-ms cpu-seconds peak-kib" to $scratch/PROGRAM.N.
measure() {
    local program="$1" count="$2"
    local command=("$empty" --size "$size" --frames "$count")
    if [ "$program" != empty ]; then
        rm -f "$scratch/save.db"
        command=("$wordrun" play --build "$program" --size "$size" --frames "$count" --save "$scratch/save.db")
    fi
    local before
    before=$(date +%s.%N)
    /usr/bin/time -f "%U %S %M" -o "$scratch/time.txt" "${command[@]}" 2>"$scratch/log.txt" >/dev/null
    local shown
    shown=$(sed -n 's/^WINDOW: first frame drawn .*wall clock \([0-9.]*\) s).*/\1/p' "$scratch/log.txt")
    [ -n "$shown" ] || { echo "skipped $program drew no first frame: $(tail -n 3 "$scratch/log.txt" | tr '\n' ' ')"; exit 0; }
    read -r user sys peak <"$scratch/time.txt"
    awk -v a="$before" -v b="$shown" -v u="$user" -v s="$sys" -v p="$peak" \
        'BEGIN { printf "%.1f %.3f %d\n", (b - a) * 1000, u + s, p }' >>"$scratch/$program.$count"
}

programs=(empty puzzle run)
for ((i = 0; i < runs; ++i)); do
    for program in "${programs[@]}"; do
        measure "$program" 1
        measure "$program" "$frames"
    done
done

for program in "${programs[@]}"; do
    echo "first_ms.$program $(awk '{ print $1 }' "$scratch/$program.1" | median)"
    # The frames after the first, so that start-up is left out.
    short=$(awk '{ print $2 }' "$scratch/$program.1" | median)
    long=$(awk '{ print $2 }' "$scratch/$program.$frames" | median)
    awk -v a="$short" -v b="$long" -v n="$frames" -v p="$program" 'BEGIN { printf "frame_ms.%s %.3f\n", p, (b - a) * 1000 / (n - 1) }'
    echo "peak_kib.$program $(awk '{ print $3 }' "$scratch/$program.$frames" | median)"
done
