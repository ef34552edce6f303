#!/usr/bin/env bash
# Installation check: builds kovra, installs it with `cmake --install`, makes
# the Debian package with CPack, inspects it (its licence and changelog
# included), runs lintian on it, installs it, runs the installed program on a
# short script of answers through a pipe, checks the manual page, and removes
# the package again. Where the build makes the Python module, the second
# package, python3-kovra, is inspected, linted, installed and imported too.
#
#   scripts/check-package.sh
#
# Run as root it installs the package into the machine with `dpkg -i` and
# removes it with `dpkg -r` at the end (also when a check fails). As any other
# user, or when a kovra package is installed already (which this check leaves
# alone), or with KOVRA_CHECK_SCRATCH=1, it unpacks the package into a scratch
# root instead. Missing tools are installed with apt-get when run as root.
#
# Environment: KOVRA_PACKAGE_BUILD_DIR (default build-package) is the build
# folder, relative to the source tree; KOVRA_CHECK_SCRATCH=1 as above.
# Exit status: 0 when every check passed, 1 at the first failed check.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
# shellcheck source=ensure-packages.sh
source scripts/ensure-packages.sh
build_dir=${KOVRA_PACKAGE_BUILD_DIR:-build-package}
case $build_dir in /*) ;; *) build_dir=$here/$build_dir ;; esac

passed=0
say() { printf 'check-package: %s\n' "$*"; }
pass() { passed=$((passed + 1)); say "ok: $*"; }
fail() {
    say "FAILED: $*" >&2
    say "$passed passed, 1 failed" >&2
    exit 1
}

# --- Tools ------------------------------------------------------------------
# command -> Debian package that brings it
declare -A tool_package=(
    [cmake]=cmake [ninja]=ninja-build [c++]=g++ [gzip]=gzip [zcat]=gzip
    [groff]=groff-base [man]=man-db [dpkg-deb]=dpkg [dpkg-shlibdeps]=dpkg-dev
    [file]=file [awk]=mawk [lintian]=lintian [dpkg-parsechangelog]=dpkg-dev
)
missing=()
for tool in "${!tool_package[@]}"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("${tool_package[$tool]}")
done
if ((${#missing[@]})); then
    mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
    if [[ $(id -u) -ne 0 ]]; then
        fail "missing tools; install the Debian packages: ${missing[*]}"
    fi
    kovra_ensure_packages "${missing[@]}" || fail "could not install ${missing[*]}"
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kovra-check.XXXXXX")
installed_into_machine=no
installed_packages=(kovra)
cleanup() {
    if [[ $installed_into_machine == yes ]]; then
        dpkg -r "${installed_packages[@]}" >/dev/null 2>&1 ||
            say "could not remove the packages (dpkg -r ${installed_packages[*]})" >&2
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

# The project version, from the project() call of the top-level CMakeLists.txt.
version=$(tr '\n' ' ' <CMakeLists.txt | grep -oE 'project\([[:space:]]*kovra[^)]*' |
    grep -oE 'VERSION[[:space:]]+[0-9][0-9.]*' | awk '{print $2}')
[[ -n $version ]] || fail "no project(kovra VERSION ...) in CMakeLists.txt"
pass "project version $version"

# --- Build ------------------------------------------------------------------
say "building in $build_dir"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKOVRA_BUILD_TESTS=OFF -DKOVRA_BUILD_BENCH=OFF -DKOVRA_BUILD_FUZZ=OFF \
    >"$scratch/configure.log" 2>&1 || { cat "$scratch/configure.log" >&2; fail "cmake configure failed"; }
cmake --build "$build_dir" >"$scratch/build.log" 2>&1 || { cat "$scratch/build.log" >&2; fail "build failed"; }
pass "build"

# --- cmake --install --------------------------------------------------------
prefix=$scratch/prefix
cmake --install "$build_dir" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
[[ -x $prefix/bin/kovra ]] || fail "cmake --install: no executable $prefix/bin/kovra"
[[ -f $prefix/share/man/man1/kovra.1 ]] || fail "cmake --install: no $prefix/share/man/man1/kovra.1"
# The program's files; the library's and the Python module's (library/,
# python/) are checked apart, and are not in the package.
installed_files=$(cd "$prefix" && find . -type f | sort | grep -vE '^\./include/kovra/[a-z_]+\.hpp$|^\./lib/(libkovra\.a|libkovra\.so\.[0-9.]+|pkgconfig/kovra\.pc|cmake/kovra/kovra[A-Za-z-]*\.cmake)$|^\./lib/python3[^/]*/(dist|site)-packages/kovra/[^/]+$' | tr '\n' ' ')
for library_file in lib/libkovra.a lib/libkovra.so.$version lib/pkgconfig/kovra.pc lib/cmake/kovra/kovraConfig.cmake \
    include/kovra/kovra.hpp; do
    [[ -e $prefix/$library_file ]] || fail "cmake --install: no $library_file"
