#!/usr/bin/env bash
# Installs the Debian packages the build (and, with --test, the test suite; with --fuzz,
# the fuzzers; with --lint, the lint checks) needs.
# Only what is missing is installed, so a ready machine spends no time here.
set -euo pipefail

# fonts-liberation2: Liberation Sans and Mono, which fontconfig puts in for Arial and Courier
# (same metrics); the printed help uses both.
build_packages=(cmake ninja-build g++ pkg-config python3 qt6-base-dev qt6-multimedia-dev libespeak-ng-dev espeak-ng
                fonts-dejavu-core fonts-liberation2 libgl-dev libxcb1-dev libhunspell-dev hunspell-en-us
                libxcb-xfixes0-dev)
test_packages=(xvfb xauth x11-utils xdotool xcompmgr trayer openbox pulseaudio pulseaudio-utils poppler-utils sox
               imagemagick desktop-file-utils)

# clang with its libFuzzer and sanitizer runtimes, for `make fuzz`.
fuzz_packages=(clang libclang-rt-14-dev)
# The formatter and the checker of `make lint`.
lint_packages=(clang-format clang-tidy)

wanted=("${build_packages[@]}")
for arg in "$@"; do
  case $arg in
    --test) wanted+=("${test_packages[@]}") ;;
    --fuzz) wanted+=("${fuzz_packages[@]}") ;;
    --lint) wanted+=("${lint_packages[@]}") ;;
  esac
done

# One query for all of them: `make run` asks on every start.
installed=" $(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null |
  awk '$2 == "install" && $4 == "installed" { printf "%s ", $1 }' || true)"
missing=()
for p in "${wanted[@]}"; do
  [[ $installed == *" $p "* ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
