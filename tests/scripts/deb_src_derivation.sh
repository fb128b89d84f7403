#!/usr/bin/env bash
# scripts/build-windows-deps derives deb-src entries from a machine's apt
# sources, whichever format they are in: deb822 files only (the default of
# current Debian images), one-line files only, or both; entries of another
# release are left out; and it says why when it cannot.
set -u
top=$1
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

keyring=/usr/share/keyrings/debian-archive-keyring.gpg
deb822_default="Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: $keyring

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: $keyring
"
deb822_other_release="Types: deb
URIs: http://mirror.example/debian
Suites: trixie
Components: main
"
one_line="deb [arch=amd64 signed-by=$keyring] http://mirror.example/debian bookworm main contrib
deb http://mirror.example/debian trixie main
# deb http://commented.example/debian bookworm main"

# make_root <name> <os-release text> [file text]...: a tree with etc/os-release
# and the given files under etc/apt/ (each "path=text").
make_root() {
  local root=$work/$1 file
  mkdir -p "$root/etc/apt/sources.list.d"
  [ -n "$2" ] && printf '%s\n' "$2" >"$root/etc/os-release"
  shift 2
  for file in "$@"; do printf '%s\n' "${file#*=}" >"$root/etc/apt/${file%%=*}"; done
  echo "$root"
}

# expect <case> <root> <expected exit: 0 or "fails"> <expected text on stdout or stderr>
expect() {
  local name=$1 root=$2 want=$3 text=$4 out err rc
  out=$(AGENT_SYSTEM_ROOT=$root bash "$top/scripts/build-windows-deps" --deb-src 2>"$work/err")
  rc=$?
  err=$(cat "$work/err")
  local ok=true
  if [ "$want" = fails ]; then
    [ $rc -ne 0 ] && [ -z "$out" ] && grep -qF -- "$text" <<<"$err" || ok=false
  else
    [ $rc -eq 0 ] && [ "$out" = "$text" ] || ok=false
  fi
  if ! $ok; then
    echo "FAILED: $name: exit $rc"
    echo "--- stdout:"; echo "$out"; echo "--- stderr:"; echo "$err"; echo "--- wanted ($want):"; echo "$text"
    failures=$((failures + 1))
  fi
}

bookworm='ID=debian
VERSION_CODENAME=bookworm'

expect "deb822 files only" \
  "$(make_root deb822 "$bookworm" "sources.list.d/debian.sources=$deb822_default" \
    "sources.list.d/other.sources=$deb822_other_release")" 0 \
  "Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: $keyring

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: $keyring"

expect "one-line files only" "$(make_root one-line "$bookworm" "sources.list=$one_line")" 0 \
  "Types: deb-src
URIs: http://mirror.example/debian
Suites: bookworm
Components: main contrib
Signed-By: $keyring"

expect "both formats" \
  "$(make_root both "$bookworm" "sources.list.d/extra.list=deb http://mirror.example/debian bookworm-updates main" \
    "sources.list.d/debian.sources=$deb822_other_release")" 0 \
  "Types: deb-src
URIs: http://mirror.example/debian
Suites: bookworm-updates
Components: main"

expect "only another release's entries" \
  "$(make_root other "$bookworm" "sources.list.d/other.sources=$deb822_other_release")" fails \
  "build-windows-deps: no Debian entry for this release"
expect "no apt sources at all" "$(make_root none "$bookworm")" fails \
  "build-windows-deps: no Debian entry for this release"
expect "no os-release" "$(make_root no-release "" "sources.list.d/debian.sources=$deb822_default")" fails \
  "build-windows-deps: cannot read"
exit $failures
