#!/usr/bin/env bash
# Runs every fuzz target of build-fuzz/ for SECONDS seconds, side by side, and prints one line per
# target: its executions and its result. Seeds come from the shipped content and from corpus/
# (the regression inputs: every crash found is kept there). Exit status 1 when any target failed.
#   tests/fuzz/run.sh SECONDS [TARGET...]
set -uo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
shift || true
build=build-fuzz
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_tables fuzz_profile fuzz_scene fuzz_script fuzz_bridge_inbound fuzz_net_answer fuzz_ghost_code)
work=$build/fuzz
rm -rf "$work/seeds"
mkdir -p "$work/seeds" "$work/logs" "$work/crashes"

# Seeds from the shipped content; the first byte of a table or scene input picks the mode.
seed() {  # seed TARGET NAME PREFIX-BYTE FILE
  mkdir -p "$work/seeds/$1"
  { printf "\\$(printf '%03o' "$3")"; cat "$4"; } >"$work/seeds/$1/$2"
}
models=(tmpl_achievements tmpl_car tmpl_map tmpl_parts tmpl_parts_name tmpl_task tmpl_challenge
        tmpl_change_award tmpl_sign_in Language)
for i in "${!models[@]}"; do
  f=$build/content/DBModel/${models[$i]}DBModel.bytes
  [ -f "$f" ] && seed fuzz_tables "${models[$i]}" "$i" "$f"
done
for f in content/scenes/*.json content/vehicles/*.json content/ui/Panel/*.json content/engine-test/scene.json \
         content/physics-sandbox/sandbox.json; do
  name=$(echo "$f" | tr / _)
  seed fuzz_scene "read_$name" 0 "$f"
  seed fuzz_scene "step_$name" 1 "$f"
done
# Server answers: on the wire (mode 0), as gzip (1) and as decoded text (2).
mkdir -p "$work/seeds/fuzz_net_answer"
python3 - "$work/seeds/fuzz_net_answer" <<'PY'
import base64, gzip, json, os, sys
answers = [
    {"responseMsg": {"mCommand": "findCondition", "mTimestamp": "1", "mData": [{"mId": 1, "mValue": 5}]}},
    {"responseMsg": {"mCommand": "time", "mTimestamp": "2", "mData": 1766534400000}},
    {"responseMsg": {"mCommand": "findNotice", "mTimestamp": "3", "mData": [{"mId": "n", "mDate": 5}]}},
    {"responseMsg": {"mCommand": "findMail", "mTimestamp": "4", "mData": {"mError": -404}}},
    {"mCommand": "uploadData", "mTimestamp": "5", "mData": {"mType": 1, "mData": {"mScore": 3}}},
]
for i, a in enumerate(answers):
    text = json.dumps(a).encode()
    zipped = gzip.compress(text)
    for mode, body in ((0, base64.b64encode(zipped)), (1, zipped), (2, text)):
        with open(os.path.join(sys.argv[1], f"answer{i}_{mode}"), "wb") as f:
            f.write(bytes([mode]) + body)
PY
mkdir -p "$work/seeds/fuzz_script" "$work/seeds/fuzz_profile"
cp tests/menu/data/*.script "$work/seeds/fuzz_script/" 2>/dev/null || true

run_one() {
  local t=$1 bin=$build/tests/fuzz/$1
  mkdir -p "$work/corpus/$t" "tests/fuzz/corpus/$t" "$work/seeds/$t"
  if [ ! -x "$bin" ]; then
    echo "missing" >"$work/logs/$t.result"
    return
  fi
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/crashes/$t-" "$work/corpus/$t" "tests/fuzz/corpus/$t" "$work/seeds/$t" \
    >"$work/logs/$t.log" 2>&1
  echo $? >"$work/logs/$t.result"
}

for t in "${targets[@]}"; do run_one "$t" & done
wait

failed=0
for t in "${targets[@]}"; do
  rc=$(cat "$work/logs/$t.result")
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/logs/$t.log" 2>/dev/null | awk '{print $2}')
  if [ "$rc" = "0" ]; then
    result=ok
  elif [ "$rc" = "missing" ]; then
    result="not built"; failed=1
  else
    failed=1
    crash=$(ls -t "$work/crashes/$t-"* 2>/dev/null | head -1)
    result="FAILED (exit $rc${crash:+, input $crash}; log $work/logs/$t.log)"
  fi
  printf '%-20s %10s executions in %ss: %s\n' "$t" "${execs:-0}" "$seconds" "$result"
done
exit $failed
