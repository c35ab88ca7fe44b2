#!/bin/sh
# install_and_build.sh BUILD_DIR OUT_DIR: installs the build into OUT_DIR/prefix and builds the
# OPOS examples from the installed sources against the installed tree only: the C++ one as
# OUT_DIR/opos-receipt, the C one (as C89 and as C23 where the compiler knows it) as
# OUT_DIR/opos-receipt-c; and the programs written from the headers alone with the sanitizers:
# tests/from_headers.c as OUT_DIR/from-headers, tests/edge_cases.c as OUT_DIR/edge-cases,
# tests/lost_answers.c as OUT_DIR/lost-answers.
set -eu
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cmake --install "$build" --prefix "$out/prefix" >"$out/install.log"
export PKG_CONFIG_PATH="$out/prefix/lib/pkgconfig"
examples="$out/prefix/share/doc/korvel/examples/opos-receipt"
# shellcheck disable=SC2046 # the flags are words
c++ -std=c++17 -Wall -Werror -o "$out/opos-receipt" "$examples/opos_receipt.cpp" \
    $(pkg-config --cflags --libs korvel-opos)
# shellcheck disable=SC2046
cc -std=c89 -pedantic -Wall -Werror -o "$out/opos-receipt-c" "$examples/opos_receipt.c" \
    $(pkg-config --cflags --libs korvel-opos)
if cc -std=c2x -E -x c /dev/null >/dev/null 2>&1; then
    # shellcheck disable=SC2046
    cc -std=c2x -pedantic -Wall -Werror -fsyntax-only "$examples/opos_receipt.c" $(pkg-config --cflags korvel-opos)
fi
# shellcheck disable=SC2046
cc -std=c99 -Wall -Werror -g -fsanitize=address -fno-omit-frame-pointer -o "$out/from-headers" \
    "$(dirname "$0")/from_headers.c" $(pkg-config --cflags --libs korvel-opos)
for program in edge_cases lost_answers; do
    # shellcheck disable=SC2046
    cc -std=c99 -Wall -Werror -g -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer \
        -o "$out/$(echo "$program" | tr _ -)" "$(dirname "$0")/$program.c" $(pkg-config --cflags --libs korvel-opos)
done
