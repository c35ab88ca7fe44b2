#!/usr/bin/env bash
# Sets up a fresh machine, builds what the demo runs (scripts/setup.sh --demo) and runs the demo
# on the built-in printer simulator, on a session bus of its own. The bus daemon's warning that
# it may not raise its limit of open files (as root in a container) is left out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --demo
set +e
{
  dbus-run-session -- build-demo/examples/demo/korvel-demo "$@" 2>&1 1>&3 3>&- |
    grep -v 'Failed to set fd limit' >&2
  status=${PIPESTATUS[0]}
} 3>&1
exit "$status"
