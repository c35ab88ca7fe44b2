#!/bin/sh
# install_and_build.sh BUILD_DIR OUT_DIR: installs the build into OUT_DIR/prefix and builds the
# OPOS example from the installed source against the installed tree only, as OUT_DIR/opos-receipt.
set -eu
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cmake --install "$build" --prefix "$out/prefix" >"$out/install.log"
export PKG_CONFIG_PATH="$out/prefix/lib/pkgconfig"
# shellcheck disable=SC2046 # the flags are words
c++ -std=c++17 -Wall -Werror -o "$out/opos-receipt" "$out/prefix/share/doc/korvel/examples/opos-receipt/opos_receipt.cpp" \
    $(pkg-config --cflags --libs korvel-opos)
