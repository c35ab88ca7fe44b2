#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# in build-fuzz/ and runs each for a bounded number of inputs; a crash or a sanitizer report
# fails the script. The inputs that crashed are kept in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${KORVEL_FUZZ_RUNS:-20000}"
targets=(fuzz_answer_reader fuzz_splitters)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKORVEL_FUZZ=ON -DKORVEL_SANITIZE=ON -DKORVEL_BENCH=OFF -DKORVEL_WERROR="${KORVEL_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
mkdir -p build-fuzz/artifacts
for target in "${targets[@]}"; do
  seeds="link/fuzz/seeds/${target#fuzz_}"
  corpus="$(mktemp -d)"
  echo "fuzz: $target, $runs inputs"
  status=0
  build-fuzz/link/fuzz/"$target" -runs="$runs" -max_total_time=60 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/artifacts/"$target"- "$corpus" "$seeds" || status=$?
  rm -rf "$corpus"
  if [ "$status" -ne 0 ]; then
    echo "fuzz: $target failed (status $status)" >&2
    exit "$status"
  fi
done
echo "fuzz: all targets ran without a crash"
