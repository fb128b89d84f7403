# Sourced by the scripts that need root for one step.
# as_root <what> <command...>: runs the command as root: directly when this is
# root, else through sudo. Without sudo it says so in one line and stops, with
# <what> naming the step ("installing cmake", "the package test's chroot").
as_root() {
  local what=$1
  shift
  if [ "$EUID" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "${0##*/}: ${what} needs root, and sudo is not installed: run this as root, or install sudo" >&2
    exit 1
  fi
}
