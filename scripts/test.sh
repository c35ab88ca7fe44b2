#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs the whole test suite, then the fuzz
# targets for a bounded number of inputs under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300
if [ -x scripts/fuzz.sh ]; then scripts/fuzz.sh; fi
