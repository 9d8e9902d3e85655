#!/bin/sh
# Builds the program and its whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# in a build directory of its own, then runs the suite there. Any sanitizer report (memory error,
# undefined behaviour, a leak in our code) fails the run.
#   tools/run_sanitized_tests.sh [build-dir]
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${TMPDIR:-/tmp}/vexa-build-sanitize}
jobs=$(nproc 2>/dev/null || echo 2)

# -O1 keeps the instrumented build and its tests quick enough for every run of the suite; line tables (-g1)
# are all the reports need.
cmake -S "$src" -B "$build" -DVEXA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" >/dev/null
cmake --build "$build" -j "$jobs"

# Leaks inside the toolkit, GTK, fontconfig and the OpenGL driver are theirs, listed in lsan.supp.
# The leak checker's own record of dynamic thread-local blocks misreads glibc 2.36's and can crash it (see
# tests/sanitizer); without that record, the blocks are still scanned as the heap blocks they are.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1:detect_stack_use_after_return=0:intercept_tls_get_addr=0
LSAN_OPTIONS=suppressions=$src/tests/lsan.supp:print_suppressions=0
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Instrumented programs start and draw several times slower: the tests' waits get more room.
VEXA_TEST_WAIT_SECONDS=${VEXA_TEST_WAIT_SECONDS:-90}
export ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS VEXA_TEST_WAIT_SECONDS
cd "$build"
ctest --output-on-failure -j "$jobs"
