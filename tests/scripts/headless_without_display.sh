#!/usr/bin/env bash
# scripts/headless when its X server gives no display: one line saying so, a
# non-zero exit, and the command never run (it would run against no display).
set -u
top=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# An Xvfb that fails at once, as one does whose display is taken or whose
# libraries are missing, ahead of the real one on PATH.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "Xvfb: cannot start" >&2\nexit 1\n' >"$work/bin/Xvfb"
chmod +x "$work/bin/Xvfb"
env -u AGENT_HEADLESS_INNER PATH="$work/bin:$PATH" \
  bash "$top/scripts/headless" touch "$work/command-ran" >"$work/out" 2>"$work/err"
rc=$?
failures=0
fail() { echo "FAILED: $1"; failures=$((failures + 1)); }
[ $rc -ne 0 ] || fail "exit code 0"
[ ! -e "$work/command-ran" ] || fail "the command ran without a display"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "^headless: Xvfb gave no display" "$work/err" ||
  fail "stderr is not one line saying so: $(cat "$work/err")"
exit $failures
