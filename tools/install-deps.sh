#!/usr/bin/env bash
# Installs what is missing of the named package lists of tools/packages.list:
#   tools/install-deps.sh LIST...      (for example: build tests windows)
# with apt-get when run as root, otherwise names the one line to run.
set -euo pipefail
lists="$(dirname "$0")/packages.list"
[ $# -gt 0 ] || { echo "usage: $0 LIST... (the lists of $lists)" >&2; exit 2; }
wanted=()
for name in "$@"; do
  # The lines of section [name], without comments and blank lines.
  packages=$(awk -v want="[$name]" '/^\[/ { on = ($0 == want); found = found || on; next }
    on && NF && !/^#/ { print $1 } END { exit !found }' "$lists") || {
    echo "install-deps: $lists has no list [$name]" >&2
    exit 2
  }
  wanted+=($packages)
done
missing=()
for package in $(printf '%s\n' "${wanted[@]}" | sort -u); do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  # Another apt-get on the machine holds the lock for a while: wait for it rather than fail.
  apt-get -o DPkg::Lock::Timeout=1200 update -qq
  apt-get -o DPkg::Lock::Timeout=1200 install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing Debian packages. Run:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
