#!/usr/bin/env bash
# Headless runs at a fixed seed whose reports must not change when only the cost of a step
# changes: each case is run by both binaries and the JSON reports are compared byte for byte.
#
#   bench/run/same_runs.sh BEFORE_BINARY AFTER_BINARY [SECONDS]
#
# Exit status 0 when every report is identical, 1 otherwise (the differing reports are kept).
set -euo pipefail
before=${1:?usage: same_runs.sh BEFORE_BINARY AFTER_BINARY [SECONDS]}
after=${2:?usage: same_runs.sh BEFORE_BINARY AFTER_BINARY [SECONDS]}
seconds=${3:-30}
work=$(mktemp -d -t crestline-same-runs.XXXXXX)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# scene car autopilot: the three maps with the gas held, then the bench's cars balancing.
cases=("1 0 gas" "2 0 gas" "3 0 gas" "1 0 balance" "2 3 balance" "3 2 balance")
status=0
for c in "${cases[@]}"; do
  read -r scene car pilot <<<"$c"
  name="scene$scene-car$car-$pilot"
  for side in before after; do
    bin=$before
    [[ $side == after ]] && bin=$after
    mkdir -p "$work/$side-$name"
    "$bin" --headless --scene "$scene" --car "$car" --autopilot "$pilot" --seconds "$seconds" --seed 7 \
      --data-dir "$work/$side-$name" --report "$work/$side-$name.json" >/dev/null
  done
  if cmp -s "$work/before-$name.json" "$work/after-$name.json"; then
    echo "same      $name"
  else
    echo "DIFFERENT $name: $work/before-$name.json $work/after-$name.json"
    status=1
  fi
done
[[ $status == 0 ]] && rm -rf "$work"
exit $status
