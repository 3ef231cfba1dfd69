#!/usr/bin/env bash
# make bench: measures the built game (make build has run) and runs every benchmark program of
# the build. Prints numbers; asserts nothing.
#   BUILD=build-foo bench/run.sh   measures another build folder
#   SECONDS_PER_RUN=10             length of each measured run
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
BIN="$BUILD/crestline"
RUN_SECONDS=${SECONDS_PER_RUN:-10}
export SDL_AUDIODRIVER=dummy
if [[ ! -x "$BIN" ]]; then
  echo "bench: $BIN is missing; run make build first" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

field() {  # field FILE KEY
  python3 -c "import json,sys; print('%.2f' % json.load(open(sys.argv[1]))[sys.argv[2]])" "$1" "$2" 2>/dev/null || echo "n/a"
}

# measure LABEL TAG [crestline options...]: one scene, offscreen and in a window, start-up and memory.
measure() {
  local label=$1 tag=$2
  shift 2
  local args=("$@")
  echo "== $label, ${RUN_SECONDS} s per run =="
  # Offscreen, software renderer, 1280x720.
  "$BIN" --headless --seconds "$RUN_SECONDS" --size 1280x720 --data-dir "$work/data-$tag" "${args[@]}" \
    --bench "$work/$tag-offscreen.json" >"$work/$tag-offscreen.log" 2>&1 || echo "offscreen run failed"
  # A window under Xvfb (the renderer SDL picks there, usually OpenGL on llvmpipe).
  local window_renderer=""
  if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1920x1080x24" "$BIN" --seconds "$RUN_SECONDS" --size 1280x720 \
      --data-dir "$work/data-$tag" "${args[@]}" --bench "$work/$tag-window.json" >"$work/$tag-window.log" 2>&1 ||
      echo "window run failed"
    window_renderer=$(grep -o 'renderer: [a-z0-9_]*' "$work/$tag-window.log" | head -1 | cut -d' ' -f2)
    # The same window with SDL's software renderer (no GL driver threads in the figure).
    SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 1920x1080x24" "$BIN" --seconds "$RUN_SECONDS" \
      --size 1280x720 --data-dir "$work/data-$tag" "${args[@]}" --bench "$work/$tag-window-sw.json" \
      >"$work/$tag-window-sw.log" 2>&1 || echo "software window run failed"
  else
    echo "xvfb-run not installed: no window numbers"
  fi
  # Start-up: five one-frame runs offscreen; the median time from process start to first frame.
  local starts=() i
  for i in 1 2 3 4 5; do
    "$BIN" --headless --seconds 0 --data-dir "$work/data-$tag" "${args[@]}" --bench "$work/$tag-start$i.json" \
      >/dev/null 2>&1
    starts+=("$(field "$work/$tag-start$i.json" first_frame_ms_since_start)")
  done
  local start_median
  start_median=$(printf '%s\n' "${starts[@]}" | sort -n | sed -n 3p)
  # Peak memory measured from outside as well.
  /usr/bin/time -v "$BIN" --headless --seconds 3 --data-dir "$work/data-$tag" "${args[@]}" \
    --bench "$work/$tag-rss.json" >/dev/null 2>"$work/$tag-time.log"
  local rss_outside
  rss_outside=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$work/$tag-time.log")

  printf '%-46s %10s %10s\n' "CPU per frame (ms)" "median" "p99"
  printf '%-46s %10s %10s\n' "offscreen 1280x720, software renderer" \
    "$(field "$work/$tag-offscreen.json" frame_cpu_ms_median)" "$(field "$work/$tag-offscreen.json" frame_cpu_ms_p99)"
  if [[ -f "$work/$tag-window.json" ]]; then
    printf '%-46s %10s %10s\n' "window 1280x720 under Xvfb (${window_renderer:-?})" \
      "$(field "$work/$tag-window.json" frame_cpu_ms_median)" "$(field "$work/$tag-window.json" frame_cpu_ms_p99)"
  fi
  if [[ -f "$work/$tag-window-sw.json" ]]; then
    printf '%-46s %10s %10s\n' "window 1280x720 under Xvfb (software)" \
      "$(field "$work/$tag-window-sw.json" frame_cpu_ms_median)" "$(field "$work/$tag-window-sw.json" frame_cpu_ms_p99)"
  fi
  echo "  (60 fps budget 16.7 ms; aim under 4.2 ms; the window figure includes the GL driver's own CPU)"
  printf '%-46s %10s ms  (runs: %s)\n' "process start to first frame, median of 5" "$start_median" "${starts[*]}"
  printf '%-46s %10s MiB (reported by the game)\n' "peak resident memory, offscreen run" \
    "$(field "$work/$tag-offscreen.json" peak_rss_mib)"
  printf '%-46s %10s MiB (/usr/bin/time, 3 s run)\n' "" "${rss_outside:-n/a}"
  [[ -f "$work/$tag-window.json" ]] &&
    printf '%-46s %10s MiB\n' "peak resident memory, window run" "$(field "$work/$tag-window.json" peak_rss_mib)"
  echo
}

measure "engine test scene" engine --scene-file content/engine-test/scene.json
measure "game start (the first scene of the table)" game ${SCENE:+--scene "$SCENE"}

# Benchmark programs of the modules (Google Benchmark), when built.
shopt -s nullglob
for b in "$BUILD"/bench/*/*_bench "$BUILD"/bench/*_bench; do
  [[ -x "$b" ]] || continue
  echo "== $(basename "$b") =="
  "$b" --benchmark_min_time=0.2 2>&1
  echo
done
exit 0
