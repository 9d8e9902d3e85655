#!/bin/bash
# run_tests.sh -- builds Vexa and runs its whole test suite; GUI tests run on a virtual display.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_deps.sh
tools/build.sh
cd build
ctest --output-on-failure
