#!/usr/bin/env bash
# Builds the tests of the service objects (marlune/, kestova/), of their shared layer (opos/) and
# of the OPOS control object (platform/opos/) under AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ and runs them; a failing test or a sanitizer report fails the script. Leaks of
# libraries outside this tree are suppressed in scripts/lsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."

folders=(opos marlune kestova platform/opos)
targets=(korvel_opos_service_tests korvel_printer_status_tests korvel_marlune_core_tests
         korvel_marlune_adapters_tests marlune_bus_tests korvel_kestova_core_tests
         korvel_kestova_qt_tests korvel_opos_tests korvel_opos_public_tests marlune kestova)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_SANITIZE=ON \
  -DKORVEL_BENCH=OFF ${KORVEL_CMAKE_ARGS:-} >/dev/null
cmake --build build-asan --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}"
failed=()
for folder in "${folders[@]}"; do
  echo "asan: the tests in $folder/"
  ctest --test-dir "build-asan/$folder" --output-on-failure -j"${CTEST_PARALLEL_LEVEL:-3}" --timeout 600 ||
    failed+=("$folder")
done
if ((${#failed[@]})); then
  echo "asan: failed in: ${failed[*]}" >&2
  exit 1
fi
echo "asan: the service objects' and the control object's tests ran clean"
