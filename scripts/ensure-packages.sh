#!/usr/bin/env bash
# Debian packages for KOVRA, sourced by the other scripts.
#
# Sourcing installs what building and running the program needs (a C++20
# compiler, CMake and a build tool) and defines kovra_ensure_packages, with
# which a script asks for more, such as the test toolchain:
#
#   source scripts/ensure-packages.sh
#   kovra_ensure_packages "${kovra_test_packages[@]}"
#
# Missing packages are installed with apt-get when run as root; as any other
# user the script names them and goes on.

kovra_build_packages=(cmake ninja-build g++)

# The test command's toolchain: the second compiler and the sanitizer
# runtime, the test and benchmark libraries, the terminal test's tmux, the
# manual page's groff and man, the package check's dpkg-dev, file and
# lintian, locales for a locale with a decimal comma, MPFR, the
# arithmetic tests' reference, python3, whose json and csv modules read the
# commands' output back, GNU time for the batch benchmark, and the Python
# module's build (python3-dev, python3-pybind11, python3-numpy) and tests
# (python3-pytest, python3-pandas, python3-convertdate).
kovra_test_packages=(clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev
                     tmux groff-base man-db dpkg-dev file gzip lintian locales python3 python3-convertdate time
                     python3-dev python3-pybind11 python3-numpy python3-pandas python3-pytest pkg-config)

# kovra_missing_packages PACKAGE...: prints, a line each, those of the
# packages that are not installed and fully configured.
kovra_missing_packages() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      printf '%s\n' "$package"
  done
}

# kovra_repair_dpkg: finishes an installation that was cut short (a killed
# apt-get or dpkg leaves its packages half configured, and every later
# apt-get install then refuses to run). Does nothing when dpkg's records are
# whole, or when not run as root. Returns 1 when the repair failed.
kovra_repair_dpkg() {
  [ "$(id -u)" = 0 ] || return 0
  if [ -z "$(ls -A /var/lib/dpkg/updates 2>/dev/null)" ] && [ -z "$(dpkg --audit 2>/dev/null)" ]; then
    return 0
  fi
  echo "finishing an interrupted package installation: dpkg --configure -a"
  DEBIAN_FRONTEND=noninteractive dpkg --configure -a
}

# kovra_ensure_packages PACKAGE...: installs those of the packages that are
# missing. Returns 1 when one is still missing afterwards.
kovra_ensure_packages() {
  local -a missing
  mapfile -t missing < <(kovra_missing_packages "$@")
  ((${#missing[@]})) || return 0
  if [ "$(id -u)" != 0 ]; then
    echo "warning: missing packages (run as root to install them): ${missing[*]}" >&2
    return 1
  fi
  kovra_repair_dpkg || return 1
  # The repair may have finished the configuration of some of them.
  mapfile -t missing < <(kovra_missing_packages "${missing[@]}")
  ((${#missing[@]})) || return 0
  echo "installing: ${missing[*]}"
  # A stale package list is the usual reason for a failed install: update it
  # and try once more.
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null 2>&1 ||
    { apt-get update -qq &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; }
}

kovra_ensure_packages "${kovra_build_packages[@]}" || true
