#!/usr/bin/env bash
# window_bench - whole-process figures of the window player under Xvfb with Mesa's software renderer:
# start-up to the first frame, peak memory, and (through wordrun_bench) CPU time per frame of the demo at
# 1080x1920 against an empty cleared window.
# usage: bench/window_bench.sh [BUILD_DIR]   (default: build/release; build it first)
set -euo pipefail

root="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)"
build="${1:-$root/build/release}"
wordrun="$build/app/wordrun"
bench="$build/bench/wordrun_bench"
runs=5

for tool in xvfb-run /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "window_bench: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done
[ -x "$wordrun" ] || { echo "window_bench: no $wordrun; build it first (cmake --build --preset release)" >&2; exit 1; }

# Everything below runs inside one virtual display, big enough for a 1080x1920 window.
if [ -z "${WINDOW_BENCH_INSIDE_XVFB:-}" ]; then
    exec env WINDOW_BENCH_INSIDE_XVFB=1 LIBGL_ALWAYS_SOFTWARE=1 \
        xvfb-run -a -s "-screen 0 1280x2048x24 -nolisten tcp -noreset" "$0" "$build"
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One play of N frames at 1080x1920; prints "first-frame-ms peak-kB cpu-seconds".
play() {
    local frames="$1"
    /usr/bin/time -f "%M %U %S" -o "$scratch/time.txt" \
        "$wordrun" play --build demo --size 1080x1920 --frames "$frames" --save "$scratch/save.db" 2>"$scratch/log.txt"
    local first
    first=$(sed -n 's/^WINDOW: first frame drawn \([0-9.]*\) ms after start-up.*/\1/p' "$scratch/log.txt")
    read -r peak user sys <"$scratch/time.txt"
    echo "$first $peak $(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')"
}

echo "window_bench: $wordrun play, demo build, 1080x1920, $runs runs each, medians"
for ((i = 0; i < runs; ++i)); do play 1; done >"$scratch/one.txt"
for ((i = 0; i < runs; ++i)); do play 600; done >"$scratch/many.txt"
first=$(awk '{ print $1 }' "$scratch/one.txt" | median)
peak1=$(awk '{ print $2 }' "$scratch/one.txt" | median)
peak600=$(awk '{ print $2 }' "$scratch/many.txt" | median)
cpu1=$(awk '{ print $3 }' "$scratch/one.txt" | median)
cpu600=$(awk '{ print $3 }' "$scratch/many.txt" | median)
echo "start-up to first frame:        $first ms"
echo "peak memory, first frame:       $((peak1 / 1024)) MiB"
echo "peak memory, 600 frames:        $((peak600 / 1024)) MiB"
awk -v a="$cpu1" -v b="$cpu600" 'BEGIN { printf "CPU per frame, whole process:   %.2f ms (600 frames less 1, over 599)\n", (b - a) * 1000 / 599 }'

if [ -x "$bench" ]; then
    "$bench" --benchmark_filter='BM_Window' --benchmark_counters_tabular=true
else
    echo "window_bench: no $bench (benchmarks are built by the release preset)" >&2
fi
