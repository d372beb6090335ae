#!/usr/bin/env bash
# Installs the Debian packages that the build needs, when they are missing.
# Optional ones (ccache) only speed builds up: without root they are left out.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libfmt-dev rapidjson-dev libglm-dev
  default-jdk-headless
  libutfcpp-dev
  libzip-dev
  libbullet-dev
  librecast-dev
  clang libclang-rt-14-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libx11-dev xvfb xauth xdotool zlib1g-dev libpng-dev
  libsndfile1-dev libpulse-dev
)
optional=(ccache)
# The light-map caster benchmark's peer (Embree 3); its benchmarks are left out without it.
optional+=(libembree-dev)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=() missingOptional=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
for p in "${optional[@]}"; do installed "$p" || missingOptional+=("$p"); done
[ ${#missing[@]} -eq 0 ] && [ ${#missingOptional[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  if [ ${#missing[@]} -eq 0 ]; then
    echo "Optional packages missing: ${missingOptional[*]} (they only make rebuilds faster:" \
         "sudo apt-get install ${missingOptional[*]}). Going on without them." >&2
    exit 0
  fi
  echo "Missing packages: ${missing[*]}" >&2
  [ ${#missingOptional[@]} -eq 0 ] || echo "Missing optional packages: ${missingOptional[*]}" >&2
  all=("${missing[@]}" "${missingOptional[@]}")
  echo "Run this script as root (or: sudo apt-get install ${all[*]})." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" "${missingOptional[@]}"
