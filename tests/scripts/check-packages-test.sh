#!/usr/bin/env bash
# The package check against a full build: the project's list passes, and a list
# without libqt6opengl6-dev fails naming that package and a file of it. No
# listed package depends on it; only Qt's own CMake files ask for it, so it is
# the package a list most easily loses.
#     tests/scripts/check-packages-test.sh [BUILD_DIR]
set -uo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$top/build}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
passed=0
failed=0

verdict() {
    if [ "$1" = ok ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $2" >&2
        sed 's/^/    /' "$scratch/out" >&2
    fi
}

"$top/scripts/check-packages" "$build" >"$scratch/out" 2>&1
status=$?
if [ "$status" -eq 0 ] && grep -q 'packages, all brought in by' "$scratch/out"; then
    verdict ok
else
    verdict bad "the project's list should pass (exit $status)"
fi

grep -vx 'libqt6opengl6-dev' "$top/scripts/debian-packages.txt" >"$scratch/list"
"$top/scripts/check-packages" --list "$scratch/list" "$build" >"$scratch/out" 2>&1
status=$?
named="$(grep '^  ' "$scratch/out" | sed 's/: .*//' | sort -u | tr -d ' ')"
if [ "$status" -eq 1 ] && [ "$named" = libqt6opengl6-dev ] &&
    grep -q '^  libqt6opengl6-dev: /.*/Qt6OpenGL' "$scratch/out"; then
    verdict ok
else
    verdict bad "the list without libqt6opengl6-dev should fail naming it alone (exit $status)"
fi

echo "check-packages-test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
