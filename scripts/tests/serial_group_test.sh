#!/bin/sh
# serial_group_test.sh SOURCE_DIR: the group that install.sh names for the serial devices, on
# folders of fake devices: an adapter's group with the adapter it comes from, a root-owned ttyS0
# passed over, and the distribution's group alone (no device) when no device names one; and the
# devices listed with their owner and mode.
set -eu
. "$1/scripts/serial_group.sh"
work=$(mktemp -d /tmp/serial_group.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
expect() {
  got=$(serial_group "$2")
  if [ "$got" != "$3" ]; then
    echo "serial_group_test: $1: got '$got', expected '$3'" >&2
    failed=1
  fi
}

fallback=""
if getent group dialout >/dev/null; then fallback=dialout; elif getent group uucp >/dev/null; then fallback=uucp; fi
expect "no devices" "$work/none" "$fallback"

# A group of the adapters other than the fallback: root may give any, others their own.
if [ "$(id -u)" -eq 0 ]; then
  adapter_group=""
  for name in uucp lp tty; do
    if [ "$name" != "$fallback" ] && getent group "$name" >/dev/null; then adapter_group=$name; break; fi
  done
else
  adapter_group=$(id -gn)
fi
[ -n "$adapter_group" ] || { echo "serial_group_test: no group to give the fake devices" >&2; exit 77; }

mkdir -p "$work/usb" "$work/acm"
: >"$work/usb/ttyUSB0"
chgrp "$adapter_group" "$work/usb/ttyUSB0"
expect "a USB adapter" "$work/usb" "$adapter_group $work/usb/ttyUSB0"

# A ttyS0 of root's (as in a container) says nothing of the serial group; the ACM device does.
if [ "$(id -u)" -eq 0 ]; then
  : >"$work/acm/ttyS0"
  : >"$work/acm/ttyACM0"
  chgrp "$adapter_group" "$work/acm/ttyACM0"
  expect "root's ttyS0 and an ACM device" "$work/acm" "$adapter_group $work/acm/ttyACM0"
  mkdir "$work/ttyS0-only"
  : >"$work/ttyS0-only/ttyS0"
  chmod 600 "$work/ttyS0-only/ttyS0"
  expect "root's ttyS0 alone" "$work/ttyS0-only" "$fallback"
fi

got=$(serial_devices "$work/ttyS0-only" 2>/dev/null || true)
if [ "$(id -u)" -eq 0 ] && [ "$got" != "$work/ttyS0-only/ttyS0 (root:root, mode 600)" ]; then
  echo "serial_group_test: the devices listed: got '$got'" >&2
  failed=1
fi
exit $failed
