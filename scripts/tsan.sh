#!/usr/bin/env bash
# Builds the public interface's and the COM layer's tests under ThreadSanitizer in build-tsan/
# and runs them once; a failing test or a race report (a report fails its test) fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(korvel_opos_public_tests korvel_com_tests)

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_SANITIZE=thread \
  -DKORVEL_BENCH=OFF ${KORVEL_CMAKE_ARGS:-} >/dev/null
cmake --build build-tsan --target "${targets[@]}"

export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1}"
# Only the tests of the targets built here run; the others of the tree have no program here.
ctest --test-dir build-tsan --output-on-failure -j"${KORVEL_TSAN_JOBS:-$(nproc)}" --timeout 300 -E '_NOT_BUILT$'
echo "tsan: the public-interface and COM tests ran clean"