done
[[ -f $prefix/share/bash-completion/completions/kovra ]] ||
    fail "cmake --install: no bash completion $prefix/share/bash-completion/completions/kovra"
[[ $installed_files == "./bin/kovra ./share/bash-completion/completions/kovra ./share/man/man1/kovra.1 " ]] ||
    fail "cmake --install put unexpected files into the prefix: $installed_files"
grep -qE "^\.TH KOVRA 1 [^ ]+ \"KOVRA $version\"" "$prefix/share/man/man1/kovra.1" ||
    fail "the installed manual page does not carry the version $version in its .TH line"
pass "cmake --install gives bin/kovra, share/man/man1/kovra.1 (version $version), the bash completion and the library"

# --- Manual page ------------------------------------------------------------
# groff prints warnings on standard error; -z discards the output itself.
check_page() { # $1: label, standard input: the page
    local warnings
    warnings=$(groff -man -ww -z 2>&1) || fail "$1: groff failed: $warnings"
    [[ -z $warnings ]] || fail "$1: groff -man -ww -z warns:"$'\n'"$warnings"
}
check_page doc/kovra.1 <doc/kovra.1
check_page "installed kovra.1" <"$prefix/share/man/man1/kovra.1"
rendered=$(MANWIDTH=80 man -l "$prefix/share/man/man1/kovra.1" 2>"$scratch/man.err") ||
    fail "man -l failed: $(cat "$scratch/man.err")"
[[ ! -s $scratch/man.err ]] || fail "man -l complains: $(cat "$scratch/man.err")"
for heading in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES AUTHORS COPYRIGHT "SEE ALSO"; do
    grep -qx "$heading" <<<"$rendered" || fail "man -l: the page has no $heading section"
done
grep -q "KOVRA $version" <<<"$rendered" || fail "man -l: the footer does not show KOVRA $version"
pass "manual page renders without warnings (groff -man -ww -z, man -l)"

# --- Debian package ---------------------------------------------------------
rm -f "$build_dir"/kovra_*.deb "$build_dir"/python3-kovra_*.deb
(cd "$build_dir" && cpack -G DEB) >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
arch=$(dpkg --print-architecture)
deb=$build_dir/kovra_${version}_${arch}.deb
[[ -f $deb ]] || fail "cpack -G DEB made no $deb: $(ls "$build_dir"/*.deb 2>/dev/null || echo 'no .deb at all')"
pass "cpack -G DEB made $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == kovra ]] || fail "package name is '$(field Package)', not kovra"
[[ $(field Version) == "$version" ]] || fail "package version is '$(field Version)', not $version"
[[ $(field Architecture) == "$arch" ]] || fail "package architecture is '$(field Architecture)', not $arch"
[[ $(field Maintainer) == "KOVRA maintainers <kovra@example.org>" ]] ||
    fail "package maintainer is '$(field Maintainer)'"
summary=$(field Description | head -n 1)
[[ -n $summary ]] || fail "the package has no one-line summary"
section=$(field Section)
[[ $section == science || $section == utils ]] || fail "package section is '$section'"
depends=$(field Depends)
grep -qE '(^|, )libc6( |,|$)' <<<"$depends" ||
    fail "Depends ('$depends') lacks libc6: dpkg-shlibdeps did not run"
grep -qE '(^|, )libstdc\+\+6( |,|$)' <<<"$depends" ||
    fail "Depends ('$depends') lacks libstdc++6: dpkg-shlibdeps did not run"
pass "control: kovra $version $arch, section $section, \"$summary\""
pass "Depends: $depends"

