#!/bin/sh
# store_group_test.sh BUILD_DIR: an account outside the store's group is told by brisola, by
# brisola --list-ports (which still lists the serial devices), by the control object (through
# opos-receipt) and by com-client which store, which group, and the usermod line; one that joined
# the group after its session began (listed in /etc/group, not among its process's groups) is
# told by brisola, by sorvik -RegServer and by the control object to log in again; after a new
# login the same commands get past the store. The build is installed into the test's own
# folder, which the account can reach wherever the build lies. Users and groups are made by root
# only: run by anyone else it is skipped (77).
set -eu
build_dir=$1

. "$(dirname "$0")/throwaway_account.sh"
throwaway_account store_group setpriv
sh "$(dirname "$0")/install_and_build.sh" "$build_dir" "$work/installed"
chmod -R a+rX "$work/installed"
installed=$work/installed
prefix=$installed/prefix
group=kstore$suffix
groups_made=$group
groupadd "$group"

# The store as install.sh leaves it.
store=$work/registry
mkdir "$store"
printf 'REGEDIT4\n\n' >"$store/HKLM.reg"
: >"$store/HKLM.reg.lock"
chown root:"$group" "$store" "$store/HKLM.reg" "$store/HKLM.reg.lock"
chmod 0660 "$store/HKLM.reg" "$store/HKLM.reg.lock"
chmod 2770 "$store"

# A session begun before the account joined the group has only the account's own group;
# a new login has every group of /etc/group.
as_user() {
  groups=$1
  shift
  setpriv --reuid "$user" --regid "$user" "$groups" -- env -i HOME="$work/home" USER="$user" \
    PATH="$prefix/bin:/usr/bin:/bin" KORVEL_REGISTRY_DIR="$store" LANG=C.UTF-8 "$@" >"$work/out" 2>&1
}
failed=0
check() {
  what=$1 code=$2 expected_code=$3
  shift 3
  wrong=0
  if [ "$code" -ne "$expected_code" ]; then
    echo "store_group_test: $what: exit status $code, expected $expected_code" >&2
    wrong=1
  fi
  for text in "$@"; do
    if ! grep -qF -- "$text" "$work/out"; then
      echo "store_group_test: $what: no \"$text\"" >&2
      wrong=1
    fi
  done
  if [ "$wrong" = 1 ]; then
    cat "$work/out" >&2
    failed=1
  fi
}

# Outside the group: the store's folder, its group and the line that joins it.
outside="$store belongs to group $group: add this account to it (sudo usermod -aG $group $user) and log in again"
code=0
as_user --init-groups brisola --register "$prefix/lib/korvel/libkestova.so" || code=$?
check "brisola outside the group" "$code" 1 "the machine registry store $store/HKLM.reg cannot be" "$outside"
code=0
as_user --init-groups brisola --list-ports || code=$?
set --
for device in /dev/ttyS* /dev/ttyUSB* /dev/ttyACM*; do
  if [ -e "$device" ]; then set -- "$@" "        $device"; fi
done
check "brisola --list-ports outside the group" "$code" 1 "the COM numbers could not be read" "$outside" "$@"
code=0
as_user --init-groups "$installed/opos-receipt" KorvelOmbrel_KEN || code=$?
check "opos-receipt outside the group" "$code" 1 "Open: the registry store $store/HKLM.reg cannot be read" "$outside"
# A class registered for the account, in a store folder of its own, while the machine file is
# the group's: com-client names the store rather than a missing class.
own=$work/own
mkdir "$own"
cp "$store/HKLM.reg" "$own/HKLM.reg"
chown root:"$group" "$own/HKLM.reg"
chmod 0660 "$own/HKLM.reg"
chown "$user" "$own"
code=0
as_user --init-groups env KORVEL_REGISTRY_DIR="$own" sorvik -RegServerPerUser || code=$?
check "sorvik -RegServerPerUser in a folder of its own" "$code" 0
code=0
as_user --init-groups env KORVEL_REGISTRY_DIR="$own" com-client Sorvik.CS_BGR_Harvin_KL INIT_Ex1 1 115200 || code=$?
check "com-client outside the group" "$code" 3 "REGDB_E_READREGDB" \
  "$own/HKLM.reg belongs to group $group: add this account to it (sudo usermod -aG $group $user)"
if grep -qF "Class not registered" "$work/out"; then
  echo "store_group_test: com-client outside the group: says \"Class not registered\"" >&2
  failed=1
fi

usermod -aG "$group" "$user"
advice="$store belongs to group $group, which this account joined after this session began"
fix="log in again (or run \`newgrp $group\`)"
code=0
as_user --clear-groups brisola --register "$prefix/lib/korvel/libkestova.so" || code=$?
check "brisola before a new login" "$code" 1 "the machine registry store $store/HKLM.reg cannot be written" "$advice" "$fix"
code=0
as_user --clear-groups env XDG_DATA_DIRS="$work/home/share" sorvik -RegServer || code=$?
check "sorvik -RegServer before a new login" "$code" 1 "the machine registry store $store/HKLM.reg cannot be written" "$advice" "$fix"
code=0
as_user --clear-groups "$installed/opos-receipt" KorvelOmbrel_KEN || code=$?
check "opos-receipt before a new login" "$code" 1 "Open: the registry store $store/HKLM.reg cannot be read" "$advice" "$fix"

code=0
as_user --init-groups brisola --register "$prefix/lib/korvel/libkestova.so" || code=$?
check "brisola after a new login" "$code" 0 "registered"
code=0
as_user --init-groups "$installed/opos-receipt" KorvelOmbrel_KEN || code=$?
check "opos-receipt after a new login" "$code" 1 "Open: no device KorvelOmbrel_KEN"
exit $failed
