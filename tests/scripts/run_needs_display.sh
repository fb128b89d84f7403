#!/usr/bin/env bash
# scripts/run without a usable display: one line saying what is needed, a
# non-zero exit, and nothing started (no package install, no build, no demo server).
set -u
top=$1
failures=0
check() { # expected-text env-assignments...
  local expected=$1 out err rc
  shift
  out=$(mktemp) err=$(mktemp)
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE "$@" bash "$top/scripts/run" >"$out" 2>"$err"
  rc=$?
  if [ $rc -eq 0 ] || [ -s "$out" ] || [ "$(wc -l <"$err")" -ne 1 ] || ! grep -qF "$expected" "$err"; then
    echo "FAILED with $*: exit $rc, stdout:"; cat "$out"; echo "stderr:"; cat "$err"
    failures=$((failures + 1))
  fi
  rm -f "$out" "$err"
}
check "DISPLAY is not set"
check "no X server answers at DISPLAY=:931" DISPLAY=:931
check "no X server answers at DISPLAY=127.0.0.1:931" DISPLAY=127.0.0.1:931
check "needs XWayland" WAYLAND_DISPLAY=wayland-9
check "needs XWayland" XDG_SESSION_TYPE=wayland DISPLAY=:931
exit $failures
