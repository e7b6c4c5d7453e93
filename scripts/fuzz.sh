#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them side by side for HALVES_FUZZ_SECONDS
# (default 60).
# Inputs found along the way stay in build/fuzz/work; a crash or hang stops with its input in
# build/fuzz/ and exit status 1. fuzz/corpus/ holds the seeds and every input that once failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${HALVES_FUZZ_SECONDS:-60}
cmake -S fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j"$(nproc)"
# One fuzzer for each processor: both run side by side for the same time.
fuzz_one() {
    local target=$1 log="build/fuzz/$1.log"
    mkdir -p "build/fuzz/work/$target"
    "build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix=build/fuzz/ \
        "build/fuzz/work/$target" "fuzz/corpus/$target" >"$log" 2>&1
}
targets=(preferences input_script)
pids=()
for target in "${targets[@]}"; do
    echo "fuzz_$target: ${seconds}s"
    fuzz_one "$target" &
    pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
    log="build/fuzz/${targets[$i]}.log"
    wait "${pids[$i]}" || { status=1; tail -n 40 "$log"; }
    grep -E "^(stat::number_of_executed_units|stat::new_units_added|SUMMARY)" "$log" || true
done
exit "$status"
