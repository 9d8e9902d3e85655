#!/bin/bash
# run_tests.sh -- builds Vexa and runs its whole test suite; GUI tests run on a virtual display.
#   ./run_tests.sh           everything: the suite, the suite under the sanitizers, a short run of each fuzzer
#   ./run_tests.sh --quick   the suite only, for the edit-and-test loop
set -euo pipefail
cd "$(dirname "$0")"
quick=false
case "${1:-}" in
"") ;;
--quick) quick=true ;;
*)
  echo "usage: $0 [--quick]" >&2
  exit 2
  ;;
esac
step() { echo "== $1 (at ${SECONDS} s)"; }
step "dependencies"
tools/install_deps.sh
step "build"
tools/build.sh
step "tests"
(cd build && ctest --output-on-failure -j "$(nproc)")
if $quick; then
  step "done (quick: no sanitizer build, no fuzzing)"
  exit 0
fi
# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of each fuzz harness.
step "sanitizer build and tests"
tools/run_sanitized_tests.sh build-sanitize
step "fuzzing"
VEXA_FUZZ_BUILD_DIR=build-fuzz fuzz/run_fuzzers.sh 30
step "done"