listing=$(dpkg-deb -c "$deb")
entry_of() { awk -v p="$1" '$6 == p' <<<"$listing"; }
bin_entry=$(entry_of ./usr/bin/kovra)
[[ -n $bin_entry ]] || fail "the package holds no ./usr/bin/kovra:"$'\n'"$listing"
[[ $bin_entry == "-rwxr-xr-x root/root "* ]] || fail "usr/bin/kovra is not 0755 root/root: $bin_entry"
man_entry=$(entry_of ./usr/share/man/man1/kovra.1.gz)
[[ -n $man_entry ]] || fail "the package holds no ./usr/share/man/man1/kovra.1.gz:"$'\n'"$listing"
[[ $man_entry == "-rw-r--r-- root/root "* ]] || fail "kovra.1.gz is not 0644 root/root: $man_entry"
[[ -z $(entry_of ./usr/share/man/man1/kovra.1) ]] || fail "the package holds an uncompressed kovra.1 too"
[[ -n $(entry_of ./usr/share/doc/kovra/copyright) ]] || fail "the package holds no usr/share/doc/kovra/copyright"
[[ -n $(entry_of ./usr/share/doc/kovra/changelog.gz) ]] || fail "the package holds no usr/share/doc/kovra/changelog.gz"
completion_entry=$(entry_of ./usr/share/bash-completion/completions/kovra)
[[ $completion_entry == "-rw-r--r-- root/root "* ]] ||
    fail "the package holds no 0644 usr/share/bash-completion/completions/kovra: $completion_entry"
unexpected=$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" |
    grep -vxE '\./usr/bin/kovra|\./usr/share/man/man1/kovra\.1\.gz|\./usr/share/doc/kovra/(copyright|changelog\.gz)|\./usr/share/bash-completion/completions/kovra' || true)
[[ -z $unexpected ]] || fail "the package holds unexpected files: $unexpected"
pass "files: usr/bin/kovra, usr/share/man/man1/kovra.1.gz, usr/share/doc/kovra/copyright and changelog.gz, usr/share/bash-completion/completions/kovra"

