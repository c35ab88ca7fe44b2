# serial_group [DEV]: prints the group that owns the machine's serial devices, which a
# point-of-sale account joins to open its printer's port: the group of DEV/ttyS0 or of a USB or
# ACM adapter in DEV (default /dev), unless that is root; else the distribution's group for serial
# lines (dialout on Debian, uucp on Arch and others); nothing when the machine has neither.
# Sourced by install.sh.
serial_group() {
  local dev device owner name
  dev=${1:-/dev}
  for device in "$dev"/ttyS0 "$dev"/ttyUSB* "$dev"/ttyACM*; do
    [ -e "$device" ] || continue
    owner=$(stat -c %G "$device" 2>/dev/null) || continue
    case $owner in root | UNKNOWN | "") continue ;; esac
    echo "$owner"
    return 0
  done
  for name in dialout uucp; do
    if getent group "$name" >/dev/null; then
      echo "$name"
      return 0
    fi
  done
}
