#!/bin/sh
# Runs a test program in the sanitizer build. Once in a few hundred runs, LeakSanitizer's own tracer thread
# crashes while it scans the ending process ("Tracer caught signal ..."), after every test in it has
# passed: the checker's fault, not a finding. Then the program runs once more, and that run's result holds.
# Any other result, a leak report included, stands as it is.
#   again_if_leak_checker_crashed.sh PROGRAM [ARGUMENTS...]
output=$(mktemp "${TMPDIR:-/tmp}/vexa-test-output.XXXXXX") || exit 1
trap 'rm -f "$output"' EXIT
"$@" >"$output" 2>&1
status=$?
cat "$output"
if [ "$status" -ne 0 ] && grep -q "^Tracer caught signal" "$output" &&
  grep -q "LeakSanitizer has encountered a fatal error" "$output"; then
  echo "== LeakSanitizer's tracer crashed as the program ended; running it once more"
  "$@"
  status=$?
fi
exit "$status"
