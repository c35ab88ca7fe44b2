#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs the demo on the built-in printer simulator.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec dbus-run-session -- build/examples/demo/korvel-demo "$@"
