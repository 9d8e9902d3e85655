#!/bin/bash
# run_mutants.sh -- puts each one-line fault of faults.txt into the source in turn, rebuilds what its tests
# need, runs them, puts the source back, and reports every fault that no test caught.
#
#   tools/mutants/run_mutants.sh [--check] [WORD...]
#
# --check only says whether each fault still applies to the source (its text found exactly once), without
# building; run it after moving or changing code that the list names.
# With words, only the faults whose description or file contains one of them (case-insensitive) run.
# The build directory is ./build of the tree the script lives in, or VEXA_MUTANTS_BUILD_DIR; it must be
# configured already. Exit status 0 when every fault that ran was caught.
set -uo pipefail

check_only=0
if [[ ${1:-} = --check ]]; then
    check_only=1
    shift
fi

tree=$(cd "$(dirname "$0")/../.." && pwd)
list=$tree/tools/mutants/faults.txt
build=${VEXA_MUTANTS_BUILD_DIR:-$tree/build}
[[ $build = /* ]] || build=$tree/$build
work=$build/mutants
backup=$work/original
timeout=${VEXA_MUTANTS_TEST_TIMEOUT:-300}
export CCACHE_DIR=${CCACHE_DIR:-/work/.ccache} CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$tree")}

if [[ ! -f $build/CMakeCache.txt ]]; then
    echo "run_mutants: $build is not a configured build directory" >&2
    exit 2
fi
mkdir -p "$work"

# The source file changed by the fault in hand, saved whole in $backup with its path beside it, so that a
# run that was killed outright is mended by the next one before it starts.
restore() {
    if [[ -f $backup.path ]]; then
        cp "$backup" "$tree/$(cat "$backup.path")"  # a new time stamp, so make compiles it again
        rm -f "$backup" "$backup.path"
    fi
}
restore
trap restore EXIT
trap 'restore; exit 130' INT TERM HUP

# Prints the number of times the literal text $2 occurs in file $1.
occurrences() {
    FROM=$2 perl -0777 -ne 'my $n = () = /\Q$ENV{FROM}\E/g; print $n' "$1"
}

replace_once() {
    FROM=$2 TO=$3 perl -0777 -pi -e 's/\Q$ENV{FROM}\E/$ENV{TO}/' "$1"
}

selected() {
    local description=$1 file=$2 word
    (($# > 2)) || return 0
    shift 2
    for word in "$@"; do
        if grep -qiF -- "$word" <<<"$description $file"; then
            return 0
        fi
    done
    return 1
}

declare -a survived=() broken=()
caught=0
ran=0
targets_built=()
started=$(date +%s)

run_fault() {
    local description=$1 file=$2 from=${3//'<NL>'/$'\n'} to=${4//'<NL>'/$'\n'} target=$5 tests=$6
    local log=$work/fault-$((ran + 1)).log
    ((ran++))
    printf '%3d  %s (%s) ... ' "$ran" "$description" "$file"
    if [[ ! -f $tree/$file ]]; then
        echo "NO SUCH FILE"
        broken+=("$description: $file is not there")
        return
    fi
    local count
    count=$(occurrences "$tree/$file" "$from")
    if [[ $count != 1 ]]; then
        echo "DOES NOT APPLY"
        broken+=("$description: the text occurs $count times in $file, not once")
        return
    fi
    if ((check_only)); then
        echo "applies"
        return
    fi
    cp "$tree/$file" "$backup"
    echo "$file" >"$backup.path"
    replace_once "$tree/$file" "$from" "$to"
    [[ " ${targets_built[*]} " = *" $target "* ]] || targets_built+=("$target")
    if ! cmake --build "$build" -j2 --target "$target" >"$log" 2>&1; then
        restore
        if grep -q ': error:' "$log"; then
            echo "DOES NOT COMPILE (see $log)"
            broken+=("$description: does not compile")
        else
            # A program that the build runs (the scene generator) failed with the fault in it.
            echo "caught by the build (see $log)"
            ((caught++))
        fi
        return
    fi
    local listed
    listed=$(cd "$build" && ctest -N -R "$tests")
    if [[ $listed != *"Test #"* ]]; then
        restore
        echo "NO TESTS MATCH"
        broken+=("$description: no test matches $tests")
        return
    fi
    if (cd "$build" && ctest -R "$tests" --stop-on-failure --timeout "$timeout" >>"$log" 2>&1); then
        echo "SURVIVED"
        survived+=("$description ($file: $from)")
    else
        echo "caught"
        ((caught++))
    fi
    # A run stopped at its first failure may leave the GUI tests' display up.
    "$tree/tests/test_display.sh" stop "$build/tests/test-display"
    restore
}

# Records of faults.txt: "fault", "file", "from", "to", "target", "tests" lines, one record per blank-line
# separated block; "#" starts a comment line.
declare -A record=()
flush() {
    if ((${#record[@]} > 0)); then
        if selected "${record[fault]}" "${record[file]}" "$@"; then
            run_fault "${record[fault]}" "${record[file]}" "${record[from]}" "${record[to]:-}" \
                "${record[target]:-vexa_headless_tests}" "${record[tests]}"
        fi
    fi
    record=()
}
while IFS= read -r line || [[ -n $line ]]; do
    if [[ -z ${line// /} ]]; then
        flush "$@"
    elif [[ $line != \#* ]]; then
        key=${line%% *}
        value=${line#"$key"}
        value=${value#"${value%%[! ]*}"}
        record[$key]=$value
    fi
done <"$list"
flush "$@"

restore
# The build is left as the restored source makes it (ccache has these objects already).
for target in "${targets_built[@]}"; do
    cmake --build "$build" -j2 --target "$target" >"$work/rebuild.log" 2>&1 || echo "rebuild of $target failed"
done

echo
echo "$ran faults in $(($(date +%s) - started)) s: $caught caught, ${#survived[@]} survived, ${#broken[@]} not run"
for fault in "${survived[@]}"; do
    echo "SURVIVED: $fault"
done
for fault in "${broken[@]}"; do
    echo "NOT RUN: $fault"
done
((${#survived[@]} == 0 && ${#broken[@]} == 0))
