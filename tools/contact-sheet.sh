#!/bin/sh
# A contact sheet of headless screenshots: every scene given, driven by one vehicle with the
# balance autopilot and pictured at a few moments of the run (one run per picture; a run is
# reproducible, so the pictures of one scene follow one drive). One row per scene.
#   tools/contact-sheet.sh OUT.png [CAR] [SCENES] [TIMES]
# defaults: car 0, scenes 1-15 and 16 (the tutorial course), times "8 30".
# The single pictures stay beside it in OUT-shots/. Needs the release binary (make build) and
# ImageMagick's montage; JOBS=N runs N at once.
set -eu
out=${1:?usage: tools/contact-sheet.sh OUT.png [CAR] [SCENES] [TIMES]}
car=${2:-0}
scenes=${3:-"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"}
times=${4:-"8 30"}
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build/crestline
[ -x "$bin" ] || { echo "no $bin: run make build first" >&2; exit 1; }
command -v montage > /dev/null || { echo "montage not found: install imagemagick" >&2; exit 1; }
work=${out%.png}-shots
mkdir -p "$work"

for s in $scenes; do for t in $times; do echo "$s $t"; done; done |
  xargs -P "${JOBS:-4}" -n 2 sh -c '
    work=$0 bin=$1 car=$2 s=$3 t=$4
    rm -rf "$work/d$s-$t" && mkdir -p "$work/d$s-$t"
    SDL_AUDIODRIVER=dummy "$bin" --headless --scene "$s" --car "$car" --autopilot balance --seconds "$t" \
      --data-dir "$work/d$s-$t" --screenshot "$work/s$s-$t.png" --at "$t" > "$work/log$s-$t.txt" 2>&1 ||
      echo "scene $s at $t s failed: $(tail -1 "$work/log$s-$t.txt")" >&2' "$work" "$bin" "$car"

files=""
for s in $scenes; do
  for t in $times; do
    [ -f "$work/s$s-$t.png" ] && files="$files $work/s$s-$t.png"
  done
done
# shellcheck disable=SC2086
montage -geometry 640x360+4+4 -tile 4x -pointsize 22 -label '%t' $files "$out"
echo "wrote $out"
