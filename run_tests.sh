#!/bin/bash
# run_tests.sh -- builds Vexa and runs its whole test suite; GUI tests run on a virtual display.
set -euo pipefail
cd "$(dirname "$0")"
step() { echo "== $1 (at ${SECONDS} s)"; }
step "dependencies"
tools/install_deps.sh
step "build"
tools/build.sh
step "tests"
(cd build && ctest --output-on-failure -j "$(nproc)")
# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of each fuzz harness.
step "sanitizer build and tests"
tools/run_sanitized_tests.sh build-sanitize
step "fuzzing"
VEXA_FUZZ_BUILD_DIR=build-fuzz fuzz/run_fuzzers.sh 30
step "done"
