# serial_group [DEV]: prints the group that a point-of-sale account joins to open its printer's
# port, and where that name comes from: "GROUP DEVICE" when DEV/ttyS0 or a USB or ACM adapter in
# DEV (default /dev) belongs to a group other than root; else "GROUP" alone, the distribution's
# group for serial lines (dialout on Debian, uucp on Arch and others), which the adapters plugged
# in later get; nothing when the machine has neither. Sourced by install.sh.
serial_group() {
  local dev device owner name
  dev=${1:-/dev}
  for device in "$dev"/ttyS0 "$dev"/ttyUSB* "$dev"/ttyACM*; do
    [ -e "$device" ] || continue
    owner=$(stat -c %G "$device" 2>/dev/null) || continue
    case $owner in root | UNKNOWN | "") continue ;; esac
    echo "$owner $device"
    return 0
  done
  for name in dialout uucp; do
    if getent group "$name" >/dev/null; then
      echo "$name"
      return 0
    fi
  done
}

# serial_devices [DEV]: the serial devices present in DEV with their owner, group and mode
# ("/dev/ttyS0 (root:root, mode 600)"), one a line.
serial_devices() {
  local device
  for device in "${1:-/dev}"/ttyS0 "${1:-/dev}"/ttyUSB* "${1:-/dev}"/ttyACM*; do
    [ -e "$device" ] && stat -c '%n (%U:%G, mode %a)' "$device"
  done
  return 0
}
