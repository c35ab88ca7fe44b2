#!/bin/sh
# readme_walk.sh SOURCE_DIR BUILD_DIR: runs the commands of the README's blocks marked
# "sh opos-walk", in order, as a new user would on a fresh machine:
# - the lines that start with sudo run as root (without the sudo), in the source folder, with
#   the build's programs (KORVEL_BUILD_DIR) instead of a new Release build;
# - the others run as a throwaway user made for the run, each on a session bus of its own, in
#   the user's home;
# - /usr/local becomes a prefix of the run's own and the machine store a folder of its own
#   (KORVEL_REGISTRY_DIR), so nothing of the machine's is touched, and /dev/ttyUSB0, 1, 2 become
#   printer simulators (Harvin, Tanzania, Kenya) on pseudo-terminals;
# - the serial group of the usermod line is the one install.sh names on this machine, as the
#   README asks where it is not dialout.
# A user and a group can only be made by root: run by anyone else the walk is skipped (77).
set -eu
source_dir=$1
build_dir=$2
group=korvel

if [ "$(id -u)" -ne 0 ]; then
  echo "readme_walk: makes a user and a group, which only root may: skipped" >&2
  exit 77
fi
# The group is the machine's own: one walk at a time, from whatever build tree it runs.
exec 9>/tmp/korvel_readme_walk.lock
flock 9

. "$(dirname "$0")/throwaway_account.sh"
getent group "$group" >/dev/null || groups_made=$group
throwaway_account readme_walk runuser

prefix=$work/prefix
export KORVEL_REGISTRY_DIR="$work/registry" KORVEL_BUILD_DIR="$build_dir"
user_env="HOME=$work/home USER=$user PATH=$prefix/bin:/usr/bin:/bin PKG_CONFIG_PATH=$prefix/lib/pkgconfig
  KORVEL_REGISTRY_DIR=$KORVEL_REGISTRY_DIR LANG=C.UTF-8"

# The commands, with the prefix and the serial group put in place.
. "$source_dir/scripts/serial_group.sh"
serial=$(serial_group)
awk '/^```sh opos-walk$/ { inside = 1; next } /^```/ { inside = 0 } inside && NF && $1 !~ /^#/' \
  "$source_dir/README.md" | sed -e "s|/usr/local|$prefix|g" -e "s|,dialout |${serial:+,$serial} |" >"$work/commands"
[ -s "$work/commands" ] || { echo "README.md has no block marked sh opos-walk" >&2; exit 1; }

run_line() {
  line=$1
  case $line in
    sudo\ *) (cd "$source_dir" && USER=$user sh -c "${line#sudo }") ;;
    *) (cd "$work/home" && runuser -u "$user" -- env -i $user_env dbus-run-session -- sh -c "$line") ;;
  esac
}

# The simulators start before the first line that names a port, once the user exists and the
# programs are installed; they run as that user, who must open their pseudo-terminals.
start_simulators() {
  i=0
  for model in harvin tanzania kenya; do
    mkfifo "$work/sim$i"
    setpriv --reuid "$user" --regid "$user" --init-groups "$prefix/bin/printer-sim" --pty --model "$model" \
      >"$work/sim$i" 2>"$work/sim$i.err" &
    sims="$sims $!"
    read -r pty <"$work/sim$i"
    printf 's|/dev/ttyUSB%s\\b|%s|g\n' "$i" "$pty" >>"$work/ports.sed"
    i=$((i + 1))
  done
}

: >"$work/ports.sed"
while IFS= read -r line; do
  case $line in *"/dev/ttyUSB"*) [ -n "$sims" ] || start_simulators ;; esac
  line=$(printf '%s\n' "$line" | sed -f "$work/ports.sed")
  printf '$ %s\n' "$line"
  if ! run_line "$line" >"$work/out" 2>&1 </dev/null; then
    cat "$work/out"
    echo "readme_walk: this README command failed: $line" >&2
    exit 1
  fi
  cat "$work/out"
  # com-client ends well whatever its members answer: a member's failure is a negative result.
  case $line in com-client\ *)
    if grep -Eq '^[A-Za-z0-9_]+ = -[0-9]' "$work/out"; then
      echo "readme_walk: a member of this README command failed: $line" >&2
      exit 1
    fi ;;
  esac
done <"$work/commands"
