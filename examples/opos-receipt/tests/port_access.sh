#!/bin/sh
# port_access.sh BUILD_DIR: a point-of-sale account outside the group of its printer's serial
# device, as on a machine whose /dev/ttyUSB0 is root:dialout 0660. Three printer simulators play
# the devices, their pseudo-terminals given to root and a throwaway group with mode 0660. Before
# the account joins that group, each way to the printer says why in one line, once per opening
# attempt, on standard error and in the log, and ClaimDevice answers at once; brisola
# --list-ports marks the ports. After it joins, the same commands print the receipt.
# A user and a group can only be made by root: run by anyone else the test is skipped (77).
set -eu
build_dir=$1

. "$(dirname "$0")/throwaway_account.sh"
throwaway_account port_access runuser
devgroup=kdev$suffix
groups_made=$devgroup
groupadd "$devgroup"
mkdir -p "$work/registry"
chown "$user" "$work/home" "$work/registry"

sh "$(dirname "$0")/install_and_build.sh" "$build_dir" "$work/installed"
chmod -R a+rX "$work/installed"
prefix=$work/installed/prefix
user_env="HOME=$work/home USER=$user PATH=$prefix/bin:/usr/bin:/bin LD_LIBRARY_PATH=$prefix/lib
  KORVEL_REGISTRY_DIR=$work/registry LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen"

# as_user COMMAND: runs it as the account on a session bus of its own; its output goes to
# $work/out, its standard error (with the servers') to $work/err.
as_user() {
  (cd "$work/home" && runuser -u "$user" -- env -i $user_env dbus-run-session -- sh -c "$1") \
    >"$work/out" 2>"$work/err" </dev/null
}
fail() {
  echo "port_access: $1" >&2
  echo "--- output" >&2; cat "$work/out" >&2
  echo "--- standard error" >&2; cat "$work/err" >&2
  exit 1
}
# expect_once TEXT: standard error holds TEXT on exactly one line.
expect_once() {
  [ "$(grep -cF -- "$1" "$work/err")" = 1 ] || fail "standard error should hold once: $1"
}
expect_out() {
  grep -qxF -- "$1" "$work/out" || fail "the output should hold the line: $1"
}

i=0
for model in harvin tanzania kenya; do
  mkfifo "$work/sim$i"
  "$prefix/bin/printer-sim" --pty --model "$model" >"$work/sim$i" 2>"$work/sim$i.err" &
  sims="$sims $!"
  read -r pty <"$work/sim$i"
  chown "root:$devgroup" "$pty"
  chmod 0660 "$pty"
  eval "pty$i=\$pty"
  i=$((i + 1))
done

as_user "sorvik -RegServerPerUser && pelmora -RegServerPerUser &&
  brisola --register $prefix/lib/korvel/libmarlune.so && brisola --register $prefix/lib/korvel/libkestova.so &&
  brisola --add-device KorvelHarvinKL_BGR Korvel.Fendra.1 --port $pty0 --baud 115200 &&
  brisola --add-device KorvelHarvin_TZA Korvel.Fendra.1 --port $pty1 --baud 115200 &&
  brisola --add-device KorvelOmbrel_KEN Kestova.KENOmbrelSO --port $pty2 --baud 115200 &&
  brisola --list-ports" || fail "the set-up failed"
com0=$(awk -v d="$pty0" '$3 == d {print $2}' "$work/out")
com1=$(awk -v d="$pty1" '$3 == d {print $2}' "$work/out")
com2=$(awk -v d="$pty2" '$3 == d {print $2}' "$work/out")
[ -n "$com0" ] && [ -n "$com1" ] && [ -n "$com2" ] || fail "brisola --list-ports lacks a port"
for n in 0 1 2; do
  eval "pty=\$pty$n com=\$com$n"
  grep -qE "^COM $com +$pty  no access: group $devgroup\$" "$work/out" ||
    fail "brisola --list-ports does not mark $pty"
done

denied() {
  printf '%s' "COM$1 ($2): permission denied; the device belongs to group $devgroup: add this account to it (sudo usermod -aG $devgroup $user) and log in again"
}
# logged TEXT: a log file of the account's holds the line.
logged() {
  grep -rqF -- "$1" "$work/home" || fail "no log of the account holds: $1"
}

# sorvik: the members answer as ever, and com-client's status says a member failed; the server says why.
if as_user "com-client Sorvik.CS_BGR_Harvin_KL INIT_Ex1 $com0 115200 -- CMD_90_0_0"; then
  fail "com-client ended well after a failed member"
fi
expect_out "CMD_90_0_0 = -5"
expect_once "sorvik: $(denied "$com0" "$pty0")"
logged "$(denied "$com0" "$pty0")"

# OPOS: the claim answers at once (one opening attempt) with the time-out code and the port's reason.
for device in KorvelHarvinKL_BGR KorvelHarvin_TZA KorvelOmbrel_KEN; do
  case $device in
    KorvelHarvinKL_BGR) n=$com0 pty=$pty0 opener=sorvik ;;
    KorvelHarvin_TZA) n=$com1 pty=$pty1 opener=pelmora ;;
    KorvelOmbrel_KEN) n=$com2 pty=$pty2 opener=opos-receipt ;;
  esac
  # The service objects write their reasons to standard error only when asked.
  if as_user "KORVEL_OPOS_STDERR=1 $work/installed/opos-receipt $device"; then fail "$device: a receipt without access"; fi
  expect_out "ClaimDevice: failed, 112: ClaimDevice answered 112: $device: $(denied "$n" "$pty")"
  expect_once "$opener: $(denied "$n" "$pty")"
  logged "$(denied "$n" "$pty")"
  [ "$opener" = opos-receipt ] || expect_once "libmarlune: $device: $(denied "$n" "$pty")"
done

# The account joins the group: the same commands print.
usermod -aG "$devgroup" "$user"
as_user "brisola --list-ports" || fail "brisola --list-ports failed"
if grep -E "($pty0|$pty1|$pty2)  " "$work/out"; then fail "a printer's port is still marked"; fi
as_user "com-client Sorvik.CS_BGR_Harvin_KL INIT_Ex1 $com0 115200 -- CMD_90_0_0" || fail "com-client failed"
expect_out "CMD_90_0_0 = 0"
for device in KorvelHarvinKL_BGR KorvelHarvin_TZA KorvelOmbrel_KEN; do
  as_user "$work/installed/opos-receipt $device" || fail "$device: no receipt"
  expect_out "EndFiscalReceipt: done"
  if grep -F "permission denied" "$work/err"; then fail "$device: still refused"; fi
done
echo "port_access: every path said why, and printed once the account joined $devgroup"
