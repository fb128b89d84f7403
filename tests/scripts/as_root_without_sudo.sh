#!/usr/bin/env bash
# The scripts' one step as root (scripts/lib/as-root.bash): as root it runs the
# command itself; otherwise through sudo; and where sudo is missing it stops
# with one line naming the step, not with "sudo: command not found".
set -u
top=$1
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/no-sudo" "$work/fake-sudo"
# A copy nobody may read, wherever the checkout is.
cp "$top/scripts/lib/as-root.bash" "$work/"
chmod 644 "$work/as-root.bash"
# A sudo that only says it was asked.
printf '#!/bin/sh\necho "sudo asked for: $*"\n' >"$work/fake-sudo/sudo"
chmod 755 "$work/fake-sudo/sudo"
failures=0
fail() { echo "FAILED: $1"; failures=$((failures + 1)); }

# as_user <PATH> <script text>: runs the text with as_root loaded, as a user
# other than root (nobody, when this test runs as root).
as_user() {
  local drop=()
  [ "$EUID" -eq 0 ] && drop=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  "${drop[@]}" env -i PATH="$1" /bin/bash -c ". '$work/as-root.bash'; $2" \
    >"$work/out" 2>"$work/err"
}

as_user "$work/no-sudo" 'as_root "installing cmake" /bin/echo ran; echo "carried on"'
rc=$?
[ $rc -ne 0 ] || fail "without sudo: exit code 0"
[ ! -s "$work/out" ] || fail "without sudo: the command ran or the script carried on: $(cat "$work/out")"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "installing cmake needs root, and sudo is not installed" "$work/err" ||
  fail "without sudo: stderr is not the one line: $(cat "$work/err")"

as_user "$work/fake-sudo" 'as_root "installing cmake" apt-get install cmake'
[ "$(cat "$work/out")" = "sudo asked for: apt-get install cmake" ] || fail "with sudo: $(cat "$work/out" "$work/err")"

if [ "$EUID" -eq 0 ]; then # as root: the command itself, never sudo
  env -i PATH="$work/fake-sudo:/usr/bin:/bin" /bin/bash -c ". '$work/as-root.bash'; as_root step echo itself" \
    >"$work/out" 2>&1
  [ "$(cat "$work/out")" = itself ] || fail "as root: $(cat "$work/out")"
fi
exit $failures
