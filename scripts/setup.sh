#!/usr/bin/env bash
# Installs the distribution packages the build needs (only those missing), then configures
# and builds the tree in build/. Used by demo.sh and test.sh; safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ clang pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libsystemd-dev dbus dbus-bin dbus-daemon systemd libglib2.0-bin qt6-base-dev
          libclang-rt-14-dev libssl-dev zlib1g-dev python3-dbus)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

build_type="${KORVEL_BUILD_TYPE:-RelWithDebInfo}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type" ${KORVEL_CMAKE_ARGS:-} >/dev/null
cmake --build build -j"$(nproc)"
