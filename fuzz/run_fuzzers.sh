#!/bin/sh
# Builds the fuzz harnesses with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs each for a bounded time. A crash, a sanitizer report or a failed check fails the run; the
# input that caused it is left in <build>/fuzz-findings.
#   fuzz/run_fuzzers.sh [seconds-per-harness]        (default 30)
# VEXA_FUZZ_BUILD_DIR chooses the build directory; its corpus grows from run to run.
set -eu
seconds=${1:-30}
src=$(cd "$(dirname "$0")/.." && pwd)
build=${VEXA_FUZZ_BUILD_DIR:-${TMPDIR:-/tmp}/vexa-build-fuzz}
jobs=$(nproc 2>/dev/null || echo 2)

CC=clang-14 CXX=clang++-14 cmake -S "$src" -B "$build" -DVEXA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs" --target fuzzers

# The harnesses' scratch files, in memory where the system has it.
scratch_root=/dev/shm
[ -d "$scratch_root" ] || scratch_root=${TMPDIR:-/tmp}
VEXA_FUZZ_SCRATCH=$(mktemp -d "$scratch_root/vexa-fuzz-run.XXXXXX")
export VEXA_FUZZ_SCRATCH
trap 'rm -rf "$VEXA_FUZZ_SCRATCH"' EXIT

findings=$build/fuzz-findings
rm -rf "$findings"
mkdir -p "$findings"
failed=0
for harness in param_file kzm_model texture_pixels replay_file; do
    corpus=$build/fuzz-corpus/$harness
    mkdir -p "$corpus"
    seeds="$src/fuzz/corpus/$harness"
    if [ -d "$src/fuzz/regressions/$harness" ]; then
        seeds="$seeds $src/fuzz/regressions/$harness"
    fi
    log=$findings/$harness.log
    # An input is held to the scene's budget: 10 s, and 1 GB with the sanitizers' own share on top. Fork mode
    # goes on past one that is not, to find more; its artifact fails the run below.
    # shellcheck disable=SC2086
    "$build/fuzz/fuzz_$harness" -fork=1 -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -dict="$src/fuzz/$harness.dict" \
        -artifact_prefix="$findings/$harness-" "$corpus" $seeds >"$log" 2>&1 || true
    runs=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')
    echo "$harness: ${runs:-0} executions in $seconds s"
    if [ -z "$runs" ]; then
        echo "  FAILED: the harness did not run (log: $log)"
        failed=1
    fi
    for finding in "$findings/$harness"-*; do
        [ -e "$finding" ] || continue
        case $finding in
        *.log) ;;
        *)
            echo "  FAILED: $finding (log: $log)"
            failed=1
            ;;
        esac
    done
done
exit $failed
