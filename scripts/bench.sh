#!/usr/bin/env bash
# Builds Quillmere for release in build/bench/ and runs its benchmarks on a
# virtual X display under a window manager: the in-process timings of the
# screens and the quiz routines, then start-up time and peak memory of the
# whole program against the floor (a bare Qt program showing one bitmap).
# Prints every figure and ratio; docs/performance.md says how to read them.
#
#   scripts/bench.sh [--runs N] [--starts N]
#
#   --runs N    timed runs of each in-process figure (default 200)
#   --starts N  starts of each program for the whole-process figures (default 20)
#
# Not a test: nothing here passes or fails on a time. The figures vary with
# the load of the machine; run it on an otherwise idle one.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=200
starts=20
while (($#)); do
    case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --starts) starts="$2"; shift 2 ;;
    *) echo "usage: scripts/bench.sh [--runs N] [--starts N]" >&2; exit 2 ;;
    esac
done

scripts/setup.sh
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target quillmere quillmere_data quillmere_bench quillmere_floor quillmere_startmeter

program_dir="$build/bin"
floor_bitmap="$program_dir/YFlags/Alaska2.bmp"

# Qt wants a private runtime folder; give it one that goes with the run.
XDG_RUNTIME_DIR="$(mktemp -d)"
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
export QT_QPA_PLATFORM=xcb

on_display() {
    xvfb-run -a -s "-screen 0 1280x1024x24" tests/support/with-window-manager.sh "$@"
}

echo
echo "== Machine"
echo "processors: $(nproc), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "memory: $(free -m | awk '/^Mem:/ {print $2 " MiB"}'), kernel $(uname -r)"
echo "Qt: $(dpkg-query -W -f='${Version}' libqt6widgets6 2>/dev/null || echo unknown)"
echo "load average before the run: $(cut -d' ' -f1-3 /proc/loadavg)"

echo
echo "== In process (Xvfb 1280x1024x24, Openbox, xcb)"
on_display "$build/bench/quillmere_bench" --runs "$runs" --program-dir "$program_dir"

echo
echo "== Whole process (Xvfb 1280x1024x24, Openbox, xcb)"
on_display "$build/bench/quillmere_startmeter" --runs "$starts" --settle-ms 1000 \
    --quillmere "$program_dir/quillmere" \
    --floor "$build/bench/quillmere_floor" --floor-bitmap "$floor_bitmap" --floor-text "Alaska"
