#!/bin/sh
# Sets up a machine for the Korvel drivers (run it with sudo):
#   sudo scripts/install.sh [--prefix DIR]     (default /usr/local)
# - installs the distribution packages the build needs (only those missing);
# - builds in Release what the install rules install, the target korvel-installed (in
#   build-release/, or $KORVEL_BUILD_DIR), as the user who called sudo;
# - installs the programs, the interfaces' documentation, the service objects, the OPOS control
#   object's headers, library and pkg-config file, and the OPOS examples' sources under the
#   prefix; when the build or a copy fails it says so and leaves the prefix as it was;
# - creates the group korvel and the machine registry store's folder (/var/lib/korvel/registry,
#   or $KORVEL_REGISTRY_DIR) that its members read and write;
# - names the groups a point-of-sale account joins: korvel, and the group of the serial devices.
set -eu

group=korvel
prefix=/usr/local
usage() { echo "usage: sudo scripts/install.sh [--prefix DIR]"; }
while [ $# -gt 0 ]; do
  case $1 in
    --prefix) [ $# -ge 2 ] || { usage >&2; exit 2; }; prefix=$2; shift 2 ;;
    --prefix=*) prefix=${1#--prefix=}; shift ;;
    -h|--help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done

source_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$source_dir/scripts/serial_group.sh"
. "$source_dir/scripts/build_progress.sh"
build=${KORVEL_BUILD_DIR:-$source_dir/build-release}
store=${KORVEL_REGISTRY_DIR:-/var/lib/korvel/registry}

if [ "$(id -u)" -ne 0 ]; then
  echo "install.sh: it creates the group $group and the machine registry store $store: run it with sudo (sudo $0)" >&2
  exit 1
fi

packages="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libsystemd-dev qt6-base-dev dbus-daemon dbus-bin"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  apt-get update -qq
  # shellcheck disable=SC2086 # a list of package names
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
fi

# The build belongs to the user who called sudo, not to root.
as_builder() {
  if [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then runuser -u "$SUDO_USER" -- "$@"; else "$@"; fi
}
failed() {
  tail -n 20 "$log" >&2
  echo "install.sh: $1; the whole output is in $log. Nothing was installed under $prefix: mend the cause and run install.sh again" >&2
  exit 1
}
as_builder mkdir -p "$build"
log=$build/install-build.log
as_builder sh -c ': >"$1"' sh "$log"
# A build folder given in KORVEL_BUILD_DIR keeps its own configuration.
if [ ! -f "$build/build.ninja" ]; then
  echo "Configuring $build (the output goes to $log)"
  as_builder cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_BENCH=OFF >>"$log" 2>&1 ||
    failed "configuring the build in $build failed"
fi
# korvel-installed is every file the install rules take from the build tree.
build_with_progress "$log" "$build" as_builder cmake --build "$build" --target korvel-installed ||
  failed "the build failed"

# Installed into a staging folder first, then each file is copied beside its place and renamed
# over it only when all of them are there: a failure on the way leaves the prefix as it was.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >>"$log" 2>&1 ||
  failed "installing the build into a staging folder failed"
staged=$stage$prefix
files=$stage.files
trap 'rm -rf "$stage" "$files"' EXIT
(cd "$staged" && find . ! -type d) >"$files"
drop_copies() {
  while IFS= read -r f; do rm -f "$prefix/$f.korvel-new"; done <"$files"
}
while IFS= read -r f; do
  if ! { mkdir -p "$prefix/$(dirname "$f")" && cp -P --preserve=mode "$staged/$f" "$prefix/$f.korvel-new"; } >>"$log" 2>&1; then
    drop_copies
    failed "copying $f into $prefix failed"
  fi
done <"$files"
while IFS= read -r f; do
  mv -f "$prefix/$f.korvel-new" "$prefix/$f" >>"$log" 2>&1 || { drop_copies; failed "placing $prefix/$f failed"; }
done <"$files"
ldconfig 2>/dev/null || true
echo "installed under $prefix"

# The machine store: its members read and write HKLM.reg (the device keys, the operator
# passwords, the class registrations); nobody else may even read it. New files in the folder
# take its group (setgid), and the store keeps a replaced file's group and mode.
getent group "$group" >/dev/null || groupadd --system "$group"
mkdir -p "$store"
chown root:"$group" "$store"
# Closed to the group while its files are set, so that no member swaps one for a link meanwhile.
chmod 2700 "$store"
for file in HKLM.reg HKLM.reg.lock; do
  if [ -L "$store/$file" ] || { [ -e "$store/$file" ] && [ ! -f "$store/$file" ]; }; then
    echo "install.sh: $store/$file is not a plain file: remove it and run install.sh again (the store of the group $group)" >&2
    exit 1
  fi
  [ -e "$store/$file" ] || : >"$store/$file"
  chown root:"$group" "$store/$file"
  chmod 0660 "$store/$file"
done
[ -s "$store/HKLM.reg" ] || printf 'REGEDIT4\n\n' >"$store/HKLM.reg"
chmod 2770 "$store"
echo "machine registry store $store/HKLM.reg: group $group, mode 0660"
serial=$(serial_group)
serial_name=${serial%% *}
if [ -z "$serial" ]; then
  echo "serial devices: no group of this machine owns them; the account needs read and write access to its printer's port (ls -l /dev/ttyUSB0)"
  echo "a point-of-sale account joins the group $group: sudo usermod -aG $group USER (then log in again)"
  exit 0
fi
if [ "$serial_name" != "$serial" ]; then
  echo "the serial device ${serial#* } belongs to the group $serial_name"
else
  present=$(serial_devices | paste -sd ';' - | sed 's/;/; /g')
  echo "no serial device here is open to a group: ${present:-none is present}; a USB adapter plugged in later gets the group $serial_name, this distribution's group for serial lines"
fi
echo "a point-of-sale account joins the groups $group and $serial_name: sudo usermod -aG $group,$serial_name USER (then log in again)"
