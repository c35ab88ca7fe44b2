#!/bin/sh
# build_progress_test.sh SOURCE_DIR: the progress that install.sh shows while it builds: away from
# a terminal a line for every tenth of Ninja's steps (none for the glob check before the build), every line of the build in the log, and the
# build's own exit status, also under set -e.
set -eu
. "$1/scripts/build_progress.sh"
work=$(mktemp -d /tmp/build_progress.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "build_progress_test: $1" >&2
  failed=1
}

# Ninja's check of the globbed folders, then twenty steps, a compiler message between them, and
# the given exit status.
fake_build() {
  echo "[0/2] Re-checking globbed directories..."
  i=1
  while [ "$i" -le 20 ]; do
    echo "[$i/20] Building CXX object step$i.o"
    [ "$i" -eq 7 ] && echo "warning: a message of the compiler" >&2
    i=$((i + 1))
  done
  return "$1"
}

build_with_progress "$work/ok.log" demo fake_build 0 >"$work/ok.out" </dev/null || fail "a build that succeeded failed"
expected="Building demo: 1/20
Building demo: 2/20
Building demo: 4/20
Building demo: 6/20
Building demo: 8/20
Building demo: 10/20
Building demo: 12/20
Building demo: 14/20
Building demo: 16/20
Building demo: 18/20
Building demo: 20/20"
[ "$(cat "$work/ok.out")" = "$expected" ] || fail "progress lines: $(cat "$work/ok.out")"
[ "$(wc -l <"$work/ok.log")" -eq 22 ] || fail "the log does not hold every line"
grep -q "^warning: a message of the compiler$" "$work/ok.log" || fail "the compiler's message is not in the log"

status=0
build_with_progress "$work/bad.log" demo fake_build 3 >/dev/null </dev/null || status=$?
[ "$status" -eq 3 ] || fail "a failed build gave status $status, not 3"
exit "$failed"
