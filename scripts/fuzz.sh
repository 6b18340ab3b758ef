#!/usr/bin/env bash
# fuzz.sh SECONDS [NAME...]: builds the fuzz harnesses of tests/fuzz with clang
# into build/fuzz and runs the named ones (all of them by default) for SECONDS,
# side by side, one core each. Each starts from the seeds make_fuzz_seeds
# writes (build/fuzz/seeds/NAME), its regression cases (tests/fuzz/regressions/
# NAME) and the corpus earlier runs grew (build/fuzz/corpus/NAME, where new
# inputs go). A crash, a sanitizer report, a failed check, an input that runs
# over 5 s or memory over 2 GB ends that harness's run and leaves the input in
# build/fuzz/findings/NAME; the run's output is build/fuzz/findings/NAME.log.
# Exits 1 when any harness found something.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz.sh SECONDS [NAME...]}
shift
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(dbf dbt ntx expression settings register)

out=build/fuzz
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTILLORA_FUZZ=ON -DTILLORA_BUILD_TESTS=OFF -DTILLORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$out" --target fuzz -j "$(nproc)"
rm -rf "$out/seeds"
"$out/tests/fuzz/make_fuzz_seeds" "$out/seeds"

pids=()
for name in "${names[@]}"; do
  mkdir -p "$out/corpus/$name" "$out/findings/$name"
  inputs=("$out/corpus/$name" "$out/seeds/$name")
  [ -d "tests/fuzz/regressions/$name" ] && inputs+=("tests/fuzz/regressions/$name")
  options=(-max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$out/findings/$name/")
  [ -f "tests/fuzz/$name.dict" ] && options+=(-dict="tests/fuzz/$name.dict")
  "$out/tests/fuzz/fuzz_$name" "${options[@]}" "${inputs[@]}" >"$out/findings/$name.log" 2>&1 &
  pids+=($!)
done

passed=0
failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  log=$out/findings/$name.log
  result=passed
  wait "${pids[$i]}" || result=FAILED
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)
  echo "fuzz $name: $result, ${runs:-?} runs, ${coverage:-no coverage figures}"
  if [ "$result" = passed ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    tail -n 40 "$log"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
