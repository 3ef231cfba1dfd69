#!/usr/bin/env bash
# make bench: measures the built game (make build has run) and runs every benchmark program of
# the build. Prints numbers; asserts nothing.
#   BUILD=build-foo bench/run.sh   measures another build folder
#   SECONDS_PER_RUN=10             length of each measured run
#   RUNS=2                         window runs of each scene, interleaved with the empty window's
#   KEEP=DIR                       keeps every run's JSON and log in DIR
#   BASELINE=build-old             also measures that build's game, each run right after ours
#                                  (so both see the same machine load), and prints its table too
#
# Each scene is measured by name: map 1 (Countryside, Hopper, gas held) and, once it exists, the
# menu scene as a returning player sees it (the lobby, from the garage script's profile; a fresh
# profile goes straight to the tutorial course). Each window run starts on a data folder that a
# short start before it has used, as a player's every start but the first does (the rasterised
# pictures are in its cache); that first start's figures are kept as "first start". In a window under an Xvfb of our own at 1280x720 (the renderer SDL picks there:
# OpenGL on llvmpipe), the same window with SDL's software renderer, and offscreen (--headless).
# bench/empty_window is the floor: an SDL window that only clears and presents at 60 fps.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
BIN="$BUILD/crestline"
EMPTY="$BUILD/bench/empty_window/empty_window"
RUN_SECONDS=${SECONDS_PER_RUN:-10}
RUNS=${RUNS:-2}
export SDL_AUDIODRIVER=dummy
BASE_BIN=${BASELINE:+$BASELINE/crestline}
for exe in "$BIN" "$EMPTY" ${BASE_BIN:+"$BASE_BIN"}; do
  if [[ ! -x "$exe" ]]; then
    echo "bench: $exe is missing; run make build first" >&2
    exit 1
  fi
done
work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
xvfb_pid=""
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  [[ -z "${KEEP:-}" ]] && rm -rf "$work"
}
trap cleanup EXIT

# One X server for every window run, the size of the game's window.
have_x=0
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  if [[ -s "$work/display" ]]; then
    export DISPLAY=":$(head -1 "$work/display")"
    have_x=1
  else
    echo "bench: Xvfb did not start: no window numbers" >&2
  fi
else
  echo "bench: Xvfb or xdotool not installed: no window numbers" >&2
fi

# window_run EXE OUT GAS SECONDS [crestline options...]: one window run; with GAS=1 the right
# arrow is held from the moment the window is there, as a player would.
window_run() {
  local exe=$1 out=$2 gas=$3 seconds=$4
  shift 4
  "$exe" --seconds "$seconds" --size 1280x720 --bench "$out.json" "$@" >"$out.log" 2>&1 &
  local pid=$!
  if [[ $gas == 1 ]]; then
    local win=""
    for _ in $(seq 100); do
      win=$(xdotool search --name '^Crestline$' 2>/dev/null | head -1)
      [[ -n "$win" ]] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    # With no window manager the keyboard follows the pointer.
    [[ -n "$win" ]] && xdotool mousemove 640 360 keydown Right
  fi
  wait "$pid" || echo "bench: window run failed (see $out.log)" >&2
  [[ $gas == 1 ]] && xdotool keyup Right
}

# new_data DIR PROFILE: a fresh data folder, with PROFILE as its Data.json when one is given.
new_data() {
  rm -rf "$1"
  mkdir -p "$1"
  [[ -n $2 ]] && cp "$2" "$1/Data.json"
}

# measure TAG GAS PROFILE [crestline options...]
measure() {
  local tag=$1 gas=$2 profile=$3
  shift 3
  local i pedal=() build exe pre d
  [[ $gas == 1 ]] && pedal=(--autopilot gas)
  for i in $(seq "$RUNS"); do
    if ((have_x)); then
      "$EMPTY" --seconds "$RUN_SECONDS" --bench "$work/empty-$tag-$i.json" >/dev/null 2>&1
    fi
    for build in ours ${BASE_BIN:+base}; do
      exe=$BIN pre=$work/
      [[ $build == base ]] && exe=$BASE_BIN pre=$work/base/
      mkdir -p "$pre"
      d=$pre/data-$tag-$i
      if ((have_x)); then
        new_data "$d" "$profile"
        window_run "$exe" "${pre}$tag-first-$i" "$gas" 2 --data-dir "$d" "$@"
        window_run "$exe" "${pre}$tag-window-$i" "$gas" "$RUN_SECONDS" --data-dir "$d" "$@"
        new_data "$d-sw" "$profile"
        SDL_RENDER_DRIVER=software window_run "$exe" "${pre}$tag-software-$i" "$gas" "$RUN_SECONDS" --data-dir "$d-sw" "$@"
      fi
      new_data "$d-off" "$profile"
      "$exe" --headless --seconds "$RUN_SECONDS" --size 1280x720 --data-dir "$d-off" "$@" \
        "${pedal[@]}" --bench "${pre}$tag-offscreen-$i.json" >"${pre}$tag-offscreen-$i.log" 2>&1 ||
        echo "bench: offscreen run failed (see ${pre}$tag-offscreen-$i.log)" >&2
    done
  done
}

echo "== measuring: ${RUNS} runs of ${RUN_SECONDS} s per scene and mode =="
measure map1 1 "" --scene 1 --car 0
if [[ -f content/scenes/menu.json ]]; then
  measure menu 0 tests/scripts/garage/Data.json --scene 0
fi
python3 bench/bench_table.py "$work"
echo
if [[ -n $BASE_BIN ]]; then
  echo "== the same runs of the baseline build $BASELINE =="
  for f in "$work"/empty-*.json; do cp "$f" "$work/base/"; done
  python3 bench/bench_table.py "$work/base"
  echo
fi

# The whole run against Box2D alone (ratio), and the benchmark programs of the modules.
shopt -s nullglob
for b in "$BUILD"/bench/*/*_bench; do
  [[ -x "$b" ]] || continue
  echo "== $(basename "$b") =="
  case $(basename "$b") in
    run_bench) "$b" 2>/dev/null ;;  # its runs log to stderr
    *) "$b" --benchmark_min_time=0.2 2>&1 ;;
  esac
  echo
done
exit 0
