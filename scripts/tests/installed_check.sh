#!/bin/sh
# installed_check.sh PREFIX: what a programmer meets right after `install.sh --prefix PREFIX`:
# every file the install promises is there; a C program built with
# `pkg-config --cflags --libs korvel-opos` alone links against the installed library and runs;
# pkg-config, the headers, korvel_fp_version and the soname give one version; and the C++ header
# under a standard older than C++17 says so in one line.
set -eu
prefix=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/installed_check.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "installed_check: $1" >&2
  failed=1
}

for f in bin/sorvik bin/pelmora bin/brisola bin/com-client bin/printer-sim \
         lib/korvel/libmarlune.so lib/korvel/libkestova.so lib/libkorvel-opos.so \
         include/korvel/opos/fiscal_printer.h include/korvel/opos/fiscal_printer_control.h \
         include/korvel/opos/fiscal_printer_constants.h include/korvel/opos/version.h \
         lib/pkgconfig/korvel-opos.pc share/doc/korvel/examples/opos-receipt/opos_receipt.c \
         share/doc/korvel/examples/opos-receipt/opos_receipt.cpp share/doc/korvel/examples/opos-receipt/opos_receipt.py \
         bin/DOCUMENTATION/ICS_BGR_Harvin_KL/index.html; do
  [ -e "$prefix/$f" ] || fail "$prefix/$f is not installed"
done

export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# shellcheck disable=SC2046 # the flags are words
if ! cc -std=c99 -Wall -Werror -o "$work/check" "$here/installed_check.c" $(pkg-config --cflags --libs korvel-opos) \
     2>"$work/cc.log"; then
  cat "$work/cc.log" >&2
  fail "the C program does not build with pkg-config's flags alone"
elif ! versions=$("$work/check"); then
  fail "the C program built against the installed library does not run"
else
  headers=$(sed -n 's/^#define KORVEL_FP_VERSION_STRING "\(.*\)"$/\1/p' "$prefix/include/korvel/opos/version.h")
  package=$(pkg-config --modversion korvel-opos)
  soname=$(readlink "$prefix/lib/libkorvel-opos.so")
  [ "$versions" = "$headers $headers" ] || fail "korvel_fp_version and the headers give \"$versions\""
  [ "$package" = "$headers" ] || fail "pkg-config says $package, the headers $headers"
  case $(readlink "$prefix/lib/$soname") in
    "libkorvel-opos.so.$headers") ;;
    *) fail "the library's file name ($(readlink "$prefix/lib/$soname")) has not the version $headers" ;;
  esac
fi

echo '#include <korvel/opos/fiscal_printer_control.h>' >"$work/old.cpp"
# shellcheck disable=SC2046
if c++ -std=c++14 -fsyntax-only $(pkg-config --cflags korvel-opos) "$work/old.cpp" 2>"$work/old.log"; then
  fail "the C++ header compiles under -std=c++14"
elif [ "$(grep -c 'error:' "$work/old.log")" -ne 1 ] || ! grep -q 'needs C++17' "$work/old.log"; then
  cat "$work/old.log" >&2
  fail "the C++ header under -std=c++14 does not say in one line that it needs C++17"
fi
# shellcheck disable=SC2046
c++ -std=c++17 -Wall -Werror -fsyntax-only $(pkg-config --cflags korvel-opos) "$work/old.cpp" ||
  fail "the C++ header does not compile under -std=c++17"

[ "$failed" -eq 0 ] && echo "installed_check: $prefix is complete, and the library builds and runs from pkg-config"
exit "$failed"
