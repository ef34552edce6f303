#!/usr/bin/env bash
# Installs the Debian packages that building and testing KOVRA need, when run
# as root and one of them is missing. Sourced by the other scripts.
kovra_packages=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev
                libbenchmark-dev tmux dpkg-dev groff-base man-db file)

kovra_missing=()
for package in "${kovra_packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    kovra_missing+=("$package")
  fi
done
if ((${#kovra_missing[@]})); then
  if [ "$(id -u)" = 0 ]; then
    echo "installing: ${kovra_missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${kovra_missing[@]}"
  else
    echo "warning: missing packages (run as root to install them): ${kovra_missing[*]}" >&2
  fi
fi
