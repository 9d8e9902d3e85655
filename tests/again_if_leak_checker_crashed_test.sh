#!/bin/sh
# The sanitizer build's second-run wrapper: a run whose only fault was LeakSanitizer's crash at exit runs once
# more and that run's result holds; a leak report or a failed test is never run again.
set -u
wrapper="$(dirname "$0")/again_if_leak_checker_crashed.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vexa-again-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

# A program that counts its runs in a file and behaves as told for its first run and for later ones.
cat >"$work/program" <<'PROGRAM'
#!/bin/sh
count=$(($(cat "$1" 2>/dev/null || echo 0) + 1))
echo "$count" >"$1"
if [ "$count" -eq 1 ]; then what=$2; else what=$3; fi
case $what in
pass) echo "[  PASSED  ] 1 test."; exit 0 ;;
tracer) echo "[  PASSED  ] 1 test."; echo "Tracer caught signal 11: addr=0x1ba8"
  echo "==1==LeakSanitizer has encountered a fatal error."; exit 134 ;;
leak) echo "==1==ERROR: LeakSanitizer: detected memory leaks"; exit 1 ;;
fail) echo "[  FAILED  ] 1 test."; exit 1 ;;
esac
PROGRAM
chmod +x "$work/program"

# first run, later runs, the wrapper's expected status, the expected number of runs
check() {
  rm -f "$work/count"
  "$wrapper" "$work/program" "$work/count" "$1" "$2" >/dev/null
  status=$?
  runs=$(cat "$work/count")
  if [ "$status" -ne "$3" ] || [ "$runs" -ne "$4" ]; then
    echo "first $1, then $2: status $status after $runs runs; expected $3 after $4"
    failures=$((failures + 1))
  fi
}
check pass pass 0 1
check tracer pass 0 2
check tracer tracer 134 2
check tracer fail 1 2
check leak pass 1 1
check fail pass 1 1
exit "$failures"
