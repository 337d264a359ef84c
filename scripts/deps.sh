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
               imagemagick)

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

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
