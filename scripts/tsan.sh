#!/usr/bin/env bash
# Builds the public interface's and the COM layer's tests under ThreadSanitizer in build-tsan/
# and runs them once; a failing test or a race report (a report fails its program) fails the
# script. The programs run whole: under the sanitizer they take far longer than ctest allows.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_SANITIZE=thread \
  -DKORVEL_BENCH=OFF -DKORVEL_WERROR="${KORVEL_WERROR:-OFF}" ${KORVEL_CMAKE_ARGS:-} >/dev/null
cmake --build build-tsan --target korvel_opos_public_tests korvel_com_tests

export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1}"
failed=()
echo "tsan: the public interface's tests"
build-tsan/platform/opos/public/korvel_opos_public_tests || failed+=(korvel_opos_public_tests)
echo "tsan: the COM layer's tests, on a session bus of their own"
# Less the test that pushes 32 MiB of arguments through the server's loop: under the sanitizer that
# takes longer than a client waits for an object's creation.
dbus-run-session -- build-tsan/platform/com/korvel_com_tests \
  --gtest_filter=-Workers.TextArgumentsAreReadOnTheStrandAndBoundedInLength || failed+=(korvel_com_tests)
if ((${#failed[@]})); then
  echo "tsan: failed: ${failed[*]}" >&2
  exit 1
fi
echo "tsan: the public-interface and COM tests ran clean"