# Licence and changelog, read from the package itself.
unpacked=$scratch/unpacked
dpkg-deb -x "$deb" "$unpacked" || fail "dpkg-deb -x failed"
copyright=$unpacked/usr/share/doc/kovra/copyright
[[ $(head -n 1 "$copyright") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
    fail "the copyright file is not in Debian's machine-readable format: $(head -n 1 "$copyright")"
holder=$(sed -n 's/^Copyright (c) //p' LICENSE)
[[ -n $holder ]] || fail "LICENSE names no holder (a line 'Copyright (c) <year> <holder>')"
grep -qx "Copyright: $holder" "$copyright" || fail "the copyright file does not name '$holder' as LICENSE does"
[[ $(grep -c '^License: Expat$' "$copyright") -eq 2 ]] ||
    fail "the copyright file does not give the MIT (Expat) licence for its files and its text"
# The licence text of the copyright file, unindented, is that of LICENSE.
cmp -s <(sed -n '/^Permission is hereby granted/,$p' LICENSE) \
       <(awk 'done { next } /^License: Expat$/ { n++; next } n == 2 && /^ / { sub(/^ /, ""); if ($0 == ".") $0 = ""; print; next } n == 2 { done = 1 }' "$copyright") ||
    fail "the licence text of the copyright file differs from LICENSE"
changelog_version=$(zcat "$unpacked/usr/share/doc/kovra/changelog.gz" | dpkg-parsechangelog -l - -S Version 2>/dev/null) ||
    fail "the packaged changelog does not parse"
[[ $changelog_version == "$version" ]] || fail "the changelog's latest entry is $changelog_version, not $version"
pass "copyright: machine-readable, the MIT (Expat) licence of LICENSE, copyright $holder; changelog for $version"

# --- The Python module's package -------------------------------------------
# Made where the build made the module (python/CMakeLists.txt).
debs=("$deb")
python_deb=
if compgen -G "$build_dir/python/kovra/_kovra.*.so" >/dev/null; then
    python_deb=$build_dir/python3-kovra_${version}_${arch}.deb
    [[ -f $python_deb ]] || fail "cpack -G DEB made no $python_deb beside $(basename "$deb")"
    debs+=("$python_deb")
    installed_packages+=(python3-kovra)
    pfield() { dpkg-deb -f "$python_deb" "$1"; }
    [[ $(pfield Package) == python3-kovra ]] || fail "the second package's name is '$(pfield Package)'"
    [[ $(pfield Version) == "$version" && $(pfield Architecture) == "$arch" ]] ||
        fail "python3-kovra is version '$(pfield Version)' for '$(pfield Architecture)', not $version for $arch"
    [[ $(pfield Section) == python ]] || fail "python3-kovra's section is '$(pfield Section)', not python"
    python_summary=$(pfield Description | head -n 1)
    [[ -n $python_summary && $python_summary != "$summary" ]] ||
        fail "python3-kovra has no one-line summary of its own: '$python_summary'"
    python_depends=$(pfield Depends)
    for needed in python3 python3-numpy libc6 'libstdc\+\+6'; do
        grep -qE "(^|, )$needed( |,|$)" <<<"$python_depends" || fail "python3-kovra's Depends ('$python_depends') lacks $needed"
    done
    pass "control: python3-kovra $version $arch, section python, \"$python_summary\""
    pass "Depends: $python_depends"
    python_listing=$(dpkg-deb -c "$python_deb")
    module_dir=./usr/lib/python3/dist-packages/kovra
    for module_file in __init__.py __init__.pyi egyptian.py py.typed; do
        awk -v p="$module_dir/$module_file" '$6 == p && $1 == "-rw-r--r--" && $2 == "root/root"' <<<"$python_listing" |
            grep -q . || fail "python3-kovra holds no 0644 $module_dir/$module_file"
    done
    unexpected=$(awk '$1 !~ /^d/ {print $6}' <<<"$python_listing" |
        grep -vxE '\./usr/lib/python3/dist-packages/kovra/[a-z_]+\.pyi?|\./usr/lib/python3/dist-packages/kovra/(py\.typed|_kovra\.cpython-[0-9]+-[a-z0-9_]+-linux-gnu\.so)|\./usr/share/doc/python3-kovra/(copyright|changelog\.gz)' || true)
    [[ -z $unexpected ]] || fail "python3-kovra holds unexpected files: $unexpected"
    python_unpacked=$scratch/python-unpacked
    dpkg-deb -x "$python_deb" "$python_unpacked" || fail "dpkg-deb -x $python_deb failed"
    cmp -s "$copyright" "$python_unpacked/usr/share/doc/python3-kovra/copyright" ||
        fail "python3-kovra's copyright file differs from kovra's"
    cmp -s "$unpacked/usr/share/doc/kovra/changelog.gz" "$python_unpacked/usr/share/doc/python3-kovra/changelog.gz" ||
        fail "python3-kovra's changelog differs from kovra's"
    extension=$(find "$python_unpacked/usr/lib/python3/dist-packages/kovra" -name '_kovra.*.so')
    file -b "$extension" | grep -q ', stripped' || fail "the extension is not stripped: $(file -b "$extension")"
    pass "files: usr/lib/python3/dist-packages/kovra/ (its modules, stubs and stripped extension), usr/share/doc/python3-kovra/copyright and changelog.gz"
fi

# lintian, with every tag it reports shown; errors and warnings fail.
lintian_status=0
lintian --fail-on error,warning --display-info "${debs[@]}" >"$scratch/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$scratch/lintian.log" | sed 's/^/    lintian: /' || true
[[ $lintian_status -eq 0 ]] || fail "lintian reports errors or warnings (status $lintian_status)"
! grep -qE '^[EW]: ' "$scratch/lintian.log" || fail "lintian reports errors or warnings"
pass "lintian $(lintian --version | awk '{print $2}'): no errors, no warnings in $(basename -a "${debs[@]}" | paste -sd ' ')"

# --- Install the package ----------------------------------------------------
if [[ $(id -u) -eq 0 && ${KOVRA_CHECK_SCRATCH:-0} != 1 ]] &&
    ! dpkg-query -W -f='${Status}' kovra 2>/dev/null | grep -q 'ok installed' &&
    ! dpkg-query -W -f='${Status}' python3-kovra 2>/dev/null | grep -q 'ok installed'; then
    root=
    kovra_repair_dpkg || fail "dpkg --configure -a failed"
    dpkg -i "${debs[@]}" >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log" >&2; fail "dpkg -i failed"; }
    installed_into_machine=yes
    for package in "${installed_packages[@]}"; do
        [[ $(dpkg-query -W -f='${Status} ${Version}' "$package") == "install ok installed $version" ]] ||
            fail "dpkg does not list $package $version as installed"
    done
    [[ $(man -w kovra 2>/dev/null) == /usr/share/man/man1/kovra.1.gz ]] ||
        fail "man -w kovra does not find /usr/share/man/man1/kovra.1.gz"
    pass "dpkg -i: ${installed_packages[*]} $version installed into the machine"
else
    if [[ $(id -u) -eq 0 && ${KOVRA_CHECK_SCRATCH:-0} != 1 ]]; then
        say "a kovra package is installed on this machine already; leaving it alone"
    fi
    root=$scratch/root
    for package_file in "${debs[@]}"; do
        dpkg-deb -x "$package_file" "$root" || fail "dpkg-deb -x $package_file failed"
    done
    pass "dpkg-deb -x: unpacked into the scratch root $root"
fi
program=$root/usr/bin/kovra
page=$root/usr/share/man/man1/kovra.1.gz

file -b "$program" | grep -q '^ELF .*executable' || fail "$program is not an ELF executable: $(file -b "$program")"
file -b "$program" | grep -q 'not stripped' && fail "$program is not stripped"
gzip_kind=$(file -b "$page")
[[ $gzip_kind == "gzip compressed data, max compression, from Unix"* ]] ||
    fail "$page is not gzip -9n output (no name, no time stamp): $gzip_kind"
check_page "installed kovra.1.gz" < <(zcat "$page")
cmp -s <(zcat "$page") "$prefix/share/man/man1/kovra.1" ||
    fail "the packaged manual page differs from the one cmake --install puts in place"
pass "installed manual page: gzip -9n, renders without warnings"

# --- Run the installed program ----------------------------------------------
# Month 1, day 1, B.C. 0, A.D. 139, then no further date.
set +e
printf '1\n1\n0\n139\nn\n' | "$program" >"$scratch/run.out" 2>"$scratch/run.err"
status=${PIPESTATUS[1]}
set -e
if [[ $status -ne 0 ]]; then
    fail "the installed kovra ended with status $status (expected 0); stderr: $(cat "$scratch/run.err")"
fi
frame=$(printf '%.0s*' {1..75})
egyptian='Egyptian Civil date I Akhet (Thoth), day 1 , Julian year  139 A.D. '
julian='is Julian date July 20 , 139 A.D. (Gregorian: July 19 , 139 A.D.)'
report_at=$(awk -v f="$frame" -v e="$egyptian" -v j="$julian" '
    { line[NR] = $0 }
    END {
        for (i = 2; i + 2 <= NR; i++)
            if (line[i-1] == f && line[i] == e && line[i+1] == j && line[i+2] == f) { print i - 1; exit }
    }' "$scratch/run.out")
if [[ -z $report_at ]]; then
    say "the output of printf '1\\n1\\n0\\n139\\nn\\n' | kovra was:" >&2
    cat -A "$scratch/run.out" | sed 's/^/    /' >&2
    fail "the installed kovra did not print the report for 1, 1, 0, 139"
fi
grep -qx 'Goodbye!' "$scratch/run.out" || fail "the installed kovra printed no farewell"
pass "installed kovra prints the report for I Akhet 1, 139 A.D. (line $report_at) and ends with status 0"

# --- Import the installed Python module -------------------------------------
# Debian's interpreter, from a folder without the sources, with the scratch
# root's module path where the package was unpacked rather than installed.
if [[ -n $python_deb ]]; then
    python_path=
    [[ -z $root ]] || python_path=$root/usr/lib/python3/dist-packages
    imported=$(cd "$scratch" && PYTHONPATH=$python_path /usr/bin/python3 -c "import kovra; print(kovra.__file__); print(kovra.convert('Tybi', 17, 'year 9 of Ptolemy III')[0].julian)" 2>&1) ||
        fail "the installed Python module does not convert: $imported"
    [[ $(head -n 1 <<<"$imported") == "$root/usr/lib/python3/dist-packages/kovra/__init__.py" ]] ||
        fail "import kovra found $(head -n 1 <<<"$imported"), not the package's module"
    expected="Record(year=238, era='B.C.', month=3, day=7, monthName='March', astronomicalYear=-237)"
    [[ $(tail -n 1 <<<"$imported") == "$expected" ]] ||
        fail "kovra.convert('Tybi', 17, 'year 9 of Ptolemy III')[0].julian is $(tail -n 1 <<<"$imported"), not $expected"
    pass "the installed Python module converts 17 Tybi, year 9 of Ptolemy III, to 7 March 238 B.C."
fi

# --- Remove the package -----------------------------------------------------
if [[ $installed_into_machine == yes ]]; then
    dpkg -r "${installed_packages[@]}" >"$scratch/dpkg.log" 2>&1 ||
        { cat "$scratch/dpkg.log" >&2; fail "dpkg -r ${installed_packages[*]} failed"; }
    installed_into_machine=no
    for package in "${installed_packages[@]}"; do
        if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
            fail "$package is still installed after dpkg -r"
        fi
    done
    [[ ! -e /usr/bin/kovra && ! -e /usr/share/man/man1/kovra.1.gz ]] ||
        fail "dpkg -r kovra left /usr/bin/kovra or its manual page behind"
    [[ ! -e /usr/lib/python3/dist-packages/kovra ]] || [[ -z $python_deb ]] ||
        fail "dpkg -r left /usr/lib/python3/dist-packages/kovra behind"
    pass "dpkg -r ${installed_packages[*]} removed the packages"
fi

say "$passed passed, 0 failed"
