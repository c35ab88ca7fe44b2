#!/usr/bin/env bash
# Installs the distribution packages the build needs (only those missing), then configures and
# builds. Used by demo.sh and test.sh; safe to run again.
#   scripts/setup.sh          the whole tree, tests and benchmarks, in build/
#                             (KORVEL_BUILD_TYPE, default RelWithDebInfo; KORVEL_CMAKE_ARGS are added;
#                             KORVEL_WERROR=ON, as CI sets it, fails the build on a compiler warning)
#   scripts/setup.sh --demo   only what the demo runs (sorvik, com-client, the demo), Release, in build-demo/
# The build's output goes to build.log in the build folder; the screen shows one line of progress.
# CMAKE_BUILD_PARALLEL_LEVEL, when set, is the number of compilers that run at once; else one per core.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/build_progress.sh

packages=(cmake ninja-build g++ clang pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libsystemd-dev dbus dbus-bin dbus-daemon systemd libglib2.0-bin qt6-base-dev
          libclang-rt-14-dev libssl-dev zlib1g-dev python3-dbus xvfb)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if [ -n "$sudo" ] && ! command -v sudo >/dev/null; then
    echo "setup: the packages ${missing[*]} are missing and sudo is not installed; as root, run: apt-get install ${missing[*]}; then run this script again" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

if [ "${1:-}" = "--demo" ]; then
  build=build-demo
  # The demo's server runs without a display, so without its tray window: Qt is left out. -O2
  # compiles faster than the -O3 of Release, and the demo waits on the printer anyway.
  configure=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DKORVEL_BENCH=OFF
             -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON)
  targets=(--target korvel-demo)
else
  build=build
  configure=(-DCMAKE_BUILD_TYPE="${KORVEL_BUILD_TYPE:-RelWithDebInfo}" -DKORVEL_WERROR="${KORVEL_WERROR:-OFF}")
  targets=()
fi
jobs=()
[ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ] || jobs=(-j"$(nproc)")

mkdir -p "$build"
log="$build/build.log"
echo "Configuring $build (a minute on a fresh clone; the output goes to $log)"
# shellcheck disable=SC2086  # KORVEL_CMAKE_ARGS is a list of arguments
if ! cmake -S . -B "$build" -G Ninja "${configure[@]}" ${KORVEL_CMAKE_ARGS:-} >"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "setup: configuring failed; the whole output is in $log" >&2
  exit 1
fi

started=$SECONDS
if ! build_with_progress "$log" "$build" cmake --build "$build" "${jobs[@]}" "${targets[@]}"; then
  tail -n 40 "$log" >&2
  echo "setup: the build failed; the whole output is in $log" >&2
  exit 1
fi
echo "Built in $((SECONDS - started)) s (the compiler's output is in $log)"
