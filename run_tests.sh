#!/bin/bash
# run_tests.sh -- builds Vexa and runs its whole test suite; GUI tests run on a virtual display.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_deps.sh
tools/build.sh
(cd build && ctest --output-on-failure -j "$(nproc)")
# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of each fuzz harness.
tools/run_sanitized_tests.sh build-sanitize
VEXA_FUZZ_BUILD_DIR=build-fuzz fuzz/run_fuzzers.sh 30
